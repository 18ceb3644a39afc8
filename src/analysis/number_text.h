#pragma once
// The text in which every figure is written.

#include <string>
#include <string_view>

#include "analysis/extended.h"

namespace vorlent {

// Writes x with at most 15 significant digits and no trailing zeros; the
// exponent form is used below 0.0001 and from 10^15 on. The digits come from
// two roundings: first to 18 significant digits (ties to even), then those to
// 15 (half up). Zero of either sign, and magnitudes below the smallest normal
// Extended, are written "0". `separator` is the decimal separator.
//   50 -> "50"    0.0001 -> "0.0001"    0.00001 -> "1E-5"    -1.5 -> "-1.5"
//   1000000000000000 -> "1E15"    1234567890123456 -> "1.23456789012346E15"
//   2/3 -> "0.666666666666667"    (2.5, ",") -> "2,5"
std::string NumberText(Extended x, std::string_view separator = ".");

// NumberText(x, separator) added to the end of `text`, without a string of
// its own: for writing many numbers one after another.
void AppendNumberText(std::string& text, Extended x, std::string_view separator = ".");

// floor(m * 0.30102999566398119521L) (m * log10 2, rounded to long double) for
// every m from -16500 to 16500: where NumberText starts its search for the
// decimal exponent.
int DecimalExponentEstimate(int m);

}  // namespace vorlent
