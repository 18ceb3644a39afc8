/*
 * Checks the text lines that ComputeDeviationResult appends to a list: one line per value with its
 * deviation value in brackets, then a rule line and six summary figures. Tests of plain output go
 * through a helper that starts from an empty list. Tests of errors, of earlier content or of the
 * population divisor own the list and call the function directly, so they can see what a throw
 * leaves behind. A second group checks CountDistinctValues, which pairs each distinct value with
 * its number of occurrences.
 */
#include "analysis/deviation.h"

#include <gtest/gtest.h>

#include "analysis/errors.h"
#include "analysis/value_counts.h"

namespace vorlent {
namespace {

// The list is local, so lines appended before a throw are lost with it; tests of partial output
// must pass their own list.
ResultList Deviation(const DataLines& lines, int index) {
    ResultList result;
    ComputeDeviationResult(lines, index, result);
    return result;
}

TEST(ComputeDeviationResult, WorkedExampleAtTwoDecimals) {
    // The squared differences from the mean 60 are 225, 0, 144, 484 and 625, together 1478.
    // Divided by n - 1 = 4 that is 369.5, whose root is 19.22. So 85 gives 50 + 10 * 25 / 19.22 =
    // 63.01.
    EXPECT_EQ(Deviation({"45", "60", "72", "38", "85"}, 2),
              (ResultList{"85（63.01）", "72（56.24）", "60（50）", "45（42.2）", "38（38.56）",
                          "------------------", "　　総計：300", "　標本数：5", "　　平均：60",
                          "　　変動：1478", "　　分散：369.5", "標準偏差：19.22"}));
}

TEST(ComputeDeviationResult, WorkedExampleAsWholeNumbers) {
    EXPECT_EQ(Deviation({"45", "60", "72", "38", "85"}, 0),
              (ResultList{"85（63）", "72（56）", "60（50）", "45（42）", "38（39）", "------------------",
                          "　　総計：300", "　標本数：5", "　　平均：60", "　　変動：1478", "　　分散：370",
                          "標準偏差：19"}));
}

TEST(ComputeDeviationResult, SmallExamples) {
    struct Case {
        const char* name;
        DataLines lines;
        // The number of decimals; trailing zeros are dropped, so 50.00 is expected as 50.
        int index;
        ResultList expected;
    };
    // Value lines stand in descending order of their padded texts, where a blank sorts below a
    // digit: "100", " 10", "  9". The total is not rounded (9.5 at no decimals), while the mean
    // 4.75 becomes 5. Deviation values use the unrounded standard deviation: for 2.5 and 10,
    // dividing by the shown 5.3 would give 42.92 instead of 42.93.
    const Case cases[] = {
        {"two equal values",
         {"5", "5"},
         2,
         {"5（50）", "5（50）", "------------------", "　　総計：10", "　標本数：2", "　　平均：5",
          "　　変動：0", "　　分散：0", "標準偏差：0"}},
        {"text order, not numeric",
         {"2.5", "10"},
         2,
         {"2.5（42.93）", " 10（57.07）", "------------------", "　　総計：12.5", "　標本数：2",
          "　　平均：6.25", "　　変動：28.13", "　　分散：28.13", "標準偏差：5.3"}},
        {"right-aligned field",
         {"10", "9", "100"},
         2,
         {"100（61.55）", " 10（44.32）", "  9（44.13）", "------------------", "　　総計：119",
          "　標本数：3", "　　平均：39.67", "　　変動：5460.67", "　　分散：2730.33", "標準偏差：52.25"}},
        {"exponent form widens the field",
         {"0.00001", "1", "2"},
         3,
         {"1E-5（40）", "   2（60）", "   1（50）", "------------------", "　　総計：3.00001", "　標本数：3",
          "　　平均：1", "　　変動：2", "　　分散：1", "標準偏差：1"}},
        {"values written as number texts",
         {"2.50", "007"},
         0,
         {"2.5（43）", "  7（57）", "------------------", "　　総計：9.5", "　標本数：2", "　　平均：5",
          "　　変動：10", "　　分散：10", "標準偏差：3"}},
        {"lone full stop is zero",
         {".", "2"},
         1,
         {"2（57.1）", "0（42.9）", "------------------", "　　総計：2", "　標本数：2", "　　平均：1",
          "　　変動：2", "　　分散：2", "標準偏差：1.4"}},
        {"billions complete as whole numbers",
         {"1000000000", "2000000000"},
         0,
         {"2000000000（57）", "1000000000（43）", "------------------", "　　総計：3000000000", "　標本数：2",
          "　　平均：1500000000", "　　変動：5E17", "　　分散：5E17", "標準偏差：707106781"}},
        // Seven 0.3 do not divide back to 0.3 in long double; their mean is 0.3 itself.
        {"equal values that do not divide back",
         {"0.3", "0.3", "0.3", "0.3", "0.3", "0.3", "0.3"},
         2,
         {"0.3（50）", "0.3（50）", "0.3（50）", "0.3（50）", "0.3（50）", "0.3（50）", "0.3（50）",
          "------------------", "　　総計：2.1", "　標本数：7", "　　平均：0.3", "　　変動：0", "　　分散：0",
          "標準偏差：0"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Deviation(c.lines, c.index), c.expected) << c.name;
}

TEST(ComputeDeviationResult, ConversionErrorAppendsNothing) {
    ResultList result;
    try {
        // The valid "1" comes before the bad text, so an empty list afterwards shows that no value
        // line is written until the texts have been converted.
        ComputeDeviationResult({"1", "1.2.3", "2"}, 2, result);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.text(), "1.2.3");
    }
    EXPECT_TRUE(result.empty());
}

// The variance 5E17 cannot be rounded at two decimals: the lines written
// before stay, summary lines 4 to 7 are missing.
TEST(ComputeDeviationResult, RoundingErrorKeepsTheLinesBeforeIt) {
    ResultList result;
    EXPECT_THROW(ComputeDeviationResult({"1000000000", "2000000000"}, 2, result), InvalidOperationError);
    // The mean's line is missing as well, so the rounding fails before that line is appended.
    EXPECT_EQ(result, (ResultList{"2000000000（57.07）", "1000000000（42.93）", "------------------",
                                  "　　総計：3000000000", "　標本数：2"}));
}

// Outside what the input check lets through: no values at all once read the
// first of an empty table.
TEST(ComputeDeviationResult, FewerThanTwoLinesAreAnInvalidOperation) {
    // One value makes the default divisor n - 1 zero, and an empty table has no mean. Both must
    // throw before the first append.
    for (const DataLines& lines : {DataLines{}, DataLines{"5"}}) {
        ResultList result;
        EXPECT_THROW(ComputeDeviationResult(lines, 2, result), InvalidOperationError) << lines.size();
        EXPECT_TRUE(result.empty());
    }
}

TEST(ComputeDeviationResult, AppendsAfterWhatTheListHolds) {
    ResultList result{"kept"};
    ComputeDeviationResult({"1", "3"}, 0, result);
    EXPECT_EQ(result.front(), "kept");
    // One line already held, two value lines, then the rule line and six figures.
    EXPECT_EQ(result.size(), 1u + 2 + 7);
}

TEST(ComputeDeviationResult, HugeValuesOverflow) {
    ResultList result;
    // 10^2470 itself fits the extended type, whose largest value is near 10^4932, but the square
    // of its distance from the mean does not. The error is therefore an overflow and not a failed
    // conversion.
    const std::string big = "1" + std::string(2470, '0');
    EXPECT_THROW(ComputeDeviationResult({big, "1"}, 2, result), OverflowError);
    EXPECT_TRUE(result.empty());
}

TEST(ComputeDeviationResult, NegativeDeviationValuesRoundHalfUp) {
    // From 27 values on a deviation value can be negative: 26 ones and one far value.
    DataLines lines(30, "1000");
    lines.push_back("0");
    const ResultList result = Deviation(lines, 0);
    // The padded "   0" sorts below "1000", which puts it last, at index 30. With n = 31 its
    // deviation value is 50 - 10 * 30 / sqrt(31) = -3.88, shown as -4.
    EXPECT_EQ(result[30], "   0（-4）");
}

// The population divisor n, as most Japanese school materials use it.
TEST(ComputeDeviationResult, PopulationDivisorWorkedExample) {
    ResultList result;
    // Here 1478 is divided by 5, giving 295.6 with root 17.19, so 85 moves up to 50 + 250 / 17.19
    // = 64.54. The last two labels change with the divisor.
    ComputeDeviationResult({"45", "60", "72", "38", "85"}, 2, result, ".", Divisor::kPopulation);
    EXPECT_EQ(result, (ResultList{"85（64.54）", "72（56.98）", "60（50）", "45（41.28）", "38（37.2）",
                                  "------------------", "　　総計：300", "　標本数：5", "　　平均：60",
                                  "　　変動：1478", "　母分散：295.6", "母標準偏差：17.19"}));
}

TEST(ComputeDeviationResult, PopulationDivisorTakesOneValue) {
    ResultList result;
    // With divisor 1 the variance is 0 instead of undefined, and a zero standard deviation must
    // give 50, not a division by zero.
    ComputeDeviationResult({"7"}, 2, result, ".", Divisor::kPopulation);
    EXPECT_EQ(result.front(), "7（50）");
    EXPECT_EQ(result.back(), "母標準偏差：0");
}

}  // namespace
}  // namespace vorlent

namespace vorlent {
namespace {

TEST(CountDistinctValues, CountsInOrderOfFirstOccurrence) {
    // -0.0 and 0 compare equal, so they share the third entry with count 2. The comparison below
    // accepts either sign for the entry's value.
    const std::vector<Extended> input = {2, 1, 2, -0.0L, 0, 0.1L, 2};
    const auto counts = CountDistinctValues(input);
    // Stops the test here on a wrong size, because the loop below indexes four entries.
    ASSERT_EQ(counts.size(), 4u);
    const Extended values[] = {2, 1, 0, 0.1L};
    const std::size_t times[] = {3, 1, 2, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(counts[i].value, values[i]) << i;
        EXPECT_EQ(counts[i].count, times[i]) << i;
    }
}

TEST(CountDistinctValues, ManyDistinctValuesGrowTheTable) {
    std::vector<Extended> values;
    for (int i = 0; i < 5000; ++i) values.push_back(i / 7.0L);
    // The second pass repeats the same divisions, so each value must be found again in the grown
    // table: a lost entry would show as a larger size or a count other than 2.
    for (int i = 0; i < 5000; ++i) values.push_back(i / 7.0L);
    const auto counts = CountDistinctValues(values);
    ASSERT_EQ(counts.size(), 5000u);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i].value, static_cast<long double>(i) / 7.0L);
        EXPECT_EQ(counts[i].count, 2u);
    }
}

}  // namespace
}  // namespace vorlent
