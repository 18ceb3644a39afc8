#pragma once
// The scatter chart as every front end draws it: the pairs' points, the
// range they take once clamped for drawing, both axes' full view for a plot
// of a given size, and the least-squares line with its label.

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/command_choices.h"
#include "output/chart/axis_scale.h"
#include "output/chart/chart_data.h"
#include "output/chart/chart_line.h"
#include "output/chart/label_place.h"

namespace vorlent {

// A chart places a point from differences of values in double, which
// overflow to infinity near the largest double, and an infinite position
// brings the drawing down: values are drawn no farther out than this.
inline constexpr double kFarthestChartValue = DBL_MAX / 4;

// `value` clamped to ±kFarthestChartValue:  1e308 -> 4.49e307,  -3 -> -3.
inline double DrawableChartValue(double value) {
    return std::clamp(value, -kFarthestChartValue, kFarthestChartValue);
}

// The smallest and largest x and y of the points as drawn (each clamped).
struct ChartBounds {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// None when there are no points.
std::optional<ChartBounds> DrawnBounds(const ChartData& data);

// The plot the axes are scaled for: its size in pixels, the markers'
// diameter, and how far apart each axis' ticks must stand.
struct ChartPlot {
    double width = 445;  // the chart window's plot at its first size
    double height = 271;
    double markerSize = 5;
    TickSpacing xSpacing{50, 0};
    TickSpacing ySpacing{40, 0};
};

struct ChartAxes {
    AxisScale x, y;
};

// The full view: each axis from ScaleAxis over the bounds, so that both ends
// are ticks and a marker at the extreme values fits whole. Without points,
// the unit square with ticks from NiceTicks.
ChartAxes ScaleChartAxes(const std::optional<ChartBounds>& bounds, const ChartPlot& plot);

struct ChartViewRequest {
    std::string text;        // the paired lines, UTF-8
    CommandChoices choices;  // the decimal separator typed, the line's precision
    ChartPlot plot;
    bool line = true;  // the least-squares line too; a view without it gets it from ChartViewLine
};

struct ChartView {
    // The check's messages (the comma fault first); when there are any,
    // nothing was converted.
    std::vector<std::string> checkMessages;
    std::optional<std::size_t> faultyLine;  // the first line the check objects to, from 0
    // The message of the first pair that cannot be converted (its
    // ConversionError or OverflowError); empty when every pair was.
    std::string error;

    ChartData data;
    std::optional<ChartBounds> bounds;  // none without points
    ChartAxes axes;
    std::optional<ChartLine> line;  // when asked for

    bool CheckFailed() const { return !checkMessages.empty(); }
    bool Failed() const { return CheckFailed() || !error.empty(); }
};

// The chart command from the text to what is drawn; a failed check or
// conversion gives no points, and the caller's chart stays as it was.
//   "2,3\n4,5\n6,4\n8,9\n10,8\n" at 445 x 271 -> x [1, 11] step 1, y [2, 10] step 1,
//   line "y = 0.700x + 1.600　r = 0.855"
ChartView ComputeChartView(ChartViewRequest request);

// The least-squares line of a view made without it.
ChartLine ChartViewLine(const ChartData& data);

}  // namespace vorlent
