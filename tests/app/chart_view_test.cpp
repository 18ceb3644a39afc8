// The chart command from the pairs' text to what every front end draws:
// points, clamped bounds, the axes for a plot's size, the line and its label.

#include "app/chart_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlent {
namespace {

ChartView View(std::string text, ChartPlot plot = {}, bool line = true) {
    return ComputeChartView({std::move(text), {}, plot, line});
}

TEST(ChartView, PointsAxesAndLine) {
    const ChartView view = View("2,3\n4,5\n6,4\n8,9\n10,8\n");
    ASSERT_FALSE(view.Failed());
    EXPECT_EQ(view.data.Size(), 5u);
    ASSERT_TRUE(view.bounds);
    EXPECT_EQ(view.bounds->minX, 2);
    EXPECT_EQ(view.bounds->maxY, 9);
    EXPECT_EQ(view.axes.x.min, 1);
    EXPECT_EQ(view.axes.x.max, 11);
    EXPECT_EQ(view.axes.x.ticks.step, 1);
    EXPECT_EQ(view.axes.y.min, 2);
    EXPECT_EQ(view.axes.y.max, 10);
    EXPECT_EQ(view.axes.y.ticks.step, 1);
    ASSERT_TRUE(view.line);
    EXPECT_EQ(view.line->label, "y = 0.700x + 1.600　r = 0.855");

    // Asked without the line, it comes later from the same points.
    const ChartView bare = View("2,3\n4,5\n6,4\n8,9\n10,8\n", {}, false);
    EXPECT_FALSE(bare.line);
    EXPECT_EQ(ChartViewLine(bare.data).label, view.line->label);
}

// The same values get coarser ticks on a shorter axis, finer on a longer one.
TEST(ChartView, AxesFollowThePlotSize) {
    const std::string pairs = "73.4,21.5\n120,78\n";
    const ChartView wide = View(pairs, {450, 250, 5});
    EXPECT_EQ(wide.axes.x.min, 70);
    EXPECT_EQ(wide.axes.x.max, 130);
    EXPECT_EQ(wide.axes.x.ticks.step, 10);
    EXPECT_EQ(wide.axes.y.min, 20);
    EXPECT_EQ(wide.axes.y.max, 80);
    EXPECT_EQ(wide.axes.y.ticks.step, 10);

    const ChartView narrow = View(pairs, {120, 1000, 5});
    EXPECT_GT(narrow.axes.x.ticks.step, wide.axes.x.ticks.step);
    EXPECT_LT(narrow.axes.y.ticks.step, wide.axes.y.ticks.step);
    // Both ends of each axis are ticks.
    for (const AxisScale& axis : {narrow.axes.x, narrow.axes.y})
        EXPECT_DOUBLE_EQ(axis.min + axis.intervals * axis.ticks.step, axis.max);
}

// Values near the largest double are drawn at the bound, so nothing
// downstream computes an infinite position.
TEST(ChartView, BoundsClampedAsDrawn) {
    const std::string huge = "17" + std::string(307, '0');  // 1.7e308; the check takes no exponents
    const ChartView view = View("-" + huge + ",0\n" + huge + ",1\n0,-1\n");
    ASSERT_FALSE(view.Failed());
    ASSERT_TRUE(view.bounds);
    EXPECT_EQ(view.bounds->minX, -kFarthestChartValue);
    EXPECT_EQ(view.bounds->maxX, kFarthestChartValue);
    EXPECT_EQ(view.bounds->minY, -1);
    EXPECT_EQ(view.data.X(1), 1.7e308);  // the point itself keeps its value
    for (const AxisScale& axis : {view.axes.x, view.axes.y}) {
        EXPECT_TRUE(std::isfinite(axis.min) && std::isfinite(axis.max));
        EXPECT_LT(axis.min, axis.max);
    }
    EXPECT_EQ(DrawableChartValue(-3), -3);
    EXPECT_EQ(DrawableChartValue(INFINITY), kFarthestChartValue);
}

TEST(ChartView, CheckAndConversionFailuresDrawNothing) {
    const ChartView comma = View("1,2\n3\n");
    EXPECT_TRUE(comma.CheckFailed());
    EXPECT_EQ(comma.faultyLine, std::optional<std::size_t>(1));
    EXPECT_FALSE(comma.bounds);
    EXPECT_TRUE(comma.data.Empty());

    const ChartView text = View("1,2\n1-2,5-\n");
    EXPECT_FALSE(text.CheckFailed());
    EXPECT_EQ(text.error, "'1-2' は浮動小数点数ではありません");
    EXPECT_TRUE(text.data.Empty());
    EXPECT_FALSE(text.line);
}

// Without points, the unit square, its ticks as the plot allows.
TEST(ChartView, UnitSquareWithoutPoints) {
    const ChartAxes axes = ScaleChartAxes(std::nullopt, {445, 271, 5});
    for (const AxisScale& axis : {axes.x, axes.y}) {
        EXPECT_EQ(axis.min, 0);
        EXPECT_EQ(axis.max, 1);
        EXPECT_DOUBLE_EQ(axis.intervals * axis.ticks.step, 1);
    }
}

}  // namespace
}  // namespace vorlent
