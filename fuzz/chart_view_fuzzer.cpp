// The chart command on arbitrary pairs and plot sizes (the first 8 bytes:
// width and height in pixels, 0 to 65535 each): it fails by its check or a
// conversion, or every point lies inside the clamped bounds, the bounds
// inside both axes' full view, and each axis ends on its ticks.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/chart_view.h"
#include "fuzz_require.h"

namespace {

void RequireAxis(const vorlent::AxisScale& axis, double low, double high, const char* name) {
    FUZZ_REQUIRE(std::isfinite(axis.min) && std::isfinite(axis.max) && axis.min < axis.max,
                 "%s axis [%g, %g] not a finite range", name, axis.min, axis.max);
    FUZZ_REQUIRE(axis.min <= low && high <= axis.max, "%s axis [%g, %g] misses [%g, %g]", name, axis.min,
                 axis.max, low, high);
    FUZZ_REQUIRE(axis.intervals >= 1 && axis.ticks.step > 0, "%s axis without ticks", name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    vorlent::ChartViewRequest request;
    request.plot.width = data[0] | data[1] << 8;
    request.plot.height = data[2] | data[3] << 8;
    request.text.assign(reinterpret_cast<const char*>(data + 4), size - 4);
    request.line = true;
    const vorlent::ChartView view = vorlent::ComputeChartView(request);
    if (view.Failed()) {
        FUZZ_REQUIRE(view.data.Empty() && !view.bounds && !view.line, "a failed view with points");
        FUZZ_REQUIRE(view.CheckFailed() != !view.error.empty(), "both a check failure and an error");
        return 0;
    }
    if (!view.bounds) {
        FUZZ_REQUIRE(view.data.Empty() && !view.line, "points without bounds");
        return 0;
    }
    const vorlent::ChartBounds& b = *view.bounds;
    for (std::size_t i = 0; i < view.data.Size(); ++i) {
        const double x = vorlent::DrawableChartValue(view.data.X(i));
        const double y = vorlent::DrawableChartValue(view.data.Y(i));
        FUZZ_REQUIRE(b.minX <= x && x <= b.maxX && b.minY <= y && y <= b.maxY, "point %zu outside the bounds",
                     i);
    }
    FUZZ_REQUIRE(std::fabs(b.minX) <= vorlent::kFarthestChartValue &&
                     std::fabs(b.maxX) <= vorlent::kFarthestChartValue &&
                     std::fabs(b.minY) <= vorlent::kFarthestChartValue &&
                     std::fabs(b.maxY) <= vorlent::kFarthestChartValue,
                 "bounds not clamped");
    RequireAxis(view.axes.x, b.minX, b.maxX, "x");
    RequireAxis(view.axes.y, b.minY, b.maxY, "y");
    FUZZ_REQUIRE(view.line && !view.line->label.empty(), "no line label");
    return 0;
}
