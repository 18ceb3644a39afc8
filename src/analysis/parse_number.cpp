#include "parse_number.h"

#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "decimal_scale.h"
#include "errors.h"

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

// The nearest long double to an arbitrary decimal, through the C library's
// correctly rounded conversion in the "C" locale.
long double NearestLongDouble(const Scanned& s) {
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

}  // namespace

long double ParseNumber(std::string_view text, std::string_view separator) {
    Scanned s;
    if (!Scan(text, separator, s)) throw ConversionError(std::string(text));

    long double value = 0;
    const std::size_t digitCount = s.whole.size() + s.fraction.size();
    if (!s.hasExponent && digitCount <= 19) {
        // Up to 19 digits the whole number is exact, so one division rounds.
        std::uint64_t number = 0;
        for (char c : s.whole) number = number * 10 + static_cast<unsigned>(c - '0');
        for (char c : s.fraction) number = number * 10 + static_cast<unsigned>(c - '0');
        value = static_cast<long double>(number) / ExactPowerOfTen(static_cast<int>(s.fraction.size()));
    } else {
        value = NearestLongDouble(s);
    }
    if (std::isinf(value)) throw ConversionError(std::string(text));
    return s.negative ? -value : value;
}

}  // namespace vorlent
