/*
 * Pins down rounding to a number of decimals given as a power-of-ten factor; the expected results
 * are those of scaling the value, adding a half, taking the floor and dividing back. Many results
 * are compared as NumberText, which shows their decimal form, and values near the limits as
 * numbers. The scaled value has to fit a signed 64-bit integer, so the largest value accepted
 * shrinks as the factor grows.
 */
#include "analysis/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <stdexcept>

#include "analysis/errors.h"
#include "analysis/number_text.h"

namespace vorlent {
namespace {

struct RoundCase {
    long double value;
    std::int32_t factor;
    const char* text;
};

TEST(PrecisionFactor, IsThePowerOfTenOfTheIndex) {
    const std::int32_t expected[] = {1, 10, 100, 1000, 10000, 100000};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PrecisionFactor(i), expected[i]) << "index=" << i;
    EXPECT_THROW(PrecisionFactor(6), std::out_of_range);
    EXPECT_THROW(PrecisionFactor(-1), std::out_of_range);
}

// Negative values round half up too (floor, not truncation toward zero).
TEST(RoundToFactor, RoundsHalfUpAtTheChosenPlace) {
    // -0.125 at factor 100 scales to -12.5; adding a half gives -12, hence -0.12. The last row
    // scales to 9223372036854700000, just under 2^63.
    const RoundCase cases[] = {
        {2.5L, 1, "3"},
        {47.5L, 1, "48"},
        {53.846L, 100, "53.85"},
        {0.125L, 100, "0.13"},
        {123.456L, 10, "123.5"},
        {-0.125L, 100, "-0.12"},
        {-2.5L, 1, "-2"},
        {-2.7L, 1, "-3"},
        {-2.2L, 1, "-2"},
        {-1, 1, "-1"},
        {-0.5L, 100, "-0.5"},
        {-1, 1000, "-1"},
        {92233720368547.0L, 100000, "92233720368547"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(RoundToFactor(c.value, c.factor)), c.text)
            << "value=" << std::setprecision(21) << c.value << " factor=" << c.factor;
    for (int index = 0; index < 6; ++index) EXPECT_EQ(RoundToFactor(50, PrecisionFactor(index)), 50);
}

TEST(RoundToFactor, OutsideTheSigned64BitRangeIsAnInvalidOperation) {
    // 1E14 * 100000 is 1E19, above 2^63 (about 9.22E18); 5E17 passes at factor 1 but not at 100.
    EXPECT_THROW(RoundToFactor(1E14L, 100000), InvalidOperationError);
    EXPECT_THROW(RoundToFactor(-1E14L, 100000), InvalidOperationError);
    EXPECT_THROW(RoundToFactor(5E17L, 100), InvalidOperationError);
    EXPECT_EQ(RoundToFactor(5E17L, 1), 5E17L);
}

// Around 2^62, where the whole number is found in another way, and 2^63,
// where the range ends: every half and every step beside it goes down to
// floor(v + 0.5) exactly.
TEST(RoundToFactor, WholeNumbersNearTheEndsOfTheRange) {
    for (const long double base : {std::ldexp(1.0L, 62), std::ldexp(1.0L, 63), 3.0L}) {
        for (const long double sign : {1.0L, -1.0L}) {
            for (int k = -8; k <= 8; ++k) {
                const long double v = sign * (base + k * 0.25L);
                const long double q = v + 0.5L;
                const long double floored = std::floor(q);
                // The range is half open, as for a signed 64-bit integer: -2^63 is accepted, while
                // 2^63 - 0.5 goes up to 2^63 and must throw.
                if (floored >= -std::ldexp(1.0L, 63) && floored < std::ldexp(1.0L, 63))
                    EXPECT_EQ(RoundToFactor(v, 1), floored) << std::setprecision(21) << v;
                else
                    EXPECT_THROW(RoundToFactor(v, 1), InvalidOperationError) << std::setprecision(21) << v;
            }
        }
    }
}

TEST(RoundOneDecimalMore, RoundsAtOneMorePlace) {
    const RoundCase cases[] = {
        {0.85523597L, 100, "0.855"}, {0.7L, 100, "0.7"},  {1.6L, 100, "1.6"},
        {1.6666666L, 100, "1.667"},  {-1, 100, "-1"},     {-0.5L, 100, "-0.5"},
        {0.85523597L, 1, "0.9"},     {-0.25L, 1, "-0.2"}, {-0.26L, 1, "-0.3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(RoundOneDecimalMore(c.value, c.factor)), c.text)
            << "value=" << std::setprecision(21) << c.value << " factor=" << c.factor;
    // The extra place makes the scale 1E6, so 1E13 becomes 1E19 and is out of range, though times
    // 100000 it would fit.
    EXPECT_THROW(RoundOneDecimalMore(1E13L, 100000), InvalidOperationError);
}

}  // namespace
}  // namespace vorlent
