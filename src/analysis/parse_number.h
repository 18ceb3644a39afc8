#pragma once
// Text to Extended.

#include <string_view>

#include "analysis/extended.h"

namespace vorlent {

// Reads [blanks][sign] mantissa [exponent][blanks], where the mantissa is
// digits, optionally followed by the decimal separator and more digits, and
// holds at least one digit or the separator; the exponent is "E" or "e", an
// optional sign and digits. Blanks are 0x20 only. The result is the long
// double nearest to the decimal number the text writes (for up to 19 digits:
// the whole number, exact, divided once by an exact power of ten).
//   "12" -> 12    "007" -> 7    "2.50" -> 2.5    "5." -> 5    ".5" -> 0.5
//   "." -> 0      "-0" -> -0    "1e3" -> 1000
// Throws ConversionError (naming the whole text) for anything else, e.g. "",
// "-", "--5", "5-", "1-2", "1.2.3", "..", and for a value beyond the
// Extended range; a value below the normal range becomes a denormal or 0.
Extended ParseNumber(std::string_view text, std::string_view separator = ".");

}  // namespace vorlent
