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

// Writes backwards from the end of a buffer: the digits come from the
// number's low end.
struct BackWriter {
    char* p;

    void Digits(std::uint64_t& number, int count) {
        for (int i = 0; i < count; ++i) {
            *--p = static_cast<char>('0' + number % 10);
            number /= 10;
        }
    }
    void Zeros(int count) {
        p -= count;
        std::memset(p, '0', static_cast<std::size_t>(count));
    }
    void Put(std::string_view s) {
        p -= s.size();
        std::memcpy(p, s.data(), s.size());
    }
    void Put(char c) { *--p = c; }
};

// The exponent form: d[.ddd]E<exponent - 1>.
std::size_t ExponentForm(char (&out)[kDecimalNumberRoom], std::uint64_t number, int count, int exponent,
                         bool negative, std::string_view separator) {
    char digits[16] = {};
    std::to_chars(digits, digits + sizeof digits, number);
    std::size_t length = 0;
    if (negative) out[length++] = '-';
    out[length++] = digits[0];
    if (count > 1) {
        std::memcpy(out + length, separator.data(), separator.size());
        length += separator.size();
        std::memcpy(out + length, digits + 1, static_cast<std::size_t>(count - 1));
        length += static_cast<std::size_t>(count - 1);
    }
    out[length++] = 'E';
    return static_cast<std::size_t>(std::to_chars(out + length, out + kDecimalNumberRoom, exponent - 1).ptr -
                                    out);
}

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
    int count = 1;
    for (std::uint64_t power = 10; power <= number; power *= 10) ++count;
    // The value is 0.digits * 10^exponent, written plain from 0.0001 up to
    // below 10^15, as NumberText does.
    const int exponent = count - fraction;
    if (exponent > 15 || exponent < -3)
        return ExponentForm(out, number, count, exponent, negative, separator);
    char text[kDecimalNumberRoom];
    BackWriter w{text + sizeof text};
    if (fraction <= 0) {
        w.Zeros(-fraction);
        w.Digits(number, count);
    } else if (exponent >= 1) {
        w.Digits(number, fraction);
        w.Put(separator);
        w.Digits(number, exponent);
    } else {
        w.Digits(number, count);
        w.Zeros(-exponent);
        w.Put(separator);
        w.Put('0');
    }
    if (negative) w.Put('-');
    const auto length = static_cast<std::size_t>(text + sizeof text - w.p);
    std::memcpy(out, w.p, length);
    return length;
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
