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
    // A table of cells in `source`, whose cells `separator` separates (for
    // the rows read again from it).
    explicit Table(std::string_view source, char separator = ',') : source_(source), separator_(separator) {}

    // Room for this many rows and cells, so a large table grows without copies.
    void Reserve(std::size_t rows, std::size_t cells);
    // Starts a row; `lineNumber` is where it stands in the input (from 1).
    void AddRow(std::size_t lineNumber);
    // Adds to the last row a cell holding a copy of `text`.
    void AddCell(std::string_view text);
    // Adds to the last row a cell that is `text`, a part of the source text.
    void AddSourceCell(std::string_view text);
    // Adds a row of `cells` cells that are read again from the source when
    // asked for: it starts at `offset`, and each of its cells is a view into
    // the source (ReadTableText reads them so). At most kReadAgainCells cells.
    void AddReadAgainRow(std::size_t lineNumber, std::size_t offset, std::size_t cells);
    static constexpr std::size_t kReadAgainCells = 32;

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
    // A row is kept as where it starts in the source, its cells read again
    // when asked for, as a table of millions of short rows would need more
    // for its cells than for its text; or (kStoredRow) as the index of its
    // first cell among the stored cells, for a long row or one with a cell
    // the table holds. A stored cell is where it starts (the top bit marks a
    // cell in `own_`) and its length, or kLongCell for a length found in
    // `longCells_`: five bytes a cell.
    struct Row {
        std::uint32_t start;
        std::uint32_t lineNumber;
    };
    static constexpr std::uint32_t kStoredRow = 0x80000000u;
    static constexpr std::uint32_t kOwnText = 0x80000000u;
    static constexpr std::uint8_t kLongCell = 0xFF;

    void AddRef(std::size_t offset, std::size_t size, std::uint32_t flag);
    std::size_t StoredCellCount(std::uint32_t storedRow) const;

    std::string_view source_;
    char separator_ = ',';
    std::string own_;
    // pmr vectors: the program may give their large blocks to huge pages.
    pmr::vector<std::uint32_t> cellStarts_;
    pmr::vector<std::uint8_t> cellSizes_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> longCells_;  // cell index, length; ascending
    pmr::vector<Row> rows_;
    pmr::vector<std::uint8_t> readAgainCells_;  // per row: how many cells a row read again has
    std::vector<std::uint32_t> storedRows_;     // per stored row: its first cell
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
