#include "analysis/number_cell.h"

#include <optional>

#include "analysis/errors.h"
#include "analysis/full_width.h"
#include "analysis/parse_number.h"
#include "analysis/text_scan.h"

namespace vorlent {
namespace {

// Full-width digits, full stop and minus (and the minus sign) made ASCII;
// false at any other character beyond ASCII.
bool MadeAscii(std::string_view cell, std::string& out, bool& changed) {
    out.clear();
    changed = false;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size();) {
        if (static_cast<unsigned char>(cell[i]) < 0x80) {
            out += cell[i++];
            continue;
        }
        const char ascii = FullWidthNumberAscii(cell.substr(i));
        if ((ascii < '0' || ascii > '9') && ascii != '.' && ascii != '-') return false;
        out += ascii;
        changed = true;
        i += 3;
    }
    return true;
}

// A digit stands before the exponent, if any: ".", "-." and ".e5" hold none.
bool HasMantissaDigit(std::string_view text) {
    for (const char c : text) {
        if (c >= '0' && c <= '9') return true;
        if (c == 'e' || c == 'E') return false;
    }
    return false;
}

// Whether ParseNumber could accept the text at all: only the characters of
// its grammar, with a digit or a separator among them. This keeps names and
// marks like 欠 from costing an exception each.
bool MayBeNumber(std::string_view text, std::string_view separator) {
    bool digitOrSeparator = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digitOrSeparator = true;
        } else if (!separator.empty() && text.substr(i, separator.size()) == separator) {
            digitOrSeparator = true;
            i += separator.size() - 1;
        } else if (c != '-' && c != '+' && c != 'e' && c != 'E' && c != ' ') {
            return false;
        }
    }
    return digitOrSeparator;
}

}  // namespace

std::optional<NumberCell> ReadNumberCell(std::string_view cell, std::string_view separator) {
    NumberCell number;
    if (!MadeAscii(cell, number.text, number.fullWidth) || !HasMantissaDigit(number.text))
        return std::nullopt;
    // The common score, read without the general path: the same exact value.
    if (const std::optional<Extended> value = scan::ShortDecimalValue(number.text, separator == ".")) {
        number.value = *value;
        return number;
    }
    if (!MayBeNumber(number.text, separator)) return std::nullopt;
    try {
        number.value = ParseNumber(number.text, separator);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    return number;
}

}  // namespace vorlent
