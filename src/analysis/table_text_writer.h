#pragma once
// Writing table text (CSV or TSV) that ReadTableText and the spreadsheets
// read back cell for cell: every table text the program writes goes through here.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vorlent {

struct TableTextStyle {
    char separator = '\t';  // '\t' or ','
    std::string_view lineEnd = "\n";
    // Text meant for a spreadsheet: a text cell that begins with =, +, - or @
    // gets a leading apostrophe, so that the spreadsheet shows it and does not
    // run it as a formula. Number cells (as ReadNumberCell reads them with
    // `decimalSeparator`) stay as they are.
    bool guardFormulas = false;
    std::string_view decimalSeparator = ".";
};

// Appends `cell` as `style` writes it. A cell is quoted, with "" for each
// quote inside, when it holds the separator or a line end, when it starts
// with a quote (after blanks) or a byte-order mark; for commas also when it holds a quote or a
// tab, for tabs when a quote follows a comma (either would mislead the
// reader's choice of separator). Returns the line ends written inside the
// quotes.
//   "a,b" , -> "\"a,b\""     "x\ny" \t -> "\"x\ny\""     "=1+1" guarded -> "'=1+1"
//   "-5" guarded -> "-5"     "5\"6" \t -> "5\"6"          "5\"6" , -> "\"5\"\"6\""
std::size_t AppendTableCell(std::string_view cell, const TableTextStyle& style, std::string& out);

// Table text written row by row and handed to `write` in pieces of about 64 KiB.
class TableTextWriter {
public:
    TableTextWriter(const TableTextStyle& style, std::function<void(std::string_view)> write);
    ~TableTextWriter() = default;
    TableTextWriter(const TableTextWriter&) = delete;
    TableTextWriter& operator=(const TableTextWriter&) = delete;

    // The next cell of the row; the separator goes before all but the first.
    void Cell(std::string_view cell);
    void EndRow();
    // Hands over what is left; call once at the end.
    void Flush();

private:
    TableTextStyle style_;
    std::function<void(std::string_view)> write_;
    std::string text_;
    void AppendSeparators();

    bool rowStart_ = true;
    std::size_t separators_ = 0;  // not yet written, before the next cell
};

}  // namespace vorlent
