#pragma once
// A table written back as table text, as the class sheet's input box shows a
// table that came from a spreadsheet file.

#include <string>

#include "analysis/table_text.h"

namespace vorlent {

// Table text that ReadTableText reads back to `table`: each row on the line
// of its number where the rows before it leave room (a cell with line ends
// takes more than one line), cells separated by tabs, or by commas in a
// table of at most one column; cells quoted as AppendTableCell quotes them.
// A first cell that starts with a byte-order mark gets one more before it,
// as the reader drops one.
//   {{"名前", "国語"} line 1, {"佐藤", "72"} line 3} -> "名前\t国語\n\n佐藤\t72\n"
std::string TableAsText(const Table& table);

}  // namespace vorlent
