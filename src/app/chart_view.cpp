/*
 * Takes the paired lines' text to a drawable view in fixed steps: check and conversion, clamped
 * bounds, axes scaled over those bounds, then the line if asked for. A failure returns early with
 * only its messages, leaving data, bounds and line empty.
 */
#include "app/chart_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/errors.h"
#include "app/chart_command.h"
#include "app/messages/message_catalog.h"

namespace vorlent {
namespace {

AxisScale UnitAxis(double pixelLength, const TickSpacing& spacing) {
    AxisScale unit;
    unit.ticks = NiceTicks(0, 1, pixelLength, spacing);
    // Rounded, not truncated, because a step such as 0.2 has no exact double and the quotient
    // could fall just short of 5.
    unit.intervals = static_cast<int>(std::lround(1 / unit.ticks.step));
    return unit;
}

}  // namespace

std::optional<ChartBounds> DrawnBounds(const ChartData& data) {
    if (data.Empty()) return std::nullopt;
    ChartBounds b;
    // Both ends start from the first point, so the loop can begin at 1 and no artificial starting
    // value enters the range.
    b.minX = b.maxX = DrawableChartValue(data.X(0));
    b.minY = b.maxY = DrawableChartValue(data.Y(0));
    for (std::size_t i = 1; i < data.Size(); ++i) {
        const double x = DrawableChartValue(data.X(i)), y = DrawableChartValue(data.Y(i));
        b.minX = std::min(b.minX, x);
        b.maxX = std::max(b.maxX, x);
        b.minY = std::min(b.minY, y);
        b.maxY = std::max(b.maxY, y);
    }
    return b;
}

ChartAxes ScaleChartAxes(const std::optional<ChartBounds>& bounds, const ChartPlot& plot) {
    if (!bounds) return {UnitAxis(plot.width, plot.xSpacing), UnitAxis(plot.height, plot.ySpacing)};
    return {ScaleAxis(bounds->minX, bounds->maxX, plot.width, plot.markerSize, plot.xSpacing),
            ScaleAxis(bounds->minY, bounds->maxY, plot.height, plot.markerSize, plot.ySpacing)};
}

ChartView ComputeChartView(ChartViewRequest request) {
    ChartView view;
    try {
        ChartCommandResult run = RunChartCommand(request.text, request.choices);
        if (run.CheckFailed()) {
            view.checkMessages = std::move(run.checkMessages);
            view.faultyLine = run.faultyLine;
            return view;
        }
        view.data = std::move(run.data);
    } catch (const CommandError& error) {
        // Only command errors become text here; any other exception goes through to the caller.
        view.error = CommandErrorMessage(error);
        return view;
    }
    view.bounds = DrawnBounds(view.data);
    view.axes = ScaleChartAxes(view.bounds, request.plot);
    // Without points there is no line, even when one was requested.
    if (request.line && !view.data.Empty()) view.line = ComputeChartLine(view.data);
    return view;
}

ChartLine ChartViewLine(const ChartData& data) { return ComputeChartLine(data); }

}  // namespace vorlent
