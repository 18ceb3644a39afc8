/*
 * Feeds small hand-worked value lists to ComputeBoxFigures and checks whiskers and outliers, with
 * outliers kept in the whiskers or set apart.
 */
#include "analysis/box_plot.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlent {
namespace {

// Lists may be unsorted and hold repeats; each value enters with count 1 and AscendingValueCounts
// puts them in order.
std::vector<ValueCount> Counts(std::initializer_list<long double> values) {
    std::vector<ValueCount> counts;
    for (long double v : values) counts.push_back({static_cast<Extended>(v), 1});
    return AscendingValueCounts(counts);
}

TEST(BoxFigures, WhiskersReachTheExtremesUnlessOutliersAreApart) {
    const std::vector<ValueCount> values = Counts({40, 10, 11, 12, 13, 14, 15, 15});
    // Sorted 10 11 12 13 | 14 15 15 40: Q1 11.5, Q3 15, fences 6.25 and 20.25.
    const BoxFigures together = ComputeBoxFigures(values, false);
    EXPECT_EQ(together.count, 8u);
    EXPECT_EQ(together.whiskerLow, 10);
    EXPECT_EQ(together.whiskerHigh, 40);
    EXPECT_TRUE(together.outliers.empty());

    const BoxFigures apart = ComputeBoxFigures(values, true);
    EXPECT_EQ(apart.quartiles.q1, 11.5L);
    EXPECT_EQ(apart.quartiles.q3, 15);
    EXPECT_EQ(apart.whiskerLow, 10);
    // The whisker stops at the largest value inside the fence, 15, and not at the fence itself,
    // 20.25.
    EXPECT_EQ(apart.whiskerHigh, 15);
    ASSERT_EQ(apart.outliers.size(), 1u);
    EXPECT_EQ(apart.outliers[0].value, 40);
}

TEST(BoxFigures, FencesAreOneAndAHalfBoxesBeyondTheBox) {
    // The quartiles are medians of the halves, without the middle value when the count is odd: 1 2
    // 3 4 30 gives Q1 1.5 and Q3 17, and 1.5 * 15.5 = 23.25 on either side. Counting the 3 in both
    // halves would make 30 an outlier.
    const struct {
        std::initializer_list<long double> values;
        long double low, high;  // where the whiskers end
        std::size_t outliers;
    } cases[] = {
        {{1, 2, 3, 4, 30}, 1, 30, 0},            // fences -21.75 and 40.25
        {{-50, 10, 11, 12, 14, 15}, 10, 15, 1},  // a low outlier
        {{5, 5, 5, 5, 5, 9}, 5, 5, 1},           // a box of no width: any other value is apart
        {{7}, 7, 7, 0},
    };
    for (const auto& c : cases) {
        const BoxFigures box = ComputeBoxFigures(Counts(c.values), true);
        EXPECT_EQ(box.whiskerLow, static_cast<Extended>(c.low)) << *c.values.begin();
        EXPECT_EQ(box.whiskerHigh, static_cast<Extended>(c.high)) << *c.values.begin();
        EXPECT_EQ(box.outliers.size(), c.outliers) << *c.values.begin();
    }
}

}  // namespace
}  // namespace vorlent
