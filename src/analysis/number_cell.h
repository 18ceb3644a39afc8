#pragma once
// Reading a table cell as a number.

#include <optional>
#include <string>
#include <string_view>

#include "analysis/extended.h"

namespace vorlent {

struct NumberCell {
    Extended value;
    std::string text;        // the cell with full-width characters made ASCII
    bool fullWidth = false;  // whether any character was made ASCII
};

// Full-width digits, full stop and minus, and the minus sign U+2212, become
// ASCII; then the cell is a number when ParseNumber accepts it (its optional
// "-" included) and has a digit before any exponent: a lone full stop is
// no score. Other cells give no value; nothing is thrown for them.
//   "72.5" -> 72.5 "72.5"    "７２．５" -> 72.5 "72.5"    "−3" -> -3 "-3"
//   "1e3" -> 1000 "1e3"      "欠", "", "--5", "72点", ".", "-.", ".e5" -> nothing
std::optional<NumberCell> ReadNumberCell(std::string_view cell, std::string_view separator = ".");

}  // namespace vorlent
