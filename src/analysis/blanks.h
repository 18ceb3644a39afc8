#pragma once
// The blanks around a cell of a table: spaces, tabs and the ideographic
// space U+3000, which Japanese text uses between words.

#include <string_view>

namespace vorlent {

inline constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// `s` without the blanks at its start.
inline std::string_view TrimmedFront(std::string_view s) {
    for (;;) {
        if (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        else if (s.starts_with(kIdeographicSpace))
            s.remove_prefix(kIdeographicSpace.size());
        else
            return s;
    }
}

// `s` without the blanks at either end.
//   Trimmed("　72.5 ") -> "72.5"
inline std::string_view Trimmed(std::string_view s) {
    s = TrimmedFront(s);
    for (;;) {
        if (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        else if (s.ends_with(kIdeographicSpace))
            s.remove_suffix(kIdeographicSpace.size());
        else
            return s;
    }
}

}  // namespace vorlent
