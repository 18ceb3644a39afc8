// NumberText on random values (fixed seed): its written form, its closeness to
// the value, and that the text reads back to a value with the same text.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <string>

#include "analysis/decimal_scale.h"
#include "analysis/number_text.h"
#include "analysis/parse_number.h"
#include "number_text_form.h"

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

// The number text as it was first written, digits by std::to_string, kept to
// check the faster writing against: the same steps of rounding, then the
// digits and the form by string operations.
std::string ReferenceNumberText(long double x, std::string_view separator) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    const long double a = std::fabs(x);
    if (a < LDBL_MIN) return "0";

    int binaryExponent = 0;
    std::frexp(a, &binaryExponent);
    int e = DecimalExponentEstimate(binaryExponent - 1) + 1;
    auto scale = [a](int k) { return static_cast<long double>(ScaleByPowerOfTen(a, k)); };
    long double scaled = scale(18 - e);
    while (scaled >= 1e18L) scaled = scale(18 - ++e);
    while (scaled < 1e17L) scaled = scale(18 - --e);
    auto eighteen = static_cast<std::uint64_t>(std::llrint(scaled));
    if (eighteen == 1000000000000000000ULL) {
        eighteen = 100000000000000000ULL;
        ++e;
    }
    std::uint64_t fifteen = eighteen / 1000 + (eighteen % 1000 >= 500 ? 1 : 0);
    if (fifteen == 1000000000000000ULL) {
        fifteen = 100000000000000ULL;
        ++e;
    }
    std::string digits = std::to_string(fifteen);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int k = static_cast<int>(digits.size());

    std::string text = x < 0 ? "-" : "";
    if (e > 15 || e < -3) {
        text += digits[0];
        if (k > 1) text += std::string(separator) + digits.substr(1);
        return text + "E" + std::to_string(e - 1);
    }
    if (e >= 1) {
        if (k <= e) return text + digits + std::string(static_cast<std::size_t>(e - k), '0');
        return text + digits.substr(0, static_cast<std::size_t>(e)) + std::string(separator) +
               digits.substr(static_cast<std::size_t>(e));
    }
    return text + "0" + std::string(separator) + std::string(static_cast<std::size_t>(-e), '0') + digits;
}

TEST(NumberTextProperty, WritesWhatTheStringFormingReferenceWrites) {
    std::mt19937_64 rng(23);
    std::string appended = "x";
    std::string expectedAppended = "x";
    for (int i = 0; i < 200000; ++i) {
        long double x = 0;
        switch (i % 4) {
            case 0:
                x = static_cast<long double>(ParseNumber(RandomDecimalText(rng)));
                break;
            case 1:
                x = RandomBinaryValue(rng);
                break;
            // Everyday magnitudes, where most figures lie.
            case 2:
                x = static_cast<long double>(rng() % 100000000000ULL) / 1e9L;
                break;
            default:
                x = static_cast<long double>(static_cast<std::int64_t>(rng() % 2000001) - 1000000) / 100;
                break;
        }
        const char* separator = i % 5 == 0 ? "," : i % 7 == 0 ? "·" : ".";
        const std::string expected = ReferenceNumberText(x, separator);
        ASSERT_EQ(NumberText(x, separator), expected) << "value=" << std::setprecision(21) << x;
        if (i % 1000 == 0) {
            AppendNumberText(appended, x, separator);
            expectedAppended += expected;
        }
    }
    EXPECT_EQ(appended, expectedAppended);
    for (const long double x :
         {0.0L, -0.0L, LDBL_MIN, -LDBL_MIN, LDBL_TRUE_MIN, LDBL_MAX, -LDBL_MAX,
          static_cast<long double>(INFINITY), -static_cast<long double>(INFINITY),
          static_cast<long double>(NAN), 1e15L, 999999999999999.5L, 0.0001L, 0.00009999999999999999L})
        EXPECT_EQ(NumberText(x), ReferenceNumberText(x, ".")) << "value=" << std::setprecision(21) << x;
}

TEST(NumberTextProperty, KeepsItsFormAndReadsBackToTheSameText) {
    std::mt19937_64 rng(15);
    for (int i = 0; i < 6000; ++i) {
        const long double x =
            i % 2 ? static_cast<long double>(ParseNumber(RandomDecimalText(rng))) : RandomBinaryValue(rng);
        const char* separator = i % 3 == 0 ? "," : ".";
        const std::string text = NumberText(x, separator);
        EXPECT_EQ(testing::NumberTextFormFault(text, separator), "")
            << "text=" << text << " value=" << std::setprecision(21) << x;

        const auto back = static_cast<long double>(ParseNumber(text, separator));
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
