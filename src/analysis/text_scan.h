#pragma once
// Reading lines and numbers straight out of an input text, without a copy
// of each line: the fast paths of the deviation and pairs commands.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "analysis/decimal_scale.h"

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace vorlent::scan {

// The number of line feeds in [p, p + n): sixteen bytes at a time where
// SSE2 is, then eight at a time.
inline std::size_t CountLineFeeds(const char* p, std::size_t n) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    std::size_t count = 0;
    std::size_t i = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    // Each byte lane counts the line feeds it meets (a match is -1, which
    // the subtraction adds), for at most 255 blocks so that no lane
    // overflows; then the lanes are summed in two halves.
    const __m128i lineFeed = _mm_set1_epi8('\n');
    while (n - i >= 16) {
        __m128i lanes = _mm_setzero_si128();
        const std::size_t blocks = std::min<std::size_t>((n - i) / 16, 255);
        for (std::size_t b = 0; b < blocks; ++b, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lineFeed));
        }
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si64(sums)) +
                 static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        const std::uint64_t x = word ^ (kOnes * '\n');  // a zero byte where a line feed was
        const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
        // One top bit per line feed; moved to the bytes' low bits, the
        // multiplication sums the eight bytes into the highest (no popcount
        // instruction is assumed, and the library's is a call).
        count += static_cast<std::size_t>(((zero >> 7) * kOnes) >> 56);
    }
    for (; i < n; ++i) count += p[i] == '\n';
    return count;
}

// The number of data lines of a text (see SplitDataLines).
inline std::size_t CountDataLines(std::string_view text) {
    if (text.empty()) return 0;
    return CountLineFeeds(text.data(), text.size()) + (text.back() == '\n' ? 0 : 1);
}

// A decimal number of the form [-]digits[.digits] with at most 19 digits,
// read exactly as ParseNumber reads it: the whole number, exact, divided once
// by an exact power of ten. `ok` is false for any other form (including a
// second full stop or minus), which then needs ParseNumber itself.
struct Decimal {
    std::uint64_t number = 0;
    int digits = 0;
    int wholeDigits = -1;  // digits before the full stop; -1 without one
    bool negative = false;
    bool ok = true;

    void Digit(unsigned d) {
        number = number * 10 + d;
        ++digits;
    }
    void Stop() {
        if (wholeDigits >= 0) ok = false;
        wholeDigits = digits;
    }
    bool Usable() const { return ok && digits <= 19 && (digits > 0 || wholeDigits >= 0); }
    Extended Value() const {
        const int fraction = wholeDigits < 0 ? 0 : digits - wholeDigits;
        const Extended v = static_cast<Extended>(number) / ExactPowerOfTen(fraction);
        return negative ? -v : v;
    }
};

// Reads the line that starts at `p` into `d` and moves `p` past its line
// feed: the line without its LF or CR LF, or nullopt at a byte that is
// neither a digit nor a full stop nor the CR of a CR LF.
inline std::optional<std::string_view> ReadDecimalLine(const char*& p, const char* end, Decimal& d) {
    const char* const start = p;
    for (; p < end && *p != '\n'; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - '0';
        if (digit < 10)
            d.Digit(digit);
        else if (*p == '.')
            d.Stop();
        else if (!(*p == '\r' && p + 1 < end && p[1] == '\n'))
            return std::nullopt;
    }
    const char* const lineEnd = p > start && p[-1] == '\r' ? p - 1 : p;
    if (p < end) ++p;  // the line feed
    return std::string_view(start, static_cast<std::size_t>(lineEnd - start));
}

// The value of `text` when it is [-]digits[.digits] with at most 19 digits
// (the full stop only when it is the decimal separator), as ParseNumber
// reads it; nullopt for any other text, which needs ParseNumber itself.
//   "-72.5" -> -72.5      "1e3", "1,5", "12345678901234567890" -> nullopt
inline std::optional<Extended> ShortDecimalValue(std::string_view text, bool fullStopSeparator) {
    Decimal d;
    std::size_t i = 0;
    if (!text.empty() && text.front() == '-') {
        d.negative = true;
        i = 1;
    }
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - '0';
        if (digit < 10)
            d.Digit(digit);
        else if (text[i] == '.')
            d.Stop();
        else
            return std::nullopt;
    }
    if (!d.Usable() || (!fullStopSeparator && d.wholeDigits >= 0)) return std::nullopt;
    return d.Value();
}

}  // namespace vorlent::scan
