/*
 * Sorts values into half-open classes and checks the counts, shares, labels and cumulative
 * figures, then checks how a range is chosen when none is given. Values outside the range go to
 * below or above instead of a class, and the last class is closed so that the end value has a
 * place. The last two tests chain both functions: the range DefaultFrequencyRange derives from
 * some values goes into ComputeFrequencyTable with the same values, which must leave nothing
 * outside.
 */
#include "analysis/frequency_table.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "analysis/decimal_scale.h"

namespace vorlent {
namespace {

// Flattens the class counts into one vector, so a single comparison checks the number of classes
// as well as each count.
std::vector<std::size_t> Counts(const FrequencyTable& table) {
    std::vector<std::size_t> counts;
    for (const FrequencyClass& c : table.classes) counts.push_back(c.count);
    return counts;
}

TEST(ComputeFrequencyTable, DefaultClassesHoldFullMarksInTheLast) {
    const std::vector<Extended> scores = {0, 9.99L, 10, 55, 89.5L, 90, 100, 100, -1, 100.5L};
    const FrequencyTable table = ComputeFrequencyTable(scores);
    EXPECT_EQ(Counts(table), (std::vector<std::size_t>{2, 1, 0, 0, 0, 1, 0, 0, 1, 3}));
    EXPECT_EQ(table.below, 1u);
    EXPECT_EQ(table.above, 1u);
    EXPECT_EQ(table.total, 10u);
    // The share divides by all 10 values, including the two outside the range: 3 / 10, not 3 / 8.
    EXPECT_EQ(table.classes[9].share, 0.3L);
    EXPECT_EQ(FrequencyClassLabel(table.classes[0]), "0以上10未満");
    EXPECT_EQ(FrequencyClassLabel(table.classes[9]), "90以上100以下");
}

TEST(ComputeFrequencyTable, WidthAndStartAdjustable) {
    // Bounds from k * width: 0.3 belongs to [0.3, 0.4) though 0.3 / 0.1 < 3.
    const FrequencyTable tenths = ComputeFrequencyTable(std::vector<Extended>{0.3L, 0.29L, 0.5L},
                                                        {.start = 0, .width = 0.1L, .end = 0.5L});
    // 0.29 falls in class 2, 0.3 on the lower bound of class 3, and 0.5 is the end, which the
    // closed last class takes.
    EXPECT_EQ(Counts(tenths), (std::vector<std::size_t>{0, 0, 1, 1, 1}));

    // A width that does not divide the range: the last class is cut at the end.
    const FrequencyTable cut =
        ComputeFrequencyTable(std::vector<Extended>{40, 64, 65, 100}, {.start = 40, .width = 25, .end = 100});
    // The classes are [40, 65), [65, 90) and [90, 100]; the size is asserted first because
    // classes[2] is read below.
    ASSERT_EQ(cut.classes.size(), 3u);
    EXPECT_EQ(Counts(cut), (std::vector<std::size_t>{2, 1, 1}));
    EXPECT_EQ(FrequencyClassLabel(cut.classes[2]), "90以上100以下");
    EXPECT_EQ(cut.classes[0].share, 0.5L);
}

TEST(ComputeFrequencyTable, NoValuesGiveEmptyClassesAndBadRangesAreRefused) {
    const FrequencyTable empty = ComputeFrequencyTable(std::vector<Extended>{});
    EXPECT_EQ(empty.classes.size(), 10u);
    // With no values the share is 0, where a plain 0 / 0 would give NaN.
    EXPECT_EQ(empty.classes[0].share, 0.0L);
    EXPECT_THROW(ComputeFrequencyTable({}, {.width = 0}), std::invalid_argument);
    EXPECT_THROW(ComputeFrequencyTable({}, {.start = 100, .end = 100}), std::invalid_argument);
    // This width is positive and the range is not empty, but 0 to 100 would need 100000 classes.
    EXPECT_THROW(ComputeFrequencyTable({}, {.width = 0.001L}), std::invalid_argument);
}

TEST(ComputeFrequencyTable, MidpointsAndCumulativeFigures) {
    const FrequencyTable table = ComputeFrequencyTable(std::vector<Extended>{5, 15, 15, 95, 100});
    EXPECT_EQ(table.classes[0].midpoint, 5.0L);
    EXPECT_EQ(table.classes[9].midpoint, 95.0L);
    // Cumulative figures include their own class: 1 value in the first plus 2 in the second is 3,
    // and 3 / 5 is 0.6.
    EXPECT_EQ(table.classes[1].cumulativeCount, 3u);
    EXPECT_EQ(table.classes[1].cumulativeShare, 0.6L);
    EXPECT_EQ(table.classes[9].cumulativeCount, 5u);
    EXPECT_EQ(table.classes[9].cumulativeShare, 1.0L);
}

TEST(DefaultFrequencyRange, ScoresOutOf100OrARoundWidthFromTheValues) {
    struct Case {
        const char* name;
        std::vector<Extended> values;
        Extended start, width, end;
    };
    // Values within 0 to 100 keep the full 0 to 100 range even when the lowest is 45. Otherwise
    // the bounds are multiples of the width around the values: 278 to 434 gives 260 to 440 in 9
    // classes of 20. Two equal values have no spread, yet still get 5 classes of 1.
    const Case cases[] = {
        {"scores out of 100", {45, 60, 100}, 0, 10, 100},
        {"no values", {}, 0, 10, 100},
        {"totals of five subjects", {278, 324, 434, 352}, 260, 20, 440},
        {"below zero", {-3.5L, 2}, -3.5L, 0.5L, 2},
        {"over 100, ends on a bound", {0, 150}, 0, 10, 150},
        {"one value over 100", {120, 120}, 120, 1, 125},
        {"tenths", {-0.3L, 0.5L}, -0.3L, 0.1L, 0.5L},
        {"millions", {-2e6L, 9e6L}, -2e6L, 1e6L, 9e6L},
        {"ten-thousandths", {-0.00012L, 0.0001L}, -0.00012L, 0.00002L, 0.0001L},
    };
    for (const Case& c : cases) {
        const FrequencyRange range = DefaultFrequencyRange(c.values);
        EXPECT_NEAR(static_cast<double>(range.start), static_cast<double>(c.start), 1e-12) << c.name;
        EXPECT_NEAR(static_cast<double>(range.width), static_cast<double>(c.width), 1e-12) << c.name;
        EXPECT_NEAR(static_cast<double>(range.end), static_cast<double>(c.end), 1e-12) << c.name;
        const FrequencyTable table = ComputeFrequencyTable(c.values, range);
        // Feeding the range back proves that it holds its own values; 0 to 150 by 10 reaches the
        // limit of 15 classes exactly.
        EXPECT_EQ(table.below + table.above, 0u) << c.name;
        EXPECT_LE(table.classes.size(), 15u) << c.name;
    }
}

// The width is a rounded power of ten, and the bounds are rounded products:
// wherever they land, the lowest and the highest value stay in the classes.
TEST(DefaultFrequencyRange, HoldsTheLowestAndHighestValueAtEveryScale) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> mantissa(-9.999, 9.999);
    std::uniform_int_distribution<int> exponent(-12, 12);
    for (int i = 0; i < 20000; ++i) {
        const int e = exponent(random);
        const Extended a = static_cast<Extended>(mantissa(random)) * ScaleByPowerOfTen(1, e);
        // The second value is scaled down by up to two further powers of ten, so the pairs are
        // both of like size and lopsided.
        const Extended b = static_cast<Extended>(mantissa(random)) * ScaleByPowerOfTen(1, e - (i % 3));
        const std::vector<Extended> values{a, b};
        const FrequencyTable table = ComputeFrequencyTable(values, DefaultFrequencyRange(values));
        ASSERT_EQ(table.below + table.above, 0u) << static_cast<double>(a) << " " << static_cast<double>(b);
        ASSERT_LE(table.classes.size(), 15u) << static_cast<double>(a) << " " << static_cast<double>(b);
    }
}

}  // namespace
}  // namespace vorlent
