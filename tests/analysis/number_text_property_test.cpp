// NumberText on random values (fixed seed): its written form, its closeness to
// the value, and that the text reads back to a value with the same text.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <random>
#include <string>

#include "number_text.h"
#include "number_text_form.h"
#include "parse_number.h"

namespace vorlent {
namespace {

// Half a unit in the 15th digit after a first rounding to 18 digits is at
// most 5.005E-15 of the value; the rest is the rounding of the conversion.
constexpr long double kRelativeError = 5.01E-15L;

// Decimal texts of 1 to 18 digits with the separator anywhere from 25 places
// left of them to 25 right, so that the limits of the fixed form (0.0001,
// 10^15), carries out of the 15th digit and long runs of 9 are hit.
std::string RandomDecimalText(std::mt19937_64& rng) {
    std::string digits;
    const int count = 1 + static_cast<int>(rng() % 18);
    const bool nines = rng() % 4 == 0;
    for (int i = 0; i < count; ++i) digits += nines && i > 0 ? '9' : static_cast<char>('0' + rng() % 10);
    const int exponent = static_cast<int>(rng() % 51) - 25;
    std::string text = rng() % 2 ? "-" : "";
    return text + digits + "e" + std::to_string(exponent);
}

// Any normal long double between 2^-3000 and 2^3000, both signs.
long double RandomBinaryValue(std::mt19937_64& rng) {
    const long double significand = 1 + static_cast<long double>(rng() >> 1) / std::ldexp(1.0L, 63);
    const int exponent = static_cast<int>(rng() % 6001) - 3000;
    return (rng() % 2 ? -1 : 1) * std::ldexp(significand, exponent);
}

TEST(NumberTextProperty, KeepsItsFormAndReadsBackToTheSameText) {
    std::mt19937_64 rng(15);
    for (int i = 0; i < 6000; ++i) {
        const long double x = i % 2 ? ParseNumber(RandomDecimalText(rng)) : RandomBinaryValue(rng);
        const char* separator = i % 3 == 0 ? "," : ".";
        const std::string text = NumberText(x, separator);
        EXPECT_EQ(testing::NumberTextFormFault(text, separator), "")
            << "text=" << text << " value=" << std::setprecision(21) << x;

        const long double back = ParseNumber(text, separator);
        EXPECT_LE(std::fabs(back - x), kRelativeError * std::fabs(x))
            << "text=" << text << " value=" << std::setprecision(21) << x;
        EXPECT_EQ(NumberText(back, separator), text) << "value=" << std::setprecision(21) << x;
        if (HasFailure()) return;  // the first failing value says enough
    }
}

// The one place where reading back changes the text: fifteen digits of the
// smallest normal long double round down, below the normal range, where
// every value is written 0.
TEST(NumberTextProperty, ReadingBackStopsAtTheBottomOfTheNormalRange) {
    const std::string text = NumberText(LDBL_MIN);
    EXPECT_EQ(text, "3.36210314311209E-4932");
    EXPECT_LT(ParseNumber(text), LDBL_MIN);
    EXPECT_EQ(NumberText(ParseNumber(text)), "0");
    EXPECT_EQ(NumberText(ParseNumber(NumberText(std::nextafter(LDBL_MIN, 1.0L)))), "0");
    EXPECT_EQ(NumberText(ParseNumber("3.36210314311210E-4932")), "3.3621031431121E-4932");
}

}  // namespace
}  // namespace vorlent
