// RoundToFactor on random values at every precision (fixed seed).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>

#include "analysis/rounding.h"

namespace vorlent {
namespace {

using Wide = __float128;  // exact for a long double times a factor (64 + 17 bits)

Wide Abs(Wide w) { return w < 0 ? -w : w; }

// Values from 1E-8 up to where factor * value nears 2^52, both signs, with
// one in three placed on, or one step beside, a half of the chosen place.
class Values {
public:
    explicit Values(std::int32_t factor) : factor_(factor) {}

    long double Next() {
        const long double sign = (rng_() & 1) ? -1.0L : 1.0L;
        const long double limit = std::ldexp(1.0L, 52) / factor_;
        switch (rng_() % 3) {
            case 0: {
                const auto k = static_cast<long double>(rng_() % 2000000);
                const long double half = (k + 0.5L) / factor_;
                const int step = static_cast<int>(rng_() % 3) - 1;
                const long double beside = step < 0   ? std::nextafter(half, 0.0L)
                                           : step > 0 ? std::nextafter(half, limit)
                                                      : half;
                return sign * beside;
            }
            default: {
                const long double unit = static_cast<long double>(rng_() >> 11) / std::ldexp(1.0L, 53);
                const long double magnitude = std::pow(10.0L, -8 + unit * (std::log10(limit) + 8));
                return sign * magnitude;
            }
        }
    }

private:
    std::int32_t factor_;
    std::mt19937_64 rng_{20240615};
};

// The result is n / factor for a whole n that lies within half a unit of
// p = factor * v (rounded once to long double): p - 0.5 < n <= p + 0.5, so
// a half goes up and nothing, at or above 0 or below it, moves down by a
// half. Against the exact factor * v, n is off by at most half a unit plus
// the rounding of p.
TEST(RoundToFactorProperty, StaysWithinHalfAUnitAndRoundsHalvesUp) {
    int halves = 0;
    for (int index = 0; index <= 5; ++index) {
        const std::int32_t factor = PrecisionFactor(index);
        Values values(factor);
        for (int i = 0; i < 2000; ++i) {
            const long double v = values.Next();
            const auto r = static_cast<long double>(RoundToFactor(v, factor));
            const long double p = static_cast<long double>(factor) * v;
            const Wide exact = static_cast<Wide>(v) * factor;
            const Wide scaled = static_cast<Wide>(r) * factor;
            // r is n / factor rounded once, so r * factor is n to within 2^-63 of n.
            const auto n = static_cast<std::int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
            const Wide slack = std::ldexp(static_cast<long double>(std::llabs(n)) + 1, -63);

            EXPECT_LE(Abs(scaled - n), slack) << "v=" << std::setprecision(21) << v;
            EXPECT_GT(static_cast<Wide>(n) - static_cast<Wide>(p), Wide(-0.5))
                << "moved down a half or more: v=" << std::setprecision(21) << v << " factor=" << factor;
            EXPECT_LE(static_cast<Wide>(n) - static_cast<Wide>(p), Wide(0.5))
                << "moved up more than a half: v=" << std::setprecision(21) << v << " factor=" << factor;
            EXPECT_LE(Abs(scaled - exact), Wide(0.5) + Abs(static_cast<Wide>(p) - exact) + slack)
                << "v=" << std::setprecision(21) << v << " factor=" << factor;
            if (p - std::floor(p) == 0.5L) ++halves;
            if (HasFailure()) return;  // the first failing value says enough
        }
    }
    EXPECT_GT(halves, 1000) << "the values should hit exact halves";
}

}  // namespace
}  // namespace vorlent
