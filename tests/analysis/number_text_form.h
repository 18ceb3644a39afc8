#pragma once
// The written form of a number text, checked on the text alone; shared by the
// property tests and the fuzz targets.

#include <string>
#include <string_view>

namespace vorlent::testing {

// The first way `text` breaks the form NumberText promises, or "" when it
// keeps it: an optional "-" (never before "0" alone), then either
//  - whole digits without a leading zero (or a single "0"), optionally the
//    separator and digits that do not end in 0, the value 0.0001 or more and
//    below 10^15; or
//  - one digit 1-9, optionally the separator and digits not ending in 0, "E",
//    an optional "-" and an exponent without a leading zero, which is 15 or
//    more, or -5 or less;
// with at most 15 significant digits.
//   "12.5" -> ""    "1E-5" -> ""    "2.50" -> "trailing zero after the separator"
inline std::string NumberTextFormFault(std::string_view text, std::string_view separator = ".") {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto digitRun = [&](std::string_view s, std::size_t& i) {
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) ++i;
        return s.substr(start, i - start);
    };

    if (text == "0") return "";
    if (text == "-0") return "minus zero";
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    if (i < text.size() && text[i] == '+') return "plus sign";
    const std::string_view whole = digitRun(text, i);
    if (whole.empty()) return "no digit before the separator";
    std::string_view fraction;
    if (text.substr(i, separator.size()) == separator && !separator.empty()) {
        i += separator.size();
        fraction = digitRun(text, i);
        if (fraction.empty()) return "lone separator";
        if (fraction.back() == '0') return "trailing zero after the separator";
    }

    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (whole.size() != 1 || whole[0] == '0') return "mantissa not one digit 1-9";
        const bool negative = i < text.size() && text[i] == '-';
        if (negative) ++i;
        if (i < text.size() && text[i] == '+') return "plus sign in the exponent";
        const std::string_view exponent = digitRun(text, i);
        if (i != text.size()) return "text after the exponent";
        if (exponent.empty()) return "empty exponent";
        if (exponent[0] == '0') return "leading zero in the exponent";
        if (exponent.size() < 6) {  // larger exponents are far outside both limits
            const int e = std::stoi(std::string(exponent));
            if (!negative && e < 15) return "exponent form below 10^15";
            if (negative && e < 5) return "exponent form from 0.0001 on";
        }
        if (1 + fraction.size() > 15) return "more than 15 significant digits";
        return "";
    }

    if (i != text.size()) return "unexpected character";
    if (whole.size() > 1 && whole[0] == '0') return "leading zero";
    if (whole.size() > 15) return "fixed form from 10^15 on";
    std::size_t significant = whole.size() + fraction.size();
    if (whole == "0") {
        const std::size_t zeros = fraction.find_first_not_of('0');
        if (zeros == std::string_view::npos) return "zero written with a separator";
        if (zeros > 3) return "fixed form below 0.0001";
        significant = fraction.size() - zeros;
    }
    if (significant > 15) return "more than 15 significant digits";
    return "";
}

}  // namespace vorlent::testing
