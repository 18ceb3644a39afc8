// The integer keys against the comparisons they replace, on random input
// (fixed seed).

#include "analysis/sort_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iomanip>
#include <random>
#include <string>
#include <vector>

namespace vorlent {
namespace {

// Values of both signs over the whole range, with the cases a bit key can
// get wrong: both zeros, subnormals, infinities, neighbours and repeats.
// The software extended type has no subnormals: there they become zeros of
// their sign.
std::vector<long double> AwkwardValues(std::mt19937_64& rng, int n) {
    auto representable = [](long double v) {
        return VORLENT_EXTENDED_IS_LONG_DOUBLE || !(std::fabs(v) < LDBL_MIN) ? v : std::copysign(0.0L, v);
    };
    const long double fixed[] = {0.0L,
                                 -0.0L,
                                 LDBL_MIN,
                                 -LDBL_MIN,
                                 LDBL_TRUE_MIN,
                                 -LDBL_TRUE_MIN,
                                 LDBL_MAX,
                                 -LDBL_MAX,
                                 INFINITY,
                                 -INFINITY,
                                 1.0L,
                                 std::nextafter(1.0L, 2.0L),
                                 std::nextafter(1.0L, 0.0L),
                                 2.0L,
                                 -1.0L,
                                 -2.0L};
    std::vector<long double> values(std::begin(fixed), std::end(fixed));
    while (static_cast<int>(values.size()) < n) {
        const long double significand = 1 + static_cast<long double>(rng() >> 1) / std::ldexp(1.0L, 63);
        const int range = rng() % 3 == 0 ? 33000 : 20;
        const int exponent = static_cast<int>(rng() % range) - range / 2;
        long double v = std::ldexp(significand, exponent);
        if (rng() % 2) v = -v;
        if (rng() % 8 == 0) v = values[rng() % values.size()];
        values.push_back(representable(v));
    }
    for (long double& v : values) v = representable(v);
    return values;
}

TEST(SortDescendingByValue, OrdersAsTheComparisonOfValues) {
    std::mt19937_64 rng(7);
    for (const int n : {0, 1, 2, 17, 5000}) {
        std::vector<ValueCount> values;
        std::size_t count = 0;
        for (const long double v : AwkwardValues(rng, n)) values.push_back({v, ++count});
        if (n < 16) values.resize(static_cast<std::size_t>(n));

        std::vector<ValueCount> expected = values;
        std::sort(expected.begin(), expected.end(),
                  [](const ValueCount& a, const ValueCount& b) { return a.value > b.value; });
        SortDescendingByValue(values);
        ASSERT_EQ(values.size(), expected.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_TRUE(values[i].value == expected[i].value)
                << "n=" << n << " at " << i << ": " << std::setprecision(21) << values[i].value << " vs "
                << expected[i].value;

        // Nothing lost or repeated: every count, given once, is still there once.
        std::vector<std::size_t> counts;
        for (const ValueCount& v : values) counts.push_back(v.count);
        std::sort(counts.begin(), counts.end());
        for (std::size_t i = 0; i < counts.size(); ++i) ASSERT_EQ(counts[i], i + 1);
    }
}

TEST(ValueKey, PutsMinusZeroJustBelowZero) {
    EXPECT_LT(KeyOf(-0.0L), KeyOf(0.0L));
    EXPECT_LT(KeyOf(-ext::SmallestNormal()), KeyOf(-0.0L));
    EXPECT_LT(KeyOf(0.0L), KeyOf(ext::SmallestNormal()));
#if VORLENT_EXTENDED_IS_LONG_DOUBLE
    EXPECT_LT(KeyOf(-LDBL_TRUE_MIN), KeyOf(-0.0L));
    EXPECT_LT(KeyOf(0.0L), KeyOf(LDBL_TRUE_MIN));
#endif
}

// Texts made of what result lines hold: blanks, signs, separators, digits,
// "E" and the bytes of full-width brackets, short and long.
std::string RandomLine(std::mt19937_64& rng) {
    static const std::string kPieces[] = {" ", "-", ".", ",", "E", "0", "1", "5", "9", "（", "）"};
    std::string line;
    const int length = static_cast<int>(rng() % 30);
    for (int i = 0; i < length; ++i) line += kPieces[rng() % std::size(kPieces)];
    return line;
}

TEST(PrefixKey, OrdersAsTheBytesWhereverItDiffers) {
    std::mt19937_64 rng(11);
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i) lines.push_back(RandomLine(rng));
    // Long shared beginnings, so that many keys are equal.
    for (int i = 0; i < 300; ++i) lines.push_back("99.999999999999（" + RandomLine(rng));
    for (int i = 0; i < 20000; ++i) {
        const std::string& a = lines[rng() % lines.size()];
        const std::string& b = lines[rng() % lines.size()];
        const PrefixKey ka = PrefixKeyOf(a);
        const PrefixKey kb = PrefixKeyOf(b);
        if (ka == kb)
            ASSERT_EQ(a.substr(0, 16), b.substr(0, 16)) << "'" << a << "' '" << b << "'";
        else
            ASSERT_EQ(ka < kb, a < b) << "'" << a << "' '" << b << "'";
    }
}

}  // namespace
}  // namespace vorlent
