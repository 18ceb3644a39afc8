#include "analysis/parse_number.h"

#include <locale.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "analysis/decimal_scale.h"
#include "analysis/errors.h"
#include "analysis/extended.h"
#include "analysis/text_scan.h"

#if !VORLENT_EXTENDED_IS_LONG_DOUBLE
#include <boost/multiprecision/cpp_int.hpp>
#endif

namespace vorlent {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Scanned {
    bool negative = false;
    std::string_view whole;     // digits before the separator
    std::string_view fraction;  // digits after it
    bool hasExponent = false;
    std::string_view exponent;  // optional sign and digits
};

// Splits the text by the grammar; false when it does not follow it.
bool Scan(std::string_view text, std::string_view separator, Scanned& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto digitRun = [&] {
        const std::size_t start = i;
        while (i < n && IsDigit(text[i])) ++i;
        return text.substr(start, i - start);
    };

    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '-' || text[i] == '+')) out.negative = text[i++] == '-';

    out.whole = digitRun();
    bool hasSeparator = false;
    if (!separator.empty() && text.substr(i, separator.size()) == separator) {
        hasSeparator = true;
        i += separator.size();
        out.fraction = digitRun();
    }
    if (out.whole.empty() && !hasSeparator) return false;

    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        const std::size_t start = i;
        if (i < n && (text[i] == '-' || text[i] == '+')) ++i;
        if (digitRun().empty()) return false;
        out.hasExponent = true;
        out.exponent = text.substr(start, i - start);
    }

    while (i < n && text[i] == ' ') ++i;
    return i == n;
}

#if VORLENT_EXTENDED_IS_LONG_DOUBLE
// The nearest long double to an arbitrary decimal, through the C library's
// correctly rounded conversion in the "C" locale.
Extended NearestExtended(const Scanned& s) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::string plain;
    plain.reserve(s.whole.size() + s.fraction.size() + s.exponent.size() + 4);
    plain += '0';
    plain += s.whole;
    plain += '.';
    plain += s.fraction;
    if (s.hasExponent) {
        plain += 'e';
        plain += s.exponent;
    }
    return strtold_l(plain.c_str(), nullptr, cLocale);
}
#else
// The exponent text (optional sign, digits) as a number, held at +-10^9:
// every exponent beyond that gives 0 or infinity all the same.
std::int64_t SaturatedExponent(std::string_view text) {
    constexpr std::int64_t kLimit = 1000000000;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::int64_t e = 0;
    for (char c : text) e = std::min(kLimit, e * 10 + (c - '0'));
    return negative ? -e : e;
}

// The nearest PortableExtended to digits * 10^exponent (digits a whole
// number without leading zeros), ties to even, worked out in exact whole
// numbers: Boost's own reading of a text into its floating type can round
// the wrong way beside a tie.
Extended NearestToDecimal(const std::string& digits, std::int64_t exponent) {
    namespace mp = boost::multiprecision;
    mp::cpp_int numerator(digits);
    mp::cpp_int denominator = 1;
    const mp::cpp_int power =
        mp::pow(mp::cpp_int(10), static_cast<unsigned>(exponent < 0 ? -exponent : exponent));
    if (exponent >= 0)
        numerator *= power;
    else
        denominator = power;
    // Scaled so that the quotient has 66 or 67 bits: two or three below the
    // 64 kept, and the remainder, decide the rounding.
    const long shift = 66 - (static_cast<long>(mp::msb(numerator)) - static_cast<long>(mp::msb(denominator)));
    if (shift > 0)
        numerator <<= shift;
    else
        denominator <<= -shift;
    mp::cpp_int quotient;
    mp::cpp_int remainder;
    mp::divide_qr(numerator, denominator, quotient, remainder);
    long dropped = static_cast<long>(mp::msb(quotient)) - 63;
    const mp::cpp_int half = mp::cpp_int(1) << (dropped - 1);
    const mp::cpp_int low = quotient & ((half << 1) - 1);
    quotient >>= dropped;
    if (low > half || (low == half && (remainder != 0 || mp::bit_test(quotient, 0)))) {
        ++quotient;
        if (mp::msb(quotient) == 64) {
            quotient >>= 1;
            ++dropped;
        }
    }
    const auto significand = quotient.convert_to<std::uint64_t>();
    return ext::TimesPowerOfTwo(Extended(significand), static_cast<int>(dropped - shift));
}

// The nearest PortableExtended to an arbitrary decimal. The digits lose
// their leading and trailing zeros and are cut after more than any halfway
// point between two normal values has (with a 1 in place of what was cut, so
// that it still rounds the same way); values far out of range are settled
// before, so that the exact numbers stay small.
Extended NearestExtended(const Scanned& s) {
    constexpr std::int64_t kAboveLargest = 4933;    // 0.1E4933 > the largest value
    constexpr std::int64_t kBelowSmallest = -4934;  // 0.999E-4934 < half the smallest normal
    constexpr std::size_t kMostDigits = 12000;

    std::string digits;
    digits.reserve(s.whole.size() + s.fraction.size());
    digits += s.whole;
    digits += s.fraction;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return 0;
    digits.erase(digits.find_last_not_of('0') + 1);
    digits.erase(0, first);
    // The value is 0.digits * 10^point.
    const std::int64_t point = static_cast<std::int64_t>(s.whole.size()) - static_cast<std::int64_t>(first) +
                               (s.hasExponent ? SaturatedExponent(s.exponent) : 0);
    if (point > kAboveLargest) return std::numeric_limits<Extended>::infinity();
    if (point < kBelowSmallest) return 0;
    if (digits.size() > kMostDigits) {
        digits.resize(kMostDigits);
        digits += '1';
    }
    return NearestToDecimal(digits, point - static_cast<std::int64_t>(digits.size()));
}
#endif

}  // namespace

Extended ParseNumber(std::string_view text, std::string_view separator) {
    Scanned s;
    if (!Scan(text, separator, s)) throw ConversionError(std::string(text));

    // Up to 19 digits the whole number is exact, so one division rounds.
    scan::Decimal decimal;
    for (const char c : s.whole) decimal.Digit(static_cast<unsigned>(c - '0'));
    decimal.Stop();
    for (const char c : s.fraction) decimal.Digit(static_cast<unsigned>(c - '0'));
    const Extended value = !s.hasExponent && decimal.Usable() ? decimal.Value() : NearestExtended(s);
    if (ext::IsInf(value)) throw ConversionError(std::string(text));
    return s.negative ? -value : value;
}

}  // namespace vorlent
