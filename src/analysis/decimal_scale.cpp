#include "decimal_scale.h"

#include <array>
#include <cstdlib>

namespace vorlent {
namespace {

constexpr std::array<long double, kLargestExactPowerOfTen + 1> MakeExactPowers() {
    std::array<long double, kLargestExactPowerOfTen + 1> powers{};
    long double p = 1;
    for (auto& entry : powers) {
        entry = p;
        p *= 10;
    }
    return powers;
}

constexpr auto kExactPowers = MakeExactPowers();

// 10^48 is the largest power of ten exact in binary128 (5^48 < 2^113).
__float128 WidePowerOfTen(int k) {
    __float128 p = 1;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

}  // namespace

long double ExactPowerOfTen(int k) { return kExactPowers.at(static_cast<std::size_t>(k)); }

long double ScaleByPowerOfTen(long double x, int k) {
    if (k >= 0 && k <= kLargestExactPowerOfTen) return x * kExactPowers[k];
    if (k < 0 && -k <= kLargestExactPowerOfTen) return x / kExactPowers[-k];

    static const __float128 kStep = WidePowerOfTen(48);
    __float128 wide = x;
    int remaining = std::abs(k);
    while (remaining > 0 && wide != 0) {
        const int step = remaining > 48 ? 48 : remaining;
        const __float128 power = step == 48 ? kStep : WidePowerOfTen(step);
        wide = k > 0 ? wide * power : wide / power;
        remaining -= step;
    }
    return static_cast<long double>(wide);
}

}  // namespace vorlent
