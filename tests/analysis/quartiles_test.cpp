#include "analysis/quartiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <vector>

#include "analysis/errors.h"
#include "analysis/value_summary.h"

namespace vorlent {
namespace {

std::vector<ValueCount> CountsOf(const std::vector<long double>& values) {
    std::vector<ValueCount> counts;
    for (long double v : values) counts.push_back({static_cast<Extended>(v), 1});
    return AscendingValueCounts(counts);
}

std::string Listed(const std::vector<long double>& values) {
    std::ostringstream out;
    for (long double v : values) out << v << ' ';
    return out.str();
}

struct QuartileCase {
    std::vector<long double> values;  // in any order
    long double q1, median, q3;
};

// Worked by hand from the textbook's rule. The ten scores
//   55 62 48 70 81 66 59 73 90 62
// sorted: 48 55 59 62 62 | 66 70 73 81 90; median (62 + 66) / 2 = 64;
// lower half 48 55 59 62 62 -> Q1 59; upper half 66 70 73 81 90 -> Q3 73.
const QuartileCase kTextbookCases[] = {
    {{55, 62, 48, 70, 81, 66, 59, 73, 90, 62}, 59, 64, 73},
    {{1, 2, 3, 4, 5, 6, 7}, 2, 4, 6},           // odd: the median is in neither half
    {{1, 2, 3, 4, 5, 6, 7, 8}, 2.5, 4.5, 6.5},  // even: QUARTILE.INC gives 2.75 and 6.25
    {{5}, 5, 5, 5},                             // one value
    {{8, 3}, 3, 5.5, 8},                        // two: the smaller and the larger
    {{9, 1, 2}, 1, 2, 9},                       // three: the outer values
    {{4, 4, 4, 4}, 4, 4, 4},                    // all equal
    {{10, 20, 20, 20, 30}, 15, 20, 25},         // ties across the halves
    {{-3, -1, 0, 2, 2.5}, -2, 0, 2.25},         // negative and fractional
};

TEST(TextbookQuartiles, HandWorkedExamples) {
    for (const QuartileCase& c : kTextbookCases) {
        const TextbookQuartiles q = QuartilesOf(CountsOf(c.values));
        const auto [lo, hi] = std::minmax_element(c.values.begin(), c.values.end());
        EXPECT_EQ(q.minimum, static_cast<Extended>(*lo)) << Listed(c.values);
        EXPECT_EQ(q.q1, static_cast<Extended>(c.q1)) << Listed(c.values);
        EXPECT_EQ(q.median, static_cast<Extended>(c.median)) << Listed(c.values);
        EXPECT_EQ(q.q3, static_cast<Extended>(c.q3)) << Listed(c.values);
        EXPECT_EQ(q.maximum, static_cast<Extended>(*hi)) << Listed(c.values);
    }
}

// Twice the median of the sorted scores [first, first + count), in integers.
std::int64_t TwiceMedian(const std::vector<int>& sorted, std::size_t first, std::size_t count) {
    const std::size_t middle = first + count / 2;
    return count % 2 == 1 ? 2 * std::int64_t{sorted[middle]}
                          : std::int64_t{sorted[middle - 1]} + sorted[middle];
}

// Against the rule written plainly over a fully sorted list of whole scores,
// where every figure is exact in integers (twice it, for the halves' means).
TEST(TextbookQuartiles, AgreeWithASortedListOnRandomScores) {
    std::mt19937 random(20261218);
    for (int run = 0; run < 500; ++run) {
        const std::size_t n = 1 + random() % 60;
        std::vector<int> scores(n);
        for (int& s : scores) s = static_cast<int>(random() % 31);  // small range: many ties
        std::vector<ValueCount> counts;
        for (int s : scores) counts.push_back({static_cast<Extended>(s), 1});
        const TextbookQuartiles q = QuartilesOf(AscendingValueCounts(counts));

        std::sort(scores.begin(), scores.end());
        const std::int64_t q1 = n == 1 ? 2 * scores[0] : TwiceMedian(scores, 0, n / 2);
        const std::int64_t q3 = n == 1 ? 2 * scores[0] : TwiceMedian(scores, (n + 1) / 2, n / 2);
        EXPECT_EQ(q.q1 * 2, static_cast<Extended>(q1)) << "run " << run;
        EXPECT_EQ(q.median * 2, static_cast<Extended>(TwiceMedian(scores, 0, n))) << "run " << run;
        EXPECT_EQ(q.q3 * 2, static_cast<Extended>(q3)) << "run " << run;
        EXPECT_LE(q.minimum, q.q1);
        EXPECT_LE(q.q1, q.median);
        EXPECT_LE(q.median, q.q3);
        EXPECT_LE(q.q3, q.maximum);
    }
}

TEST(TextbookQuartiles, MostFrequentValues) {
    const struct {
        std::vector<long double> values;
        std::vector<long double> modes;
    } cases[] = {
        {{1, 2, 2, 3, 3}, {2, 3}},  // several share the highest count: all of them
        {{3, 1, 2}, {}},            // every value once: none
        {{4, 4}, {4}},
        {{0.0L, -0.0L, 7}, {0}},  // 0 and -0 are one value
    };
    for (const auto& c : cases) {
        const std::vector<Extended> modes = MostFrequentValues(CountsOf(c.values));
        ASSERT_EQ(modes.size(), c.modes.size()) << Listed(c.values);
        for (std::size_t i = 0; i < modes.size(); ++i)
            EXPECT_EQ(modes[i], static_cast<Extended>(c.modes[i])) << Listed(c.values);
    }
}

TEST(ValueSummaryLines, EveryFigureRoundedAtThePrecision) {
    // 1, 2, 2, 4, 10 / 3: the mean 3.8666… and Q3's (4 + 3.333…) / 2 rounded.
    std::vector<ValueCount> counts = {{1, 1}, {2, 2}, {4, 1}, {ext::Div(10, 3), 1}};
    ColumnFigures figures;
    figures.count = 5;
    figures.mean = ext::Div(ext::Add(9, ext::Div(10, 3)), 5);
    const ValueSummaryLines summary =
        ComputeValueSummaryLines(figures, AscendingValueCounts(counts), 100, ".");
    EXPECT_FALSE(summary.error);
    const std::vector<std::string> expected = {
        "　　　標本数：5",    "　　　　平均：2.47", "　　　最小値：1", "第1四分位数：1.5",
        "　　　中央値：2",    "第3四分位数：3.67",  "　　　最大値：4", "　　　　範囲：3",
        "　四分位範囲：2.17", "　四分位偏差：1.08", "　　　最頻値：2",
    };
    EXPECT_EQ(summary.lines, expected);
}

TEST(ValueSummaryLines, AnOverflowEndsTheLinesWithItsError) {
    const Extended huge = ext::LargestFinite();
    std::vector<ValueCount> counts = {{ext::Mul(huge, 0.75L), 1}, {huge, 1}};
    ColumnFigures figures;
    figures.count = 2;
    const ValueSummaryLines summary =
        ComputeValueSummaryLines(figures, AscendingValueCounts(counts), 100, ".");
    ASSERT_TRUE(summary.error);
    EXPECT_THROW(std::rethrow_exception(summary.error), CommandError);
    EXPECT_EQ(summary.lines.size(), 2u);  // 標本数 and 平均; the median's sum overflows
}

}  // namespace
}  // namespace vorlent
