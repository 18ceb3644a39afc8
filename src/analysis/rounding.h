#pragma once
// Precision of the shown figures and the rounding every figure passes through.

#include <cstdint>

#include "analysis/extended.h"

namespace vorlent {

// The precision index is the chosen item of the precision selector (0 to 5);
// its factor is the power of ten it stands for.
//   PrecisionFactor(0) -> 1    PrecisionFactor(2) -> 100    PrecisionFactor(5) -> 100000
// Throws std::out_of_range for an index outside 0 to 5.
std::int32_t PrecisionFactor(int precisionIndex);

// Rounds half up at the decimal place that factor stands for:
// p = factor * v; q = p + 0.5; n = floor(q) as a signed 64-bit integer; n / factor.
// Each step rounds to Extended. A negative value also rounds half up
// (floor, not truncation toward zero).
//   (2.5, 1) -> 3    (0.125, 100) -> 0.13    (-2.5, 1) -> -2    (-2.7, 1) -> -3
//   (-0.125, 100) -> -0.12
// Throws InvalidOperationError when n lies outside the signed 64-bit range,
// e.g. (1E14, 100000); (92233720368547, 100000) is still in range.
Extended RoundToFactor(Extended v, std::int32_t factor);

// The whole number n of RoundToFactor(v, factor), which is n / factor; the
// same steps and the same error.
std::int64_t RoundedMultiple(Extended v, std::int32_t factor);

// The same at one decimal place more: p = factor * v, then p * 10 (rounded
// twice, not once with 10 * factor), then as RoundToFactor with 10 * factor.
//   (0.8552, 100) -> 0.855    (-0.5, 100) -> -0.5
Extended RoundOneDecimalMore(Extended v, std::int32_t factor);

}  // namespace vorlent
