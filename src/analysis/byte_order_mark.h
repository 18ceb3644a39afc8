#pragma once
// The UTF-8 byte-order mark, which Notepad and the spreadsheets put before
// a text and which is never data.

#include <string_view>

namespace vorlent {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace vorlent
