#pragma once
// The UTF-8 byte-order mark, which Notepad and the spreadsheets put before
// a text and which is never data.

#include <string>
#include <string_view>

namespace vorlent {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// A table's text for a reader that drops a leading byte-order mark: one
// that is the first cell's own gets a second before it, so that it stays.
inline void KeepLeadingByteOrderMark(std::string& text) {
    if (text.starts_with(kUtf8ByteOrderMark)) text.insert(0, kUtf8ByteOrderMark);
}

}  // namespace vorlent
