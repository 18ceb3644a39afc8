/*
 * Checks the block of 21 text lines that reports the statistics of paired data, and the regression
 * line at its end. Texts pass through CheckPairedLines first, then ComputePairStatistics converts
 * them and computes and rounds the figures. Faults that the pair check lets through, such as
 * malformed numbers or a column without spread, surface as exceptions. Tests read single lines by
 * position: 0 to 5 for x, 7 to 12 for y, 14 to 17 for the joint figures and 20 for the equation.
 */
#include "analysis/pair_statistics.h"

#include <gtest/gtest.h>

#include "analysis/errors.h"
#include "analysis/pair_check.h"

namespace vorlent {
namespace {

using Lines = std::vector<std::string>;

// Runs the check and the computation in sequence. A failed check is only recorded and the
// computation still runs, so exceptions thrown by it reach the caller. Empty names select the
// default labels.
Lines Pairs(const char* text, int index, std::string_view name1 = "", std::string_view name2 = "") {
    const PairCheck check = CheckPairedLines(SplitDataLines(text));
    EXPECT_TRUE(check.Passed()) << text;
    return ComputePairStatistics(check.xTexts, check.yTexts, index, name1, name2);
}

// The means are 6 and 5.8, the squared deviations sum to 40 and 26.8, and the products of
// deviations to 28.
const char* const kWorked = "2,3\n4,5\n6,4\n8,9\n10,8";

TEST(ComputePairStatistics, WorkedExampleAtTwoDecimals) {
    // The variances divide by n - 1 (40 / 4 = 10), but the covariance divides by n (28 / 5 = 5.6).
    // The correlation, 28 / sqrt(40 * 26.8), and the equation get one decimal more than the other
    // figures.
    EXPECT_EQ(Pairs(kWorked, 2), (Lines{"x：データⅠ",
                                        "　総計値：30",
                                        "　平均値：6",
                                        "　　変動：40",
                                        "　　分散：10",
                                        "標準偏差：3.16",
                                        "------------------------",
                                        "y：データⅡ",
                                        "　総計値：29",
                                        "　平均値：5.8",
                                        "　　変動：26.8",
                                        "　　分散：6.7",
                                        "標準偏差：2.59",
                                        "------------------------",
                                        "　標本数：5",
                                        "　共変動：28",
                                        "　共分散：5.6",
                                        "相関係数：0.855",
                                        "",
                                        "　★最小二乗法★　",
                                        " y= 0.7x + 1.6"}));
}

TEST(ComputePairStatistics, WorkedExampleAsWholeNumbers) {
    // Rounding is applied only on output: the intercept is 5.8 - 0.7 * 6 = 1.6, while the
    // displayed mean of 6 would give 1.8.
    EXPECT_EQ(Pairs(kWorked, 0), (Lines{"x：データⅠ",
                                        "　総計値：30",
                                        "　平均値：6",
                                        "　　変動：40",
                                        "　　分散：10",
                                        "標準偏差：3",
                                        "------------------------",
                                        "y：データⅡ",
                                        "　総計値：29",
                                        "　平均値：6",
                                        "　　変動：27",
                                        "　　分散：7",
                                        "標準偏差：3",
                                        "------------------------",
                                        "　標本数：5",
                                        "　共変動：28",
                                        "　共分散：6",
                                        "相関係数：0.9",
                                        "",
                                        "　★最小二乗法★　",
                                        " y= 0.7x + 1.6"}));
}

TEST(ComputePairStatistics, NamesAreUsedAsGiven) {
    const Lines lines = Pairs(kWorked, 2, "携帯電話の重さ（g）", "  ");
    EXPECT_EQ(lines[0], "x：携帯電話の重さ（g）");
    // Only an empty name is replaced by the default; a name of two blanks is kept.
    EXPECT_EQ(lines[7], "y：  ");
}

TEST(ComputePairStatistics, SmallExamples) {
    struct Case {
        const char* text;
        const char* coVariation;
        const char* covariance;
        const char* correlation;
        const char* equation;
    };
    // In the last two cases the products of deviations cancel out, so the slope is 0 and the line
    // is just the mean of y: 5 / 3, then 0.
    const Case cases[] = {
        {"1,1\n2,2", "0.5", "0.25", "1", " y= x "},
        {"1,1\n2,3\n3,1", "0", "0", "0", " y= + 1.667"},
        {"-1,1\n0,-2\n1,1", "0", "0", "0", " y= 0"},
    };
    for (const auto& c : cases) {
        const Lines lines = Pairs(c.text, 2);
        // The lines are read by index below, so a shorter result must stop the test here.
        ASSERT_EQ(lines.size(), 21u) << c.text;
        EXPECT_EQ(lines[15], std::string("　共変動：") + c.coVariation) << c.text;
        EXPECT_EQ(lines[16], std::string("　共分散：") + c.covariance) << c.text;
        EXPECT_EQ(lines[17], std::string("相関係数：") + c.correlation) << c.text;
        EXPECT_EQ(lines[20], c.equation) << c.text;
    }
}

// Negative sums, means and intercepts round half up: truncation toward zero
// would show the sum of y as -6, its mean as -1 and the line as " y= - 2".
TEST(ComputePairStatistics, NegativeFiguresRoundHalfUp) {
    const Lines lines = Pairs("1,-2.2\n2,-2.3\n3,-2.4", 0);
    EXPECT_EQ(lines[8], "　総計値：-7");
    EXPECT_EQ(lines[9], "　平均値：-2");
    // The slope is -0.2 / 2 = -0.1 and the intercept -2.3 + 0.1 * 2 = -2.1, both kept to one
    // decimal at index 0.
    EXPECT_EQ(lines[20], " y= -0.1x - 2.1");
}

TEST(ComputePairStatistics, ColumnOfEqualValuesIsAnInvalidOperation) {
    // Equal x values leave the slope with a zero divisor, and equal y values do the same to the
    // correlation. In the third text a mean taken as sum / n could leave tiny deviations, so the
    // case would slip past a plain test for zero.
    const char* texts[] = {"3,1\n3,2\n3,4", "1,5\n2,5\n3,5",
                           // 0.123 three times does not divide back exactly; its mean is 0.123 itself.
                           "0.123,1\n0.123,2\n0.123,3"};
    for (const char* text : texts) EXPECT_THROW(Pairs(text, 2), InvalidOperationError) << text;
}

// Outside what the check lets through: no pairs at all once read the first
// of an empty column.
TEST(ComputePairStatistics, FewerThanTwoPairsAreAnInvalidOperation) {
    EXPECT_THROW(ComputePairStatistics({}, {}, 2, "", ""), InvalidOperationError);
    // A single pair has no spread, and n - 1 is 0.
    EXPECT_THROW(ComputePairStatistics({"1"}, {"2"}, 2, "", ""), InvalidOperationError);
}

TEST(ComputePairStatistics, ConversionErrorNamesTheFirstRejectedText) {
    struct Case {
        const char* text;
        const char* rejected;
    };
    // Texts are converted pair by pair, x before y: in the last case "1.2.3" on the second line is
    // named before "--5" on the third, which converting the whole x column first would report
    // instead.
    const Case cases[] = {{"1,2\n-,3", "-"}, {",5\n5,", ""}, {"1,2\n3,1.2.3\n--5,1", "1.2.3"}};
    for (const auto& c : cases) {
        try {
            Pairs(c.text, 2);
            // Without this a call that throws nothing would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.text(), c.rejected) << c.text;
        }
    }
}

TEST(ComputePairStatistics, FigureBeyondTheRoundingRange) {
    // Both texts are valid numbers and neither column is constant, so this is not the error for
    // equal values; the x sum alone has 15 digits before any decimals.
    EXPECT_THROW(Pairs("100000000000000,1\n1,2", 5), InvalidOperationError);
}

TEST(FormatLineEquation, WritesTheLine) {
    struct Case {
        long double slope;
        long double intercept;
        const char* line;
    };
    // A slope of 1 is left out but -1 is written in full, and a slope of 0 drops the whole x term.
    // The sign of the intercept becomes the operator, and an intercept of 0 leaves the blank after
    // x in place.
    const Case cases[] = {
        {2, 1, " y= 2x + 1"},
        {1, 0, " y= x "},
        {1, 1, " y= x + 1"},
        {2, -1, " y= 2x - 1"},
        {-0.5L, 3, " y= -0.5x + 3"},
        {-1, 0, " y= -1x "},
        {0, 1.667L, " y= + 1.667"},
        {0, -2, " y= - 2"},
        {0, 0, " y= 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatLineEquation(c.slope, c.intercept), c.line) << c.line;
}

// With the population divisor only the variances, standard deviations and
// their labels change.
TEST(ComputePairStatistics, PopulationDivisor) {
    const PairCheck check = CheckPairedLines(SplitDataLines(kWorked));
    const Lines sample = ComputePairStatistics(check.xTexts, check.yTexts, 2, "", "");
    const Lines population =
        ComputePairStatistics(check.xTexts, check.yTexts, 2, "", "", ".", Divisor::kPopulation);
    // Starting from the sample result and replacing four lines also proves that the other 17 stay
    // equal. The variances become 40 / 5 = 8 and 26.8 / 5 = 5.36; the covariance divides by n
    // already and does not move.
    Lines expected = sample;
    expected[4] = "　母分散：8";
    expected[5] = "母標準偏差：2.83";
    expected[11] = "　母分散：5.36";
    expected[12] = "母標準偏差：2.32";
    EXPECT_EQ(population, expected);
}

}  // namespace
}  // namespace vorlent
