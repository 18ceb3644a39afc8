#include "rounding.h"

#include <cmath>
#include <stdexcept>

#include "extended.h"

namespace vorlent {
namespace {

constexpr long double kTwoTo63 = 9223372036854775808.0L;

constexpr long double kTwoTo62 = 4611686018427387904.0L;

// Rounds q down to a whole number that must fit a signed 64-bit integer.
std::int64_t FloorToInt64(long double q) {
    if (q > -kTwoTo62 && q < kTwoTo62) {
        // The nearest whole number, one less when it lies above q: the same
        // as floor, without switching the x87 rounding mode twice.
        const long long nearest = std::llrint(q);
        return static_cast<long double>(nearest) > q ? nearest - 1 : nearest;
    }
    const long double n = std::floor(q);
    if (!(n >= -kTwoTo63 && n < kTwoTo63)) throw InvalidOperationError();
    return static_cast<std::int64_t>(n);
}

}  // namespace

std::int32_t PrecisionFactor(int precisionIndex) {
    static constexpr std::int32_t kFactors[] = {1, 10, 100, 1000, 10000, 100000};
    if (precisionIndex < 0 || precisionIndex > 5) throw std::out_of_range("precision index must be 0 to 5");
    return kFactors[precisionIndex];
}

long double RoundToFactor(long double v, std::int32_t factor) {
    const long double p = ext::Mul(static_cast<long double>(factor), v);
    const long double q = ext::Add(p, 0.5L);
    const std::int64_t n = FloorToInt64(q);
    return static_cast<long double>(n) / static_cast<long double>(factor);
}

long double RoundOneDecimalMore(long double v, std::int32_t factor) {
    long double p = ext::Mul(static_cast<long double>(factor), v);
    p = ext::Mul(p, 10.0L);
    const long double q = ext::Add(p, 0.5L);
    const std::int64_t n = FloorToInt64(q);
    const std::int64_t tenTimesFactor = std::int64_t{10} * factor;
    return static_cast<long double>(n) / static_cast<long double>(tenTimesFactor);
}

}  // namespace vorlent
