// The software extended type against the x87 long double, bit for bit, on
// random operands over the whole exponent range: the five operations, the
// conversions the figures pass through, the reading of decimal texts and the
// 80-bit fields. The one difference is below the normal range, where the x87
// keeps subnormals and the software type has none.

#include <gtest/gtest.h>
#include <locale.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

#include "analysis/errors.h"
#include "analysis/extended_bits.h"
#include "analysis/parse_number.h"
#include "analysis/portable_extended.h"

#if VORLENT_LONG_DOUBLE_IS_X87

namespace vorlent {
namespace {

using Soft = PortableExtended;

constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint16_t kSignBit = 0x8000;

// A normal long double of either sign: its 64-bit significand random (one in
// eight cut short, for exact results and ties), its exponent over the whole
// range, near either end of it, or near 1.
long double RandomOperand(std::mt19937_64& rng) {
    std::uint64_t significand = rng() | (std::uint64_t{1} << 63);
    if (rng() % 8 == 0) significand &= ~((std::uint64_t{1} << (rng() % 63)) - 1);
    int exponent = 0;
    switch (rng() % 4) {
        case 0:
            exponent = static_cast<int>(rng() % 32766) - 16382;
            break;
        case 1:
            exponent = 16383 - static_cast<int>(rng() % 70);
            break;
        case 2:
            exponent = -16382 + static_cast<int>(rng() % 70);
            break;
        default:
            exponent = static_cast<int>(rng() % 129) - 64;
            break;
    }
    const long double v = std::ldexp(static_cast<long double>(significand), exponent - 63);
    return rng() % 2 ? -v : v;
}

// A second normal operand: half of the time close in exponent to the first
// (up to 70 apart), so that sums cancel or round off the smaller one, and
// quotients and products stay in range.
long double RandomPartner(std::mt19937_64& rng, long double a) {
    const long double b = RandomOperand(rng);
    if (rng() % 2) return b;
    int exponent = 0;
    const long double fraction = std::frexp(b, &exponent);
    std::frexp(a, &exponent);
    const long double near = std::ldexp(fraction, exponent + static_cast<int>(rng() % 141) - 70);
    return std::fabs(near) < LDBL_MIN || std::isinf(near) ? b : near;
}

// Whether the software result is the x87 result, where a subnormal x87
// result stands for a zero of either sign (Boost's underflow gives +0).
::testing::AssertionResult SameBits(long double hardware, const Soft& software) {
    ExtendedBits expected = LongDoubleBitsOf(hardware);
    if (std::isnan(hardware)) expected = {0xC000000000000000ULL, 0xFFFF};  // any NaN is the default NaN
    const ExtendedBits got = PortableBitsOf(software);
    if ((expected.signAndExponent & kExponentMask) == 0 && expected.significand != 0) {
        expected.significand = 0;
        expected.signAndExponent = got.signAndExponent & kSignBit;
    }
    if (got.significand == expected.significand && got.signAndExponent == expected.signAndExponent)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hex << "x87 " << expected.signAndExponent << ":" << expected.significand << ", software "
           << got.signAndExponent << ":" << got.significand;
}

TEST(ExtendedProperty, OperationsRoundAsTheX87) {
    std::mt19937_64 rng(26);
    for (int i = 0; i < 200000; ++i) {
        const long double a = RandomOperand(rng);
        const long double b = RandomPartner(rng, a);
        const Soft x = a;
        const Soft y = b;
        ASSERT_TRUE(SameBits(a, x)) << std::setprecision(21) << a;
        ASSERT_TRUE(SameBits(a + b, x + y)) << std::setprecision(21) << a << " + " << b;
        ASSERT_TRUE(SameBits(a - b, x - y)) << std::setprecision(21) << a << " - " << b;
        ASSERT_TRUE(SameBits(a * b, x * y)) << std::setprecision(21) << a << " * " << b;
        ASSERT_TRUE(SameBits(a / b, x / y)) << std::setprecision(21) << a << " / " << b;
        ASSERT_TRUE(SameBits(std::sqrt(std::fabs(a)), sqrt(fabs(x)))) << std::setprecision(21) << a;
    }
}

// What the figures pass through: to and from double (the chart, the
// spreadsheet), from whole numbers (the input), to the nearest whole number
// with ties to even (the rounding and the number texts).
TEST(ExtendedProperty, ConversionsRoundAsTheX87) {
    std::mt19937_64 rng(2026);
    for (int i = 0; i < 200000; ++i) {
        long double a = RandomOperand(rng);
        if (i % 2) a = std::ldexp(a, -std::ilogb(a) + static_cast<int>(rng() % 2200) - 1100);  // near doubles
        const Soft x = a;
        const double narrowed = static_cast<double>(a);
        const auto softNarrowed = static_cast<double>(x);
        ASSERT_TRUE(narrowed == softNarrowed || (std::isnan(narrowed) && std::isnan(softNarrowed)))
            << std::setprecision(21) << a << " -> " << narrowed << " / " << softNarrowed;
        ASSERT_EQ(std::signbit(narrowed), std::signbit(softNarrowed));

        const double d = std::bit_cast<double>(rng());
        if (!std::isnan(d)) {
            ASSERT_TRUE(SameBits(static_cast<long double>(d), Soft(d))) << d;
        }

        const std::uint64_t whole = rng() >> (rng() % 64);
        ASSERT_TRUE(SameBits(static_cast<long double>(whole), Soft(whole))) << whole;

        const long double near = std::ldexp(a, -std::ilogb(a) + static_cast<int>(rng() % 62));
        const long double tie = std::floor(near) + 0.5L;
        for (const long double v : {near, tie, -tie}) {
            ASSERT_EQ(PortableRoundToInt64(Soft(v)), std::llrint(v)) << std::setprecision(21) << v;
            ASSERT_TRUE(SameBits(std::floor(v), floor(Soft(v)))) << std::setprecision(21) << v;
            ASSERT_TRUE(SameBits(std::ceil(v), ceil(Soft(v)))) << std::setprecision(21) << v;
        }
    }
}

// A decimal text of 1 to 40 digits with a decimal exponent anywhere in the
// range and a little beyond it; a long run of 9s or 0s now and then, to reach
// the ties and the ends of the range.
std::string RandomDecimalText(std::mt19937_64& rng) {
    std::string text = rng() % 2 ? "-" : "";
    const int count = 1 + static_cast<int>(rng() % 40);
    const char run = rng() % 3 == 0 ? (rng() % 2 ? '9' : '0') : 0;
    for (int i = 0; i < count; ++i) text += run != 0 && i > 0 ? run : static_cast<char>('0' + rng() % 10);
    if (rng() % 2) text.insert(text.size() - static_cast<std::size_t>(rng() % count), ".");
    int exponent = 0;
    switch (rng() % 3) {
        case 0:
            exponent = static_cast<int>(rng() % 9900) - 4950;
            break;
        case 1:
            exponent = 4932 - static_cast<int>(rng() % 40);
            break;
        default:
            exponent = -4931 - static_cast<int>(rng() % 40);
            break;
    }
    return text + "e" + std::to_string(exponent);
}

// ParseNumber in this build (the x87 or the software type) against the C
// library's correctly rounded reading into the x87 type.
TEST(ExtendedProperty, DecimalTextsReadAsTheX87ReadsThem) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::mt19937_64 rng(4932);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomDecimalText(rng);
        const long double expected = strtold_l(text.c_str(), nullptr, cLocale);
        if (std::isinf(expected)) {
            EXPECT_THROW(ParseNumber(text), ConversionError) << text;
            continue;
        }
        const Extended got = ParseNumber(text);
#if VORLENT_EXTENDED_IS_LONG_DOUBLE
        ASSERT_EQ(std::memcmp(&expected, &got, 10), 0) << text;
#else
        ASSERT_TRUE(SameBits(expected, got)) << text;
#endif
        ++compared;
    }
    EXPECT_GT(compared, 15000);
}

// The decimal scaling works through binary128: the software binary128 must
// round its products and quotients by powers of ten as __float128 does.
TEST(ExtendedProperty, SoftwareBinary128RoundsAsFloat128) {
    using SoftWide = boost::multiprecision::number<
        boost::multiprecision::cpp_bin_float<113, boost::multiprecision::digit_base_2, void, std::int32_t,
                                             -16382, 16383>,
        boost::multiprecision::et_off>;
    // A __float128 as the sum of two long doubles, exactly (113 <= 64 + 64 bits).
    auto asSoft = [](__float128 q) {
        const auto high = static_cast<long double>(q);
        const auto low = static_cast<long double>(q - high);
        return SoftWide(high) + SoftWide(low);
    };
    std::mt19937_64 rng(128);
    for (int i = 0; i < 20000; ++i) {
        const long double a = std::ldexp(RandomOperand(rng), -std::ilogb(RandomOperand(rng)) / 2);
        if (std::isinf(a) || std::fabs(a) < LDBL_MIN) continue;
        __float128 power = 1;
        SoftWide softPower = 1;
        for (int k = static_cast<int>(rng() % 49); k > 0; --k) power *= 10, softPower *= 10;
        const __float128 product = static_cast<__float128>(a) * power;
        const __float128 quotient = static_cast<__float128>(a) / power;
        const SoftWide softProduct = SoftWide(a) * softPower;
        const SoftWide softQuotient = SoftWide(a) / softPower;
        if (!std::isinf(static_cast<long double>(product))) {
            ASSERT_TRUE(softProduct == asSoft(product)) << std::setprecision(21) << a;
            ASSERT_TRUE(SameBits(static_cast<long double>(product), static_cast<Soft>(softProduct)));
        }
        // The scaling never comes near the bottom of the range, where the
        // split into two long doubles would lose bits.
        if (std::fabs(static_cast<long double>(quotient)) >= std::ldexp(LDBL_MIN, 128)) {
            ASSERT_TRUE(softQuotient == asSoft(quotient)) << std::setprecision(21) << a;
            ASSERT_TRUE(SameBits(static_cast<long double>(quotient), static_cast<Soft>(softQuotient)));
        }
    }
}

// The fields read from the x87 memory and built from the software value's
// parts agree for zeros, normal values and infinities.
TEST(ExtendedProperty, FieldsAgreeWithTheX87Layout) {
    std::mt19937_64 rng(80);
    std::vector<long double> values = {0.0L,     -0.0L,     LDBL_MIN, -LDBL_MIN,
                                       LDBL_MAX, -LDBL_MAX, INFINITY, -INFINITY};
    for (int i = 0; i < 10000; ++i) values.push_back(RandomOperand(rng));
    for (const long double v : values) {
        const ExtendedBits x87 = LongDoubleBitsOf(v);
        const ExtendedBits soft = PortableBitsOf(Soft(v));
        ASSERT_EQ(soft.significand, x87.significand) << std::setprecision(21) << v;
        ASSERT_EQ(soft.signAndExponent, x87.signAndExponent) << std::setprecision(21) << v;
    }
    EXPECT_EQ(PortableBitsOf(Soft(NAN)).signAndExponent & kExponentMask, kExponentMask);
    EXPECT_EQ(PortableBitsOf(-Soft(0)).signAndExponent, kSignBit);
}

}  // namespace
}  // namespace vorlent

#endif
