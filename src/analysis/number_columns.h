#pragma once
// A table's number columns as the main window's input lines.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/table_text.h"

namespace vorlent {

struct NumberColumnsInput {
    std::vector<std::string> names;  // the columns taken, one or two
    std::string lines;               // a value, or "x,y", a line each, joined by "\n"
    std::size_t lineCount = 0;
    std::size_t rowsLeftOut = 0;  // body rows without a number in every column taken
};

// The first two score columns of `table` (FindScoreColumns), or its only
// one, as lines the main window's checks accept: each body row with a number
// in every column taken gives a line of those numbers (ReadNumberCell's
// text: full-width characters made ASCII), comma-separated for two columns.
// The other body rows are left out and counted.
//   "名前,国語,数学\n佐藤,72,65\n鈴木,欠,70\n田中,80,91"
//     -> 国語, 数学: "72,65\n80,91", 2 lines, 1 row left out
// Throws NoScoreColumnError when no column holds numbers.
NumberColumnsInput TakeNumberColumns(const Table& table, std::string_view separator = ".");

}  // namespace vorlent
