/*
 * Checks ParseNumber from both sides: which spellings it converts and to exactly which value, and
 * which it refuses with a ConversionError. Tables of texts drive the first cases, and later ones
 * go to the ends of the range and to texts with thousands of digits. Where the range of the number
 * type depends on the build, VORLENT_EXTENDED_IS_LONG_DOUBLE picks the expected result.
 */
#include "analysis/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>

#include "analysis/errors.h"
#include "analysis/number_text.h"

namespace vorlent {
namespace {

struct ParseCase {
    const char* text;
    long double value;
};

TEST(ParseNumber, AcceptsWhatTheChecksLetThrough) {
    const ParseCase cases[] = {
        {"12", 12},
        {"007", 7},
        {"2.50", 2.5L},
        {"5.", 5},
        {".5", 0.5L},
        {".", 0},
        {"-3", -3},
        {"-.5", -0.5L},
        {"0.1", 0.1L},
        {"123.456", 123.456L},
        {" 7 ", 7},
        {"+2", 2},
        {"1e3", 1000},
        {"2.5E-1", 0.25L},
        {"1E+2", 100},
        {"9999999999999999999", 9999999999999999999.0L},
        {"0.000000000000000000000000001", 1E-27L},
    };
    for (const auto& c : cases) {
        // Equality without a tolerance: a result one step away from the literal fails, so "0.1"
        // has to match 0.1L and not the coarser double 0.1.
        EXPECT_EQ(ParseNumber(c.text), c.value)
            << "text=" << c.text << " got " << std::setprecision(21) << ParseNumber(c.text);
    }
}

TEST(ParseNumber, MinusZeroKeepsItsSignButIsWrittenZero) {
    const Extended z = ParseNumber("-0");
    // -0 equals 0 in a comparison, so only the sign bit can show that the sign was kept.
    EXPECT_TRUE(ext::SignBit(z));
    EXPECT_EQ(NumberText(z), "0");
}

TEST(ParseNumber, RejectsWithTheWholeTextInTheError) {
    const char* rejected[] = {"",   "-",  "--5", "5-",  "1-2",  "1.2.3", "..",  "1..2", "+",
                              "e3", "1e", "1e+", "1 2", "0x10", "1,5",   "inf", "nan",  "５"};
    for (const char* text : rejected) {
        try {
            ParseNumber(text);
            // Records a failure without leaving the loop, so the remaining texts are still tried.
            ADD_FAILURE() << "accepted text=" << text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.text(), text);
            EXPECT_EQ(e.fault(), ComputationFault::kConversion);
        }
    }
}

TEST(ParseNumber, ValueBeyondTheRangeIsRejectedAndBelowItSilent) {
    EXPECT_THROW(ParseNumber("1e5000"), ConversionError);
    EXPECT_THROW(ParseNumber(std::string(5000, '9')), ConversionError);
    EXPECT_EQ(ParseNumber("1e-6000"), 0);
#if VORLENT_EXTENDED_IS_LONG_DOUBLE
    EXPECT_GT(ParseNumber("1e-4940"), 0);  // a denormal
#else
    EXPECT_EQ(ParseNumber("1e-4940"), 0);  // the software type has no denormals
    EXPECT_EQ(ParseNumber("3.3621031431120935063e-4932"), ext::SmallestNormal());
#endif
}

// Long texts are converted to the nearest long double however many digits they have.
TEST(ParseNumber, LongTextsGiveTheNearestValue) {
    EXPECT_EQ(ParseNumber("0." + std::string(40, '0') + "1"), 1E-41L);
    EXPECT_EQ(ParseNumber("1" + std::string(30, '0')), 1E30L);
    EXPECT_EQ(ParseNumber("0." + std::string(5000, '3')), 1.0L / 3);
    // The whole part already needs all 64 bits of the significand, so the final .5 lies halfway
    // between two neighbouring values.
    EXPECT_EQ(ParseNumber("12345678901234567890.5"), 12345678901234567890.5L);
}

TEST(ParseNumber, UsesTheGivenSeparatorOnly) {
    EXPECT_EQ(ParseNumber("2,5", ","), 2.5L);
    EXPECT_THROW(ParseNumber("2.5", ","), ConversionError);
    EXPECT_EQ(ParseNumber(",", ","), 0);
}

}  // namespace
}  // namespace vorlent
