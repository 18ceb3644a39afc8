#pragma once
// .xlsx cells that hold their text themselves: <c t="inlineStr"><is>…</is></c>,
// as openpyxl (and so pandas) writes every text cell, and number cells that
// say so, <c t="n"><v>80</v></c>, as openpyxl writes every number. liborcus
// 0.17 hands such cells to no callback of its import interface, so they are
// read here from the same archive, with liborcus's own XML parser.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/cell_kind_marks.h"
#include "spreadsheet/spreadsheet_reader.h"

namespace vorlent {

// The part through which the filler finds a .xlsx's sheets.
inline constexpr std::string_view kXlsxWorkbookPart = "xl/workbook.xml";

// The inline-string cells of every worksheet of the .xlsx archive `bytes`,
// by sheet name (as xl/workbook.xml names the sheets): the cell's text runs
// joined, phonetic runs left out, empty texts skipped; t="n" cells as
// number cells (the shortest text of their value); t="b", t="d" and t="e"
// cells, which liborcus leaves out too, as TRUE and FALSE, as the import
// writes dates (2026-12-16T08:30:00 -> 2026/12/16 08:30:00) and as the
// error a spreadsheet shows (#DIV/0!). A part that is not
// well-formed XML gives what was read before the fault; the import reports
// the fault itself.
//   <c r="B2" t="inlineStr"><is><t>佐藤</t></is></c> -> {row 1, column 1, "佐藤"}
std::map<std::string, std::vector<SpreadsheetCell>> InlineStringCells(std::string_view bytes);

// What a number cell's cell format (its s attribute, `xf`) makes of its
// value: the text a date, time or percentage shows, or nothing for a plain
// number.
using ShapedNumberText = std::function<std::optional<std::string>(double value, std::size_t xf)>;

// The same cells of one worksheet part's XML, in the order they stand; a
// number cell that `shaped` gives a text comes as that text.
std::vector<SpreadsheetCell> WorksheetInlineCells(std::string_view xml, const ShapedNumberText& shaped = {});

// The same cells, the part handed over in pieces of `pieceBytes` and parsed
// in chunks of whole rows of about `chunkBytes` (WorksheetChunks), as the
// import reads a part while it is unpacked.
std::vector<SpreadsheetCell> WorksheetInlineCellsInChunks(std::string_view xml, std::size_t pieceBytes,
                                                          std::size_t chunkBytes);

// The number cells of one worksheet part whose value is written with an
// exponent (no t, or t="n"; <v>1e5</v>), which liborcus 0.17 reads wrongly
// (1e5 as 99999.99999999999, 1e400 as 1), read here as the same cells
// would be; a value past a double's range, or no number at all, comes as
// the text it is.
//   <c r="B2"><v>1E+5</v></c> -> {row 1, column 1, "100000", number}
std::vector<SpreadsheetCell> WorksheetExponentCells(std::string_view xml,
                                                    const ShapedNumberText& shaped = {});

// Adds the inline-string cells of `bytes` to the sheets of `book` (as
// liborcus read them) of the same name, keeping each sheet's cells in row,
// then column order; a place that already holds a cell keeps it. `marks`,
// from the archive check, tell which parts to parse: those with inline
// strings, boolean or date cells, and those with number cells that liborcus
// gave no cell (it reads every number cell of a part it reads). Throws
// spreadsheet_import::TooManyCells when the book would hold more than
// kMaxCells cells.
// The number cells are shaped by their cell format (`shaped`) as liborcus's
// own cells are: a date comes as 2026/12/15, not as a score. The number
// cells with an exponent of the parts `marks` notes them in take the place
// of liborcus's (WorksheetExponentCells).
void FillInlineStrings(std::string_view bytes, SpreadsheetBook& book, const CellKindMarks& marks,
                       const ShapedNumberText& shaped = {});

// Adds `found` (cells by sheet name, in any order) to the sheets of `book`
// as FillInlineStrings does; with kReplacing, a cell of `found` takes the
// place of the book's cell where both stand.
enum class AddedCells { kWhereEmpty, kReplacing };
void AddSheetCells(std::map<std::string, std::vector<SpreadsheetCell>> found, SpreadsheetBook& book,
                   AddedCells how = AddedCells::kWhereEmpty);

}  // namespace vorlent
