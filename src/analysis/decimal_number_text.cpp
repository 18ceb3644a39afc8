#include "analysis/decimal_number_text.h"

#include <charconv>
#include <cstring>

#include "analysis/extended.h"
#include "analysis/number_text.h"

namespace vorlent {
namespace {

constexpr std::uint64_t kTenTo15 = 1000000000000000ULL;
constexpr int kLargestFraction = 27;
constexpr std::size_t kLongestSeparator = 8;

struct Writer {
    char* out;
    std::size_t length = 0;

    void Put(const char* p, std::size_t n) {
        std::memcpy(out + length, p, n);
        length += n;
    }
    void Put(std::string_view s) { Put(s.data(), s.size()); }
    void Put(char c) { out[length++] = c; }
    void Zeros(std::size_t n) {
        std::memset(out + length, '0', n);
        length += n;
    }
};

}  // namespace

std::size_t DecimalNumberChars(char (&out)[kDecimalNumberRoom], std::uint64_t number, int fraction,
                               bool negative, std::string_view separator) {
    if (fraction < 0 || fraction > kLargestFraction || separator.size() > kLongestSeparator) return 0;
    if (number == 0) {
        out[0] = '0';
        return 1;
    }
    // The significant digits alone; a negative fraction counts the zeros
    // that follow them.
    while (number % 10 == 0) {
        number /= 10;
        --fraction;
    }
    if (number >= kTenTo15) return 0;
    char digits[16];
    const auto count = static_cast<std::size_t>(std::to_chars(digits, digits + 16, number).ptr - digits);
    // The value is 0.digits * 10^exponent, written plain from 0.0001 up to
    // below 10^15, as NumberText does.
    const int exponent = static_cast<int>(count) - fraction;
    Writer w{out};
    if (negative) w.Put('-');
    if (exponent > 15 || exponent < -3) {
        w.Put(digits[0]);
        if (count > 1) {
            w.Put(separator);
            w.Put(digits + 1, count - 1);
        }
        w.Put('E');
        w.length = static_cast<std::size_t>(
            std::to_chars(out + w.length, out + kDecimalNumberRoom, exponent - 1).ptr - out);
    } else if (fraction <= 0) {
        w.Put(digits, count);
        w.Zeros(static_cast<std::size_t>(-fraction));
    } else if (exponent >= 1) {
        const auto whole = static_cast<std::size_t>(exponent);
        w.Put(digits, whole);
        w.Put(separator);
        w.Put(digits + whole, count - whole);
    } else {
        w.Put('0');
        w.Put(separator);
        w.Zeros(static_cast<std::size_t>(-exponent));
        w.Put(digits, count);
    }
    return w.length;
}

void AppendRoundedFigureText(std::string& text, std::int64_t n, std::int32_t factor,
                             std::string_view separator) {
    int fraction = 0;
    for (std::int32_t f = factor; f > 1; f /= 10) ++fraction;
    // The magnitude without overflow for the most negative n.
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    char out[kDecimalNumberRoom];
    const std::size_t length = DecimalNumberChars(out, magnitude, fraction, n < 0, separator);
    if (length > 0)
        text.append(out, length);
    else
        AppendNumberText(text, static_cast<Extended>(n) / static_cast<Extended>(factor), separator);
}

}  // namespace vorlent
