/*
 * Checks how paired data typed as text becomes a fitted line and the label that states it. The
 * text goes through SplitDataLines and CheckPairedLines into ChartData, and ComputeChartLine turns
 * that into an optional fit and a label, which is filled in even when there is no fit. The label's
 * r is compared with the one ComputePairStatistics gives for the same input, so changing the
 * rounding of one without the other fails here. FixedDecimalsText and LabelEquation are also
 * tested directly.
 */
#include "output/chart/chart_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/data_lines.h"
#include "analysis/pair_statistics.h"

namespace vorlent {
namespace {

// The default index 2 gives labels with three decimals, since a label shows precisionIndex + 1 of
// them. The separator is the decimal one; the comma between x and y in the text stays the same
// whatever it is.
ChartData Pairs(const char* text, int precisionIndex = 2, std::string_view separator = ".") {
    return ChartData::FromCheck(CheckPairedLines(SplitDataLines(text)), separator, precisionIndex);
}

struct LabelCase {
    const char* pairs;
    int precisionIndex;
    const char* label;
};

// The figures of the result list, each written with the precision + 1
// decimals, trailing zeros kept.
TEST(ChartLine, LabelGivesTheLineAndRInTheFiguresOfTheResultList) {
    const std::vector<LabelCase> cases = {
        {"2,3\n4,5\n6,4\n8,9\n10,8", 2, "y = 0.700x + 1.600　r = 0.855"},
        {"120,34\n76,78\n90,23.45\n73.4,21.5\n83.3,30", 2, "y = -0.254x + 59.872　r = -0.205"},
        {"120,34\n76,78\n90,23.45\n73.4,21.5\n83.3,30", 0, "y = -0.3x + 59.9　r = -0.2"},
        {"1,3\n2,5\n3,7", 5, "y = 2.000000x + 1.000000　r = 1.000000"},
        {"1,-1\n2,-2\n3,-3", 2, "y = -1.000x　r = -1.000"},
        {"0,0\n1,1", 2, "y = 1.000x　r = 1.000"},
        // r = 0.79996…: "0.8" in the result list, four decimals on the chart.
        {"1,0\n2,1.51\n3,0.49\n4,5", 3, "y = 1.3980x - 1.7450　r = 0.8000"},
    };
    for (const LabelCase& c : cases) {
        const ChartData data = Pairs(c.pairs, c.precisionIndex);
        const ChartLine line = ComputeChartLine(data);
        EXPECT_TRUE(line.fit.has_value()) << c.pairs;
        EXPECT_EQ(line.label, c.label) << c.pairs;

        // The same figures as the two-variable command's lines, with the
        // decimals filled up.
        const auto check = CheckPairedLines(SplitDataLines(c.pairs));
        const auto lines = ComputePairStatistics(check.xTexts, check.yTexts, c.precisionIndex, "", "");
        // The r line is found by its position in the list, so a line added before it breaks this
        // index. The prefix is cut by its length in bytes.
        const std::string r = lines[17].substr(std::string("相関係数：").size());
        const std::string shownR = line.label.substr(line.label.find("r = ") + 4);
        // Counts the characters after the point: "0.8000" has 6, the point is at 1, and 6 - 1 - 1
        // = 4 matches index 3.
        EXPECT_EQ(shownR.size() - shownR.find('.') - 1, static_cast<std::size_t>(c.precisionIndex + 1))
            << shownR;
        // Compared as numbers, because the result list may write "0.8" where the label has
        // "0.8000".
        EXPECT_EQ(std::stold(shownR), std::stold(r)) << lines[17];
    }
}

TEST(ChartLine, FixedDecimalsText) {
    const struct {
        long double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.8L, 3, "0.800"},       {0.7999L, 4, "0.7999"},
        {-2, 1, "-2.0"},          {0.00001L, 6, "0.000010"},
        {-0.0L, 2, "0.00"},       {7, 0, "7"},
        {-59.872L, 3, "-59.872"}, {123456789.5L, 1, "123456789.5"},
    };
    // A negative zero must lose its sign, and zero decimals must leave no point behind, as in "7".
    for (const auto& c : cases) EXPECT_EQ(FixedDecimalsText(c.value, c.decimals), c.text) << c.text;
    EXPECT_EQ(FixedDecimalsText(0.8L, 3, ","), "0,800");
}

TEST(ChartLine, UnroundedFitIsTheLeastSquaresLine) {
    const ChartLine line = ComputeChartLine(Pairs("2,3\n4,5\n6,4\n8,9\n10,8"));
    ASSERT_TRUE(line.fit);
    // The means are x = 6 and y = 5.8; the products of the deviations sum to 28 and the squares of
    // x to 40, so the slope is 28 / 40 = 0.7 and the intercept 5.8 - 0.7 * 6 = 1.6.
    EXPECT_NEAR(static_cast<double>(line.fit->slope), 0.7, 1e-15);
    EXPECT_NEAR(static_cast<double>(line.fit->intercept), 1.6, 1e-15);
}

TEST(ChartLine, NoLineWhenEveryXIsEqualAndNoRWhenEveryYIs) {
    const ChartLine vertical = ComputeChartLine(Pairs("3,1\n3,5\n3,9"));
    EXPECT_FALSE(vertical.fit);
    EXPECT_EQ(vertical.label, "回帰直線なし（x がすべて同じ値）");
    // A single pair counts as all x being equal, so it has no line either.
    EXPECT_FALSE(ComputeChartLine(Pairs("3,1")).fit);

    const ChartLine level = ComputeChartLine(Pairs("1,4\n2,4\n3,4"));
    ASSERT_TRUE(level.fit);
    // A level line is a valid fit with slope 0, but r would divide by the zero spread of y, so it
    // stays empty.
    EXPECT_FALSE(level.fit->correlation);
    EXPECT_EQ(level.label, "y = 4.000　r なし");
}

// A slope of 1e22 cannot be rounded for showing.
TEST(ChartLine, FiguresBeyondRoundingGiveNoLineButALabel) {
    const ChartLine line = ComputeChartLine(Pairs("0,0\n0.0000000001,1000000000000"));
    EXPECT_FALSE(line.fit);
    EXPECT_EQ(line.label, "回帰直線なし（値が大きすぎます）");
}

TEST(ChartLine, FiguresUseTheTypedSeparator) {
    EXPECT_EQ(ComputeChartLine(Pairs("2,3\n4,5\n6,4\n8,9\n10,8", 2, ",")).label,
              "y = 0,700x + 1,600　r = 0,855");
}

TEST(ChartLine, LabelEquation) {
    const struct {
        long double slope, intercept;
        const char* text;
    } cases[] = {
        {0.7L, 1.6L, "y = 0.70x + 1.60"},
        {1, -2, "y = 1.00x - 2.00"},
        {0, 4, "y = 4.00"},
        {0, -2, "y = -2.00"},
        {2, 0, "y = 2.00x"},
        {0, 0, "y = 0.00"},
        {-1.5L, -0.25L, "y = -1.50x - 0.25"},
    };
    // A term that is zero is left out unless both are, which gives "y = 0.00". A negative
    // intercept after the x term turns the plus into a minus instead of keeping its own sign.
    for (const auto& c : cases) EXPECT_EQ(LabelEquation(c.slope, c.intercept, 2), c.text);
}

TEST(ChartData, KeepsTheTextsAsTypedBesideTheValues) {
    const ChartData data = Pairs("090,23.450\n-.5,5.");
    ASSERT_EQ(data.Size(), 2u);
    EXPECT_EQ(data.XText(0), "090");
    EXPECT_EQ(data.YText(0), "23.450");
    EXPECT_EQ(data.XText(1), "-.5");
    EXPECT_EQ(data.YText(1), "5.");
    // Coordinates run x, y, x, y in line order.
    EXPECT_EQ(data.Coordinates(), (std::vector<double>{90, 23.45, -0.5, 5}));
}

}  // namespace
}  // namespace vorlent
