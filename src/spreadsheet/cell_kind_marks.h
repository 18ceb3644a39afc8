#pragma once
// Which parts of a .xlsx archive may hold cells that liborcus 0.17 does not
// read, noted while the archive check unpacks them anyway, so that a
// workbook without such cells is not unpacked and parsed a second time.

#include <map>
#include <string>
#include <string_view>

namespace vorlent {

class CellKindMarks {
public:
    // Takes the unpacked bytes of the archive's parts piece by piece, each
    // part's pieces in order and one part after another, as
    // CheckUnpackedSize hands them over.
    void See(std::string_view part, std::string_view piece);

    // Whether the part holds the text "inlineStr" (an inline-string cell:
    // t="inlineStr"), or t="n" / t='n' (a number cell that says so).
    bool InlineStrings(std::string_view part) const;
    bool NumberCells(std::string_view part) const;
    // Whether any part does.
    bool AnyInlineStrings() const;
    bool AnyNumberCells() const;

private:
    struct Marks {
        bool inlineStrings = false;
        bool numberCells = false;
    };
    std::map<std::string, Marks, std::less<>> marks_;  // only parts with a mark
    std::string part_;                                 // the part being seen
    std::string tail_;                                 // its last bytes, for a mark cut between two pieces
};

}  // namespace vorlent
