#pragma once
// The number text of a value known as a decimal, written from its digits
// without converting to Extended and back: for writing a million figures.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlent {

// Room enough for any text DecimalNumberChars writes with a separator of up
// to 8 bytes.
constexpr std::size_t kDecimalNumberRoom = 40;

// Writes to `out` the text NumberText gives the Extended nearest to
// number / 10^fraction (negated when `negative`), and returns its length; or
// returns 0 when that text is not sure to be the decimal's own digits: more
// than 15 significant digits, a fraction over 27 places or a separator over
// 8 bytes. Within those bounds the Extended is within a unit in the 19th
// digit of the decimal, so NumberText's roundings to 18 and 15 digits give
// back exactly its digits, in the plain or the exponent form.
//   (1250, 2) -> "12.5"    (5, 3) -> "0.005"    (7, 0, negative) -> "-7"
//   (0, 4, negative) -> "0"    (12, 6) -> "1.2E-5"    (10^18, 0) -> "1E18"
std::size_t DecimalNumberChars(char (&out)[kDecimalNumberRoom], std::uint64_t number, int fraction,
                               bool negative, std::string_view separator);

// NumberText(n / factor, separator) appended to `text`, for a figure rounded
// by RoundedMultiple(v, factor); factor is a power of ten from 1 to 100000.
void AppendRoundedFigureText(std::string& text, std::int64_t n, std::int32_t factor,
                             std::string_view separator);

// The same text written to `out`, returning its length; or 0 when it is not
// written from the digits (DecimalNumberChars), for a figure of more than 15
// significant digits or a separator over 8 bytes.
std::size_t RoundedFigureChars(char (&out)[kDecimalNumberRoom], std::int64_t n, std::int32_t factor,
                               std::string_view separator);

}  // namespace vorlent
