// Number texts written from a decimal's digits must be NumberText's bytes
// for the nearest Extended, in every form it writes.

#include "analysis/decimal_number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "analysis/decimal_scale.h"
#include "analysis/number_text.h"

namespace vorlent {
namespace {

// The function returns the number of characters written, which sets the string's length, so no
// terminator is needed. Zero gives an empty string and stands for a number it does not write.
std::string Chars(std::uint64_t number, int fraction, bool negative, std::string_view separator) {
    char out[kDecimalNumberRoom];
    return std::string(out, DecimalNumberChars(out, number, fraction, negative, separator));
}

Extended ValueOf(std::uint64_t number, int fraction, bool negative) {
    // One division of two exact values rounds once, which is what makes the quotient the nearest
    // Extended; scaling step by step would round several times.
    const Extended v = static_cast<Extended>(number) / ExactPowerOfTen(fraction);
    return negative ? -v : v;
}

TEST(DecimalNumberText, Examples) {
    // Zeros at the end go, so 1250 / 10^2 is 12.5, and zero loses its sign. The exponent starts at
    // 1E15 and below 0.0001.
    const struct {
        std::uint64_t number;
        int fraction;
        bool negative;
        const char* text;
    } cases[] = {
        {1250, 2, false, "12.5"},
        {5, 3, false, "0.005"},
        {7, 0, true, "-7"},
        {0, 4, true, "0"},
        {12, 6, false, "1.2E-5"},
        {1, 4, false, "0.0001"},
        {99999, 9, false, "9.9999E-5"},
        {1000000000000000000ULL, 0, false, "1E18"},
        {999999999999999, 0, false, "999999999999999"},
        {1000000000000000, 0, false, "1E15"},
        {123, 20, false, "1.23E-18"},
        {1234567890123456, 3, false, ""},  // 16 significant digits
    };
    for (const auto& c : cases) EXPECT_EQ(Chars(c.number, c.fraction, c.negative, "."), c.text) << c.number;
    EXPECT_EQ(Chars(25, 1, false, ","), "2,5");
}

// Decimals of 1 to 15 significant digits, with zeros after them and any
// fraction the input's 19 digits allow, both signs and two separators.
TEST(DecimalNumberText, IsNumberTextOfTheNearestExtended) {
    std::mt19937_64 rng(15);
    for (int i = 0; i < 200000; ++i) {
        const int significant = 1 + static_cast<int>(rng() % 15);
        // The first digit is not 0, so the number really has the chosen length.
        std::uint64_t number = 1 + rng() % 9;
        for (int d = 1; d < significant; ++d) number = number * 10 + rng() % 10;
        // Digits and added zeros come to 19 at most, and any 19-digit number fits in 64 bits, so
        // the multiplications cannot overflow.
        const int zeros = static_cast<int>(rng() % static_cast<std::uint64_t>(20 - significant));
        for (int z = 0; z < zeros; ++z) number *= 10;
        const int fraction = static_cast<int>(rng() % 20);
        const bool negative = rng() % 4 == 0;
        const std::string_view separator = rng() % 8 == 0 ? "," : ".";
        ASSERT_EQ(Chars(number, fraction, negative, separator),
                  NumberText(ValueOf(number, fraction, negative), separator))
            << number << " / 10^" << fraction;
    }
}

TEST(DecimalNumberText, RoundedFiguresAreNumberTextOfTheirQuotient) {
    std::mt19937_64 rng(16);
    // The values beside 10^15 lie on either side of the switch to an exponent. INT64_MIN has a
    // magnitude that its own type cannot hold as a positive number.
    const std::int64_t edges[] = {
        0, 1, -1, 9, 10, -10, 99999, 999999999999999, 1000000000000000, INT64_MAX, INT64_MIN};
    for (std::int32_t factor = 1; factor <= 100000; factor *= 10) {
        // An ASSERT inside the lambda leaves only the lambda, so the loops go on and report
        // further failing values.
        auto check = [factor](std::int64_t n, std::string_view separator) {
            std::string text;
            AppendRoundedFigureText(text, n, factor, separator);
            ASSERT_EQ(text, NumberText(static_cast<Extended>(n) / static_cast<Extended>(factor), separator))
                << n << " / " << factor;
        };
        for (const std::int64_t n : edges) check(n, ".");
        for (int i = 0; i < 20000; ++i) {
            // Shifting by 0 to 63 bits spreads the values over all magnitudes; plain 64-bit draws
            // would nearly all be huge and miss the short texts.
            const auto n = static_cast<std::int64_t>(rng() >> (rng() % 64));
            check(rng() % 2 ? n : -n, rng() % 8 == 0 ? "," : ".");
        }
    }
}

}  // namespace
}  // namespace vorlent
