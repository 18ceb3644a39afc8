#include "analysis/number_cell.h"

#include <optional>

#include "analysis/errors.h"
#include "analysis/parse_number.h"
#include "analysis/text_scan.h"

namespace vorlent {
namespace {

// U+FF10..U+FF19 (digits), U+FF0E (full stop), U+FF0D and U+2212 (minus).
bool MadeAscii(std::string_view cell, std::string& out, bool& changed) {
    out.clear();
    changed = false;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size();) {
        const auto byte = static_cast<unsigned char>(cell[i]);
        if (byte < 0x80) {
            out += cell[i++];
            continue;
        }
        const std::string_view three = cell.substr(i, 3);
        if (three.size() < 3) return false;
        const auto last = static_cast<unsigned char>(three[2]);
        if (three.starts_with("\xEF\xBC") && last >= 0x90 && last <= 0x99)
            out += static_cast<char>('0' + (last - 0x90));
        else if (three == "\xEF\xBC\x8E")
            out += '.';
        else if (three == "\xEF\xBC\x8D" || three == "\xE2\x88\x92")
            out += '-';
        else
            return false;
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
