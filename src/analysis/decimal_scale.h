#pragma once
// Multiplying by powers of ten with a single rounding where the power is exact.

#include "analysis/extended.h"

namespace vorlent {

// 10^k for 0 <= k <= 27: every one of them is exact in Extended
// (5^27 < 2^64), so a product or quotient with it rounds only once.
constexpr int kLargestExactPowerOfTen = 27;
Extended ExactPowerOfTen(int k);

// x * 10^k rounded to Extended. For |k| <= 27 this is one multiplication or
// division by an exact power, so the result is the nearest Extended to the
// exact product. Larger |k| is staged in 113-bit binary128 arithmetic before
// the final rounding, which may differ from the nearest value in the last bit.
Extended ScaleByPowerOfTen(Extended x, int k);

}  // namespace vorlent
