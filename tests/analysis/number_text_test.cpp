/*
 * Checks the writing of a long double as text with at most 15 significant digits, in fixed form
 * from 0.0001 to below 10^15 and in exponent form outside that. The last test covers the estimate
 * of the decimal exponent from the binary one.
 */
#include "analysis/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

namespace vorlent {
namespace {

// Writes failing values with 21 digits, enough to tell neighbouring long doubles apart where
// NumberText would show the same text.
std::string Full(long double v) {
    std::ostringstream s;
    s << std::setprecision(21) << v;
    return s.str();
}

struct TextCase {
    long double value;
    const char* text;
};

TEST(NumberText, WritesFifteenDigitsWithoutTrailingZeros) {
    const TextCase cases[] = {
        {50, "50"},
        {2.5L, "2.5"},
        {0.05L, "0.05"},
        {0.0001L, "0.0001"},
        {0.00001L, "1E-5"},
        {0.000012345L, "1.2345E-5"},
        {12345678.9L, "12345678.9"},
        {100000000000000.0L, "100000000000000"},
        {999999999999999.0L, "999999999999999"},
        {1000000000000000.0L, "1E15"},
        {1234567890123456.0L, "1.23456789012346E15"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {-1.5L, "-1.5"},
        {0, "0"},
        {-0.0L, "0"},
        {5E17L, "5E17"},
        {707106781.0L, "707106781"},
        {9999999999999995.0L, "1E16"},  // 15-digit cut carries out of the first digit
        {0.1L, "0.1"},
        {1E-300L, "1E-300"},
        {-2.5E300L, "-2.5E300"},
        {1E4000L, "1E4000"},
        {123.456L, "123.456"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << "value=" << Full(c.value);
}

TEST(NumberText, BelowTheNormalRangeIsZero) {
    const long double denormal = std::numeric_limits<long double>::denorm_min();
    EXPECT_EQ(NumberText(denormal), "0");
    EXPECT_EQ(NumberText(-denormal), "0");
    // The smallest normal value is the limit: it still gets its digits, while anything below it is
    // written 0 without a sign.
    EXPECT_EQ(NumberText(std::numeric_limits<long double>::min()), "3.36210314311209E-4932");
    EXPECT_EQ(NumberText(std::numeric_limits<long double>::max()), "1.18973149535723E4932");
}

TEST(NumberText, WritesTheGivenSeparator) {
    EXPECT_EQ(NumberText(2.5L, ","), "2,5");
    EXPECT_EQ(NumberText(0.00012L, ","), "0,00012");
    EXPECT_EQ(NumberText(1.5E-7L, ","), "1,5E-7");
    EXPECT_EQ(NumberText(42, ","), "42");
}

// The digits are rounded to 18 first, then to 15 half up: a value whose 16th
// to 18th digits read 499 after the first rounding stays down.
TEST(NumberText, RoundsTwiceAtEighteenThenFifteenDigits) {
    // The 19th digit carries in the first rounding, turning ...344999|9 into ...345000, so the
    // second one has nothing left to round. The next value has exactly 18 digits ending in 499 and
    // is cut to ...344.
    EXPECT_EQ(NumberText(0.1234567890123449999L), "0.123456789012345");
    EXPECT_EQ(NumberText(0.123456789012344499L), "0.123456789012344");
}

}  // namespace
}  // namespace vorlent

namespace vorlent {
namespace {

TEST(DecimalExponentEstimate, EqualsTheLongDoubleFloorForEveryExponent) {
    // The factor is log10(2), and the range covers the binary exponents of long double, denormals
    // included. Negative exponents need a true floor: m = -1 gives -0.301, so -1 and not 0.
    for (int m = -16500; m <= 16500; ++m)
        ASSERT_EQ(DecimalExponentEstimate(m), static_cast<int>(std::floor(m * 0.30102999566398119521L))) << m;
}

}  // namespace
}  // namespace vorlent
