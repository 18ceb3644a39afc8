#pragma once
// The main window's input handed to the class sheet (成績表).

#include <string>
#include <string_view>

namespace vorlent {

// The data lines of the input box's UTF-8 `text` as one score column of
// table text under the header `name` (see OneColumnTable).
//   ("国語", "72\n85\n") -> "国語\n72\n85\n"
std::string InputAsTable(std::string_view name, std::string_view text);

}  // namespace vorlent
