#pragma once
// A table of text cells, and the reader that makes one from table text (as
// copied from a spreadsheet, or a CSV or TSV file).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/errors.h"
#include "analysis/pmr.h"

namespace vorlent {

// Rows of cells in input order; rows may differ in length. A cell is either a
// view into a source text the table was read from (which must outlive the
// table) or a text the table holds itself.
class Table {
public:
    Table() = default;
    explicit Table(std::string_view source) : source_(source) {}

    // Room for this many rows and cells, so a large table grows without copies.
    void Reserve(std::size_t rows, std::size_t cells);
    // Starts a row; `lineNumber` is where it stands in the input (from 1).
    void AddRow(std::size_t lineNumber);
    // Adds to the last row a cell holding a copy of `text`.
    void AddCell(std::string_view text);
    // Adds to the last row a cell that is `text`, a part of the source text.
    void AddSourceCell(std::string_view text);

    // Removes the last `count` rows (at most all of them) with their cells.
    void DropLastRows(std::size_t count);

    std::size_t RowCount() const { return rows_.size(); }
    // The most cells any row has.
    std::size_t ColumnCount() const { return columnCount_; }
    std::size_t CellCount(std::size_t row) const;
    std::size_t LineNumber(std::size_t row) const { return rows_[row].lineNumber; }
    // The cell's text, or an empty text past the end of its row.
    std::string_view Cell(std::size_t row, std::size_t column) const;

private:
    // Per cell: where it starts (the top bit marks a cell in `own_`) and its
    // length, or kLongCell for a length found in `longCells_`; five bytes a
    // cell, as a table may hold millions of short cells.
    struct Row {
        std::uint32_t firstCell;
        std::uint32_t lineNumber;
    };
    static constexpr std::uint32_t kOwnText = 0x80000000u;
    static constexpr std::uint8_t kLongCell = 0xFF;

    void AddRef(std::size_t offset, std::size_t size, std::uint32_t flag);

    std::string_view source_;
    std::string own_;
    // pmr vectors: the program may give their large blocks to huge pages.
    pmr::vector<std::uint32_t> cellStarts_;
    pmr::vector<std::uint8_t> cellSizes_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> longCells_;  // cell index, length; ascending
    pmr::vector<Row> rows_;
    std::size_t columnCount_ = 0;
};

// Reads table text as RFC 4180 and the spreadsheets write it:
//  - a leading UTF-8 byte-order mark is dropped;
//  - rows end at LF, CR LF or CR; rows whose cells are all empty are skipped
//    (line numbers still count them; a row's number is the line it starts on);
//  - cells are separated by tabs when a tab stands outside quoted cells,
//    otherwise by commas;
//  - a cell that starts with a double quote (after blanks) runs to the
//    closing quote, over separators and line ends: "" inside stands for one
//    quote, a line end inside becomes LF, text after the closing quote up to
//    the next separator is kept; a quote elsewhere is a plain character;
//  - every cell is trimmed of blanks: space, tab and the ideographic space U+3000.
// Cells are views into `text`, which must outlive the table, except quoted
// cells with "" or a CR inside.
//   "名前,国語\r\n佐藤, 72\n" -> {{"名前", "国語"}, {"佐藤", "72"}} (lines 1, 2)
//   "a\tb,c\n\n\"x\"" -> {{"a", "b,c"}, {"x"}} (lines 1, 3)
//   "\"a,\"\"b\"\"\",c" -> {{"a,\"b\"", "c"}}
//   "\"佐藤\n太郎\",80" -> {{"佐藤\n太郎", "80"}}
// Throws TableTextError for a quote left open (naming the line where it
// opened and its column) and for a control character in a cell (see
// TableTextFault; naming the row's line and the column), std::length_error
// for a text of 2 GiB or more.
Table ReadTableText(std::string_view text);

}  // namespace vorlent
