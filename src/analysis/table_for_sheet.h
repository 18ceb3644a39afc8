#pragma once
// Text of the main window handed to the class sheet (成績表).

#include <string>
#include <string_view>

#include "analysis/data_lines.h"

namespace vorlent {

// The name of the column when the data has none.
extern const char* const kDefaultScoreColumnName;

// The lines as one score column of table text (TableAsText), in their
// order, under a header row `name` (kDefaultScoreColumnName when empty): a
// cell holding a comma is quoted; a tab, which table text cannot hold in a
// cell, becomes a blank.
//   ("国語", {"72", "85"}) -> "国語\n72\n85\n"    ("", {"1,2"}) -> "データ\n\"1,2\"\n"
std::string OneColumnTable(std::string_view name, const DataLines& lines);

// True when `text` reads as a table the input box cannot hold but the class
// sheet can (see FindScoreColumns): a column of text beside score columns, or
// three or more score columns. Two score columns alone are pairs.
//   "佐藤\t72\n鈴木\t85" -> true    "72,80,91\n65,70,88" -> true
//   "170\t65\n17O\t1" -> false    "72\n85" -> false    "a\tb\nc\td" -> false
bool IsScoreTable(std::string_view text);

}  // namespace vorlent
