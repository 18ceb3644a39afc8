// The scatter chart for the page: the points, both axes with their ticks'
// labels, and the least-squares line, as the chart window draws them.

#include <cstdio>

#include "app/chart_view.h"
#include "module_calls.h"

namespace vorlent::web {
namespace {

// The ticks from the first at or above the lower end, one step apart, to the
// upper end, each labelled in the axis's printf format, as the window's axis
// shows them.
ChartAxisShown AxisShown(const AxisScale& axis) {
    ChartAxisShown shown{axis.min, axis.max, {}};
    for (int i = 0; i <= 1000; ++i) {
        const double value = axis.ticks.anchor + i * axis.ticks.step;
        if (value > axis.max + axis.ticks.step * 1e-9) break;
        char label[64];
        std::snprintf(label, sizeof label, axis.ticks.labelFormat.c_str(), value);
        shown.ticks.push_back({value, label});
    }
    return shown;
}

}  // namespace

ChartShown ShowChart(const ChartCall& call) {
    ChartViewRequest request{.text = call.text, .choices = {.precisionIndex = call.precision}};
    request.plot.width = call.width;
    request.plot.height = call.height;
    // The page's labels are wider apart across than the window's.
    request.plot.xSpacing = {50, 7};
    request.plot.ySpacing = {50, 0};
    const ChartView view = ComputeChartView(request);
    ChartShown shown;
    shown.checkFailed = view.CheckFailed();
    shown.error = view.error;
    if (view.Failed()) return shown;
    for (std::size_t i = 0; i < view.data.Size(); ++i) {
        shown.points.push_back(view.data.X(i));
        shown.points.push_back(view.data.Y(i));
    }
    shown.x = AxisShown(view.axes.x);
    shown.y = AxisShown(view.axes.y);
    if (view.line) {
        shown.label = view.line->label;
        if (view.line->fit) {
            shown.hasLine = true;
            shown.slope = static_cast<double>(view.line->fit->slope);
            shown.intercept = static_cast<double>(view.line->fit->intercept);
        }
    }
    return shown;
}

}  // namespace vorlent::web
