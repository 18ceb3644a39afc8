#pragma once
// Which parts of a .xlsx archive may hold cells that liborcus 0.17 does not
// read, noted while the archive check unpacks them anyway, so that a
// workbook without such cells is not unpacked and parsed a second time.

#include <map>
#include <string>
#include <string_view>

namespace vorlent {

// Finds marks in a part handed over piece by piece: a mark cut between two
// pieces is found by keeping the last bytes of the piece before.
class PieceSeam {
public:
    // `longest`: the length of the longest mark looked for.
    explicit PieceSeam(std::size_t longest) : keep_(longest - 1) {}
    // Whether `mark` stands in `piece` or begins in the pieces before it.
    bool Has(std::string_view piece, std::string_view mark) const;
    // The last bytes before `piece` and its first ones: where a mark that
    // begins before the piece and ends in it stands whole.
    std::string Seam(std::string_view piece) const;
    // Call after looking at `piece`, before the next.
    void Passed(std::string_view piece);
    void Restart() { tail_.clear(); }
    // How many of the last bytes before the piece Seam holds.
    std::size_t Kept() const { return tail_.size(); }

private:
    std::size_t keep_;
    std::string tail_;  // the last bytes seen, at most keep_
};

// Whether one part holds a text, noted piece by piece.
class PartTextMark {
public:
    PartTextMark(std::string_view part, std::string_view text)
        : part_(part), text_(text), seam_(text.size()) {}
    void See(std::string_view part, std::string_view piece);
    bool Found() const { return found_; }

private:
    std::string part_, text_;
    PieceSeam seam_;
    bool found_ = false;
};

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
    // Whether the part holds t="b", t="d" or t="e" (quoted either way): a
    // TRUE or FALSE cell, a date written as ISO 8601 text, or a formula's
    // error (#DIV/0!), which liborcus 0.17 leaves out.
    bool LeftOutCells(std::string_view part) const;
    // Whether the part holds a number with an exponent: a digit, then 'e'
    // or 'E', then a digit or a sign (1e5, 1E+05, 2.5e-3), which liborcus
    // reads wrongly (1e5 as 99999.99999999999).
    bool Exponents(std::string_view part) const;
    // Whether any part does.
    bool AnyInlineStrings() const;
    bool AnyNumberCells() const;
    bool AnyLeftOutCells() const;
    bool AnyExponents() const;
    // How many cell elements (<c …>, <c/>) the part holds, a few more where
    // a comment or text holds the same: room for its cells is set aside from
    // this.
    std::size_t CellElements(std::string_view part) const;

private:
    struct Marks {
        bool inlineStrings = false;
        bool numberCells = false;
        bool exponents = false;
        bool leftOut = false;
    };
    std::map<std::string, Marks, std::less<>> marks_;  // only parts with a mark
    std::map<std::string, std::size_t, std::less<>> cellElements_;
    std::string part_;                                      // the part being seen
    PieceSeam seam_{std::string_view("inlineStr").size()};  // the longest mark
};

}  // namespace vorlent
