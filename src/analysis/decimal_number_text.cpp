/*
 * Writes a decimal, given as an integer and a count of decimal places, directly as text. The
 * integer is first stripped of its trailing zeros; its digit count and the place count then fix
 * the exponent, which chooses between the plain and the exponent form. Plain text has its length
 * worked out beforehand and is filled in from the last character to the first. A returned length
 * of 0 means that no text was written, and the appending function then falls back on an Extended
 * division and the general number text.
 */
#include "analysis/decimal_number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "analysis/extended.h"
#include "analysis/number_text.h"

namespace vorlent {
namespace {

constexpr std::uint64_t kTenTo15 = 1000000000000000ULL;
constexpr int kLargestFraction = 27;
constexpr std::size_t kLongestSeparator = 8;

// "00" to "99", so that digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The number of decimal digits of number > 0: from its binary length, which
// gives the count or one more.
int DigitCount(std::uint64_t number) {
    static constexpr std::uint64_t kPowers[] = {1ULL,
                                                10ULL,
                                                100ULL,
                                                1000ULL,
                                                10000ULL,
                                                100000ULL,
                                                1000000ULL,
                                                10000000ULL,
                                                100000000ULL,
                                                1000000000ULL,
                                                10000000000ULL,
                                                100000000000ULL,
                                                1000000000000ULL,
                                                10000000000000ULL,
                                                100000000000000ULL,
                                                1000000000000000ULL,
                                                10000000000000000ULL,
                                                100000000000000000ULL,
                                                1000000000000000000ULL,
                                                10000000000000000000ULL};
    // bit_width * 1233 / 4096 is floor(log10(2^bit_width)) for these widths.
    const int estimate = (static_cast<int>(std::bit_width(number)) * 1233) >> 12;
    // For 9 the width 4 gives the estimate 1, and 9 < 10 keeps it; for 1000 the width 10 gives 3,
    // and 1000 >= 1000 makes it 4. The width 64 gives 19, the table's last index.
    return estimate + (number >= kPowers[estimate] ? 1 : 0);
}

// Writes backwards from the end of the text: the digits come from the
// number's low end.
struct BackWriter {
    // The first character already written, so it starts one past the end of the text.
    char* p;

    // Takes `count` digits off the low end and leaves the rest in `number`, so that a second call
    // goes on with the digits to their left.
    void Digits(std::uint64_t& number, int count) {
        for (; count >= 2; count -= 2) {
            const auto pair = static_cast<std::size_t>(number % 100);
            number /= 100;
            p -= 2;
            std::memcpy(p, kDigitPairs.data() + 2 * pair, 2);
        }
        if (count > 0) {
            *--p = static_cast<char>('0' + number % 10);
            number /= 10;
        }
    }
    void Zeros(int count) {
        for (int i = 0; i < count; ++i) *--p = '0';
    }
    void Put(std::string_view s) {
        if (s.size() == 1) {
            *--p = s[0];
            return;
        }
        p -= s.size();
        std::memcpy(p, s.data(), s.size());
    }
    void Put(char c) { *--p = c; }
};

// The exponent form: d[.ddd]E<exponent - 1>.
std::size_t ExponentForm(char (&out)[kDecimalNumberRoom], std::uint64_t number, int count, int exponent,
                         bool negative, std::string_view separator) {
    // Room for the at most 15 digits of a number below 10^15.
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
    // One is taken off because the point moves behind the first digit: 12 with 6 places has the
    // exponent 2 - 6 = -4 and ends in E-5.
    return static_cast<std::size_t>(std::to_chars(out + length, out + kDecimalNumberRoom, exponent - 1).ptr -
                                    out);
}

}  // namespace

std::size_t DecimalNumberChars(char (&out)[kDecimalNumberRoom], std::uint64_t number, int fraction,
                               bool negative, std::string_view separator) {
    if (fraction < 0 || fraction > kLargestFraction || separator.size() > kLongestSeparator) return 0;
    // Zero loses its sign here, and must not reach the loop below, which would never end on it.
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
    // Tested after the stripping, so that 10^18 passes as 1 with -18 places.
    if (number >= kTenTo15) return 0;
    const int count = DigitCount(number);
    // The value is 0.digits * 10^exponent, written plain from 0.0001 up to
    // below 10^15, as NumberText does.
    const int exponent = count - fraction;
    if (exponent > 15 || exponent < -3)
        return ExponentForm(out, number, count, exponent, negative, separator);
    // The text is written backwards from its end, so its length comes first.
    std::size_t length = (negative ? 1 : 0) + static_cast<std::size_t>(count);
    if (fraction <= 0)
        length += static_cast<std::size_t>(-fraction);
    else if (exponent >= 1)
        length += separator.size();
    else
        length += 1 + separator.size() + static_cast<std::size_t>(-exponent);
    BackWriter w{out + length};
    // Each branch puts its parts in from right to left, and their sizes must add up to the length
    // above.
    if (fraction <= 0) {
        w.Zeros(-fraction);
        w.Digits(number, count);
    } else if (exponent >= 1) {
        // 125 with one place: 5 goes in first, then the separator, then 12 from what is left.
        w.Digits(number, fraction);
        w.Put(separator);
        w.Digits(number, exponent);
    } else {
        // 5 with three places has the exponent -2: the 5, two zeros, the separator and the leading
        // 0 make 0.005.
        w.Digits(number, count);
        w.Zeros(-exponent);
        w.Put(separator);
        w.Put('0');
    }
    if (negative) w.Put('-');
    return length;
}

std::size_t RoundedFigureChars(char (&out)[kDecimalNumberRoom], std::int64_t n, std::int32_t factor,
                               std::string_view separator) {
    int fraction = 0;
    // The factor's power of ten is the number of places: 1000 gives 3, 1 gives 0.
    for (std::int32_t f = factor; f > 1; f /= 10) ++fraction;
    // The magnitude without overflow for the most negative n.
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return DecimalNumberChars(out, magnitude, fraction, n < 0, separator);
}

void AppendRoundedFigureText(std::string& text, std::int64_t n, std::int32_t factor,
                             std::string_view separator) {
    char out[kDecimalNumberRoom];
    // Even the figure 0 has length 1, so a length of 0 can only mean refused digits.
    const std::size_t length = RoundedFigureChars(out, n, factor, separator);
    if (length > 0)
        text.append(out, length);
    else
        AppendNumberText(text, static_cast<Extended>(n) / static_cast<Extended>(factor), separator);
}

}  // namespace vorlent
