#pragma once
// Which columns of a table hold scores, and whether its first row is a header.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "table_text.h"

namespace vorlent {

struct ScoreColumnLayout {
    bool hasHeader = false;
    std::vector<std::size_t> scoreColumns;  // the table's columns, ascending
    std::vector<std::string> columnNames;   // per table column
};

// Score columns are those where at least half of the non-empty body cells are
// numbers (ReadNumberCell) and at least one is. The first row is a header
// when one of its cells in a score column is non-empty and not a number
// (score columns are first judged without it). Without a header, or for an
// empty header cell, a column is named 列1, 列2, …
//   "名前,国語\n佐藤,72\n鈴木,欠\n田中,80" -> header; score column 1 (国語)
//   "72,x\n80,y" -> no header; score column 0 (列1)
ScoreColumnLayout FindScoreColumns(const Table& table, std::string_view separator);

}  // namespace vorlent
