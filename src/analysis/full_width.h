#pragma once
// Full-width characters, which a Japanese input method types for digits,
// signs and letters, read as the ASCII ones they stand for.

#include <string_view>

namespace vorlent {

inline constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212

// The ASCII character whose full-width form starts `text` (U+FF01…U+FF5E
// are ASCII 0x21…0x7E), or 0 when none does.
//   "７２" -> '7'    "．" -> '.'    "Ａ" -> 'A'    "7", "　", "−" -> 0
inline char FullWidthAscii(std::string_view text) {
    if (text.size() < 3 || text[0] != '\xEF') return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    const auto third = static_cast<unsigned char>(text[2]);
    if ((second != 0xBC && second != 0xBD) || third < 0x80 || third > 0xBF) return 0;
    const unsigned code = (second == 0xBC ? 0x00 : 0x40) + (third - 0x80) + 0x20;
    return code >= 0x21 && code <= 0x7E ? static_cast<char>(code) : 0;
}

// FullWidthAscii, and the minus sign U+2212 as '-': how a number may be
// typed in full width. Each of them takes three bytes.
//   "−3" -> '-'    "－3" -> '-'    "３" -> '3'
inline char FullWidthNumberAscii(std::string_view text) {
    return text.starts_with(kMinusSign) ? '-' : FullWidthAscii(text);
}

}  // namespace vorlent
