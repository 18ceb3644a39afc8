#pragma once
// The messages for table text that cannot be read as a table, as the
// windows and the command line show them.

#include <string>

#include "errors.h"

namespace vorlent {

//   unclosed quote, line 3, column 1 ->
//   "3行目の1列目で始まる引用符（"）が閉じていません。引用符の対を確認して下さい。" NUL, line 2, column 3 ->
//   "2行目の3列目のセルに制御文字（U+0000）があります。取り除いて下さい。"
std::string TableTextErrorMessage(const TableTextError& error);

}  // namespace vorlent
