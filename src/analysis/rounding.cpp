#include "analysis/rounding.h"

#include <cmath>
#include <stdexcept>

#include "analysis/extended.h"

namespace vorlent {
namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;

constexpr double kTwoTo62 = 4611686018427387904.0;

// Rounds q down to a whole number that must fit a signed 64-bit integer.
std::int64_t FloorToInt64(Extended q) {
    if (q > -kTwoTo62 && q < kTwoTo62) {
        // The nearest whole number, one less when it lies above q: the same
        // as floor, without switching the x87 rounding mode twice.
        const long long nearest = ext::RoundToInt64(q);
        return static_cast<Extended>(nearest) > q ? nearest - 1 : nearest;
    }
    const Extended n = ext::Floor(q);
    if (!(n >= -kTwoTo63 && n < kTwoTo63)) throw InvalidOperationError();
    return static_cast<std::int64_t>(n);
}

}  // namespace

std::int32_t PrecisionFactor(int precisionIndex) {
    static constexpr std::int32_t kFactors[] = {1, 10, 100, 1000, 10000, 100000};
    if (precisionIndex < 0 || precisionIndex > 5) throw std::out_of_range("precision index must be 0 to 5");
    return kFactors[precisionIndex];
}

std::int64_t RoundedMultiple(Extended v, std::int32_t factor) {
    const Extended p = ext::Mul(static_cast<Extended>(factor), v);
    const Extended q = ext::Add(p, 0.5);
    return FloorToInt64(q);
}

Extended RoundToFactor(Extended v, std::int32_t factor) {
    return static_cast<Extended>(RoundedMultiple(v, factor)) / static_cast<Extended>(factor);
}

Extended RoundOneDecimalMore(Extended v, std::int32_t factor) {
    Extended p = ext::Mul(static_cast<Extended>(factor), v);
    p = ext::Mul(p, 10.0);
    const Extended q = ext::Add(p, 0.5);
    const std::int64_t n = FloorToInt64(q);
    const std::int64_t tenTimesFactor = std::int64_t{10} * factor;
    return static_cast<Extended>(n) / static_cast<Extended>(tenTimesFactor);
}

}  // namespace vorlent
