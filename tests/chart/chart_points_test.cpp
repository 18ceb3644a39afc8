#include "output/chart/chart_points.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <string>

#include "analysis/data_lines.h"
#include "analysis/errors.h"

namespace vorlent {
namespace {

PairCheck Checked(const char* text) { return CheckPairedLines(SplitDataLines(text)); }

TEST(ChartPoints, WritingExampleGivesItsFivePairsInOrder) {
    const auto points = ChartPoints(Checked("120,34\n76,78\n90,23.45\n73.4,21.5\n83.3,30\n"));
    const std::vector<ChartPoint> expected = {{120, 34}, {76, 78}, {90, 23.45}, {73.4, 21.5}, {83.3, 30}};
    EXPECT_EQ(points, expected);
}

TEST(ChartPoints, LooseButValidTexts) {
    const auto points = ChartPoints(Checked(".,5\n-3,-4.5\n5.,-.5\n120,34\n120,34"));
    const std::vector<ChartPoint> expected = {{0, 5}, {-3, -4.5}, {5, -0.5}, {120, 34}, {120, 34}};
    EXPECT_EQ(points, expected);
}

TEST(ChartPoints, FirstFailingTextInLineOrderXBeforeY) {
    struct Case {
        const char* text;
        const char* failing;
    };
    const Case cases[] = {
        {"120,34\n5,\n76,78", ""}, {"120,34\n,5\n76,78", ""}, {"1,2\n1-2,5-", "1-2"},
        {"1,5-\n1-2,3", "5-"},     {"1,2\n3,4\n-,5", "-"},    {"1.2.3,4\n3,4", "1.2.3"},
    };
    for (const auto& c : cases) {
        try {
            ChartPoints(Checked(c.text));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.text(), c.failing) << c.text;
        }
    }
}

TEST(ChartPoints, ValueBeyondTheLargestDoubleOverflows) {
    const std::string huge = "1" + std::string(309, '0');  // 1e309: fine in long double, not in double
    EXPECT_THROW(ChartPoints(Checked(("1,2\n" + huge + ",5").c_str())), OverflowError);
    EXPECT_THROW(ChartPoints(Checked(("1,2\n5,-" + huge).c_str())), OverflowError);
    // A conversion error on an earlier line is met first.
    EXPECT_THROW(ChartPoints(Checked(("1,\n" + huge + ",5").c_str())), ConversionError);
    // ...and an overflowing x comes before a faulty y on the same line.
    EXPECT_THROW(ChartPoints(Checked(("1,2\n" + huge + ",-").c_str())), OverflowError);
}

TEST(ChartPoints, UsesTheGivenDecimalSeparator) {
    PairCheck check;
    check.xTexts = {"2.5", "1"};
    check.yTexts = {"3", "4"};
    EXPECT_EQ(ChartPoints(check, ".").front(), (ChartPoint{2.5, 3}));
    EXPECT_THROW(ChartPoints(check, ","), ConversionError);
}

TEST(NarrowToDouble, OverflowsOnlyWhenTheRoundedValueIsInfinite) {
    const long double max = DBL_MAX;
    // Half a unit in the last place of DBL_MAX: from there on rounding goes to infinity.
    const long double halfUlp = std::ldexp(1.0L, 1023 - 53);
    EXPECT_EQ(NarrowToDouble(max), DBL_MAX);
    EXPECT_EQ(NarrowToDouble(-max), -DBL_MAX);
    EXPECT_EQ(NarrowToDouble(max + halfUlp / 2), DBL_MAX);
    EXPECT_THROW(NarrowToDouble(max + halfUlp), OverflowError);
    EXPECT_THROW(NarrowToDouble(-2 * max), OverflowError);
    EXPECT_EQ(NarrowToDouble(1e-320L), 1e-320);  // below the normal range: denormal, no error
    EXPECT_EQ(NarrowToDouble(1e-400L), 0.0);
}

}  // namespace
}  // namespace vorlent
