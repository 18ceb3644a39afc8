#pragma once
// .ods cells of value type "percentage" (<table:table-cell
// office:value-type="percentage" office:value="0.95"><text:p>95%</text:p>),
// which liborcus 0.17 hands to no callback of its import interface: read
// here from content.xml with liborcus's own XML parser, as the text the
// spreadsheet shows, so that they come in as text (95%) like a .xlsx's
// percentage cells and are not taken for scores.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/cell_kind_marks.h"
#include "spreadsheet/spreadsheet_reader.h"

namespace vorlent {

// The percentage cells of content.xml, by table name: placed by counting
// rows and cells (table:number-rows-repeated and
// table:number-columns-repeated included, covered cells counted), the
// cell's paragraphs joined by LF (a comment's left out); a cell without text shows its value with
// no decimals ("95%"). Tables inside a cell, a second table of a name
// already read and cells beyond a sheet's 1048576 rows and 16384 columns
// are passed over. A part that is not well-formed XML gives what was read
// before the fault.
//   <table:table-cell office:value-type="percentage" office:value="0.95"><text:p>95%</text:p>
//     -> {row, column, "95%", not a number}
// Throws spreadsheet_import::TooManyCells when repeats make more than
// kMaxCells cells.
std::map<std::string, std::vector<SpreadsheetCell>> ContentPercentCells(std::string_view xml);

// The text cells of content.xml whose text liborcus 0.17 shortens, by
// table name, placed as the percentage cells are: those whose paragraphs
// hold runs of spaces (text:s, text:c of them), tabs (text:tab) or line
// breaks (text:line-break), which liborcus leaves out, or more than one
// paragraph, of which it keeps the last. Their whole text, paragraphs
// joined by LF, as the spreadsheet shows it; runs of spaces stop where the
// text reaches kMaxCellText bytes.
//   <text:p>佐藤 <text:s/>花子</text:p> -> "佐藤  花子"
//   <text:p>A<text:tab/>B</text:p><text:p>C</text:p> -> "A\tB\nC"
inline constexpr std::size_t kMaxCellText = 32767;  // a spreadsheet cell's most characters
std::map<std::string, std::vector<SpreadsheetCell>> ContentSpacedTextCells(std::string_view xml);

// The covered cells of a merged cell (table:covered-table-cell), which
// liborcus 0.17 skips without counting them: the cells after them in their
// row come one place too far left for each.
struct CoveredCells {
    std::size_t row, rows;        // from 0; how many rows the row element stands for
    std::size_t column, columns;  // the same for the cells
};

// A row element standing for several rows (table:number-rows-repeated)
// that holds a cell with a value: liborcus 0.17 places its cells in the
// first of those rows only.
struct RepeatedRows {
    std::size_t row, rows;  // from 0; how many rows the element stands for
};

// Copies the cells of each repeated row's first row of `book` (by sheet
// name) into the rows after it that the element stands for. Throws
// spreadsheet_import::TooManyCells past kMaxCells cells.
void RepeatRowCells(const std::map<std::string, std::vector<RepeatedRows>>& repeated, SpreadsheetBook& book);

// Moves each cell of `book` right past the covered cells (by sheet name)
// before it in its row, where liborcus placed it as if they were not there.
void ShiftPastCoveredCells(const std::map<std::string, std::vector<CoveredCells>>& covered,
                           SpreadsheetBook& book);

// Whether content.xml holds the text "percentage", noted while the archive
// check unpacks it anyway (its pieces in order, as CheckUnpackedSize hands
// them over), so that a file without percentages is not unpacked again.
class OdsPercentMark {
public:
    void See(std::string_view part, std::string_view piece);
    bool Found() const { return found_; }
    // Whether it holds <table:covered-table-cell (a merged cell).
    bool Covered() const { return covered_; }
    // Whether it holds <text:s, <text:tab, <text:line-break, or
    // </text:p><text:p (a second paragraph): text that liborcus shortens.
    bool Spaced() const { return spaced_; }
    // Whether it holds the value type "currency" or "boolean", which
    // liborcus leaves out; Boolean() also for TRUE() or FALSE() and a cell
    // shown as TRUE or FALSE, a boolean liborcus reads as a number.
    bool Currency() const { return currency_; }
    bool Boolean() const { return boolean_; }
    // Whether it holds the value type "time", which liborcus leaves out too.
    bool Time() const { return time_; }
    // Whether it holds the value type "error" (a formula's error, #DIV/0!),
    // whose cell liborcus reads as an empty text.
    bool Error() const { return error_; }
    // Whether a row element with table:number-rows-repeated other than 1
    // holds a cell with office:value-type.
    bool RepeatedRow() const { return repeatedRow_; }
    bool Any() const {
        return found_ || covered_ || spaced_ || currency_ || boolean_ || time_ || error_ || repeatedRow_;
    }

private:
    // The tags looked for, found in one pass over the part's '<'s.
    void SeeTags(std::string_view text);
    // Row and cell tags, whole: a tag cut at a piece's end is kept until the next piece ends it.
    void SeeRowTags(std::string_view piece);
    void ScanRowTags(std::string_view text);
    void SeeRowTag(std::string_view tag);
    static constexpr std::string_view kCoveredMark = "<table:covered-table-cell";  // the longest mark
    bool found_ = false;
    bool covered_ = false;
    bool spaced_ = false;
    bool currency_ = false;
    bool boolean_ = false;
    bool time_ = false;
    bool error_ = false;
    bool repeatedRow_ = false;
    bool inRepeatedRow_ = false;
    std::string cutTag_;
    PieceSeam seam_{kCoveredMark.size()};
};

// Moves liborcus's cells past the covered cells (ShiftPastCoveredCells),
// adds the percentage cells of the .ods archive `bytes` to the sheets of
// `book` (AddSheetCells) and puts the whole text in place of liborcus's of
// the cells it shortens (ContentSpacedTextCells), and a formula's error as
// the text it shows (#DIV/0!) in place of liborcus's reading of the cell. A broken archive adds
// nothing: the import reports it.
void FillOdsPercentCells(std::string_view bytes, SpreadsheetBook& book);

}  // namespace vorlent
