#pragma once
// A table written back as table text, as the class sheet's input box shows a
// table that came from a spreadsheet file.

#include <string>

#include "table_text.h"

namespace vorlent {

// Table text that ReadTableText reads back to `table`, row numbers included:
// each row on the line of its number (the lines between stay empty), cells
// separated by tabs. Tabs, CR and LF inside a cell become spaces, which
// table text cannot hold. A table of at most one column has no tab, so it is
// read at commas: a cell holding a comma or starting with a double quote is
// quoted there ("a,b" -> "\"a,b\""). A first cell that starts with a
// byte-order mark gets one more before it, as the reader drops one.
//   {{"名前", "国語"} line 1, {"佐藤", "72"} line 3} -> "名前\t国語\n\n佐藤\t72\n"
std::string TableAsText(const Table& table);

}  // namespace vorlent
