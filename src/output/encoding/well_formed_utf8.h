#pragma once
// Well-formed UTF-8 as Unicode defines it: shortest forms only, no
// surrogates, nothing past U+10FFFF.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vorlent {

// The length of the well-formed UTF-8 sequence at `p` (before `end`), or 0
// when the bytes there are not one.
inline std::size_t WellFormedUtf8Length(const unsigned char* p, const unsigned char* end) {
    const auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    const std::size_t left = static_cast<std::size_t>(end - p);
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return left >= 2 && continuation(p[1]) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3 || !continuation(p[1]) || !continuation(p[2])) return 0;
        if (b == 0xE0 && p[1] < 0xA0) return 0;  // overlong
        if (b == 0xED && p[1] > 0x9F) return 0;  // surrogate
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3])) return 0;
        if (b == 0xF0 && p[1] < 0x90) return 0;  // overlong
        if (b == 0xF4 && p[1] > 0x8F) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

inline bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // ASCII sixteen bytes at a time: a large file of numbers is checked
        // at the speed of memory.
        while (end - p >= 16) {
            std::uint64_t a, b;
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + 8, 8);
            if (((a | b) & 0x8080808080808080u) != 0) break;
            p += 16;
        }
        if (p == end) break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const std::size_t length = WellFormedUtf8Length(p, end);
        if (length == 0) return false;
        p += length;
    }
    return true;
}

}  // namespace vorlent
