#include "analysis/decimal_scale.h"

#include <array>
#include <cstdlib>

#if !VORLENT_EXTENDED_IS_LONG_DOUBLE
#include <boost/multiprecision/cpp_bin_float.hpp>
#endif

namespace vorlent {
namespace {

#if VORLENT_EXTENDED_IS_LONG_DOUBLE
using Binary128 = __float128;
#else
// IEEE binary128 in software: the same roundings as __float128 for the
// normal values the scaling passes through.
using Binary128 = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<113, boost::multiprecision::digit_base_2, void, std::int32_t, -16382,
                                         16383>,
    boost::multiprecision::et_off>;
#endif

using ExactPowers = std::array<Extended, kLargestExactPowerOfTen + 1>;

// A template, so that it may be constexpr where Extended is a literal type.
template <typename T>
constexpr std::array<T, kLargestExactPowerOfTen + 1> MakeExactPowers() {
    std::array<T, kLargestExactPowerOfTen + 1> powers{};
    T p = 1;
    for (auto& entry : powers) {
        entry = p;
        p *= 10;
    }
    return powers;
}

#if VORLENT_EXTENDED_IS_LONG_DOUBLE
constexpr ExactPowers kExactPowers = MakeExactPowers<Extended>();
const ExactPowers& Powers() { return kExactPowers; }
#else
// Made on first use: other files' static values may need them before this
// file's would be made.
const ExactPowers& Powers() {
    static const ExactPowers powers = MakeExactPowers<Extended>();
    return powers;
}
#endif

// 10^48 is the largest power of ten exact in binary128 (5^48 < 2^113).
Binary128 WidePowerOfTen(int k) {
    Binary128 p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

}  // namespace

Extended ExactPowerOfTen(int k) { return Powers().at(static_cast<std::size_t>(k)); }

Extended ScaleByPowerOfTen(Extended x, int k) {
    if (k >= 0 && k <= kLargestExactPowerOfTen) return x * Powers()[k];
    if (k < 0 && -k <= kLargestExactPowerOfTen) return x / Powers()[-k];

    static const Binary128 kStep = WidePowerOfTen(48);
    Binary128 wide = static_cast<Binary128>(x);
    int remaining = std::abs(k);
    while (remaining > 0 && wide != 0) {
        const int step = remaining > 48 ? 48 : remaining;
        const Binary128 power = step == 48 ? kStep : WidePowerOfTen(step);
        wide = k > 0 ? wide * power : wide / power;
        remaining -= step;
    }
    return static_cast<Extended>(wide);
}

}  // namespace vorlent
