#include "output/chart/label_place.h"

#include <algorithm>
#include <array>

namespace vorlent {
namespace {

constexpr int kCorners = 4;

// A corner's box in shares of the plot, y upward, widened by the marker's reach.
struct Box {
    double left, right, bottom, top;
    bool Holds(double x, double y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

std::array<Box, kCorners> CornerBoxes(PlotShare label, PlotShare reach) {
    const double w = label.width + reach.width, h = label.height + reach.height;
    const double l = -reach.width, r = 1 + reach.width, b = -reach.height, t = 1 + reach.height;
    return {{
        {l, w, 1 - h, t},  // top left
        {1 - w, r, 1 - h, t},
        {1 - w, r, b, h},
        {l, w, b, h},
    }};
}

bool Crosses(const Box& box, const ValueRanges& v, const LineThrough& line) {
    // The line's height, as a share of the plot, at a share of its width.
    const auto share = [&](double x) {
        const Extended value = line.slope * (v.xMin + x * (v.xMax - v.xMin)) + line.intercept;
        return static_cast<double>((value - v.yMin) / (v.yMax - v.yMin));
    };
    const double a = share(std::max(box.left, 0.0)), b = share(std::min(box.right, 1.0));
    return std::min(a, b) <= box.top && std::max(a, b) >= box.bottom;
}

}  // namespace

LabelPlace ChooseLabelPlace(std::span<const double> xy, const ValueRanges& ranges, PlotShare label,
                            PlotShare reach, std::optional<LineThrough> line) {
    const std::array<Box, kCorners> boxes = CornerBoxes(label, reach);
    std::array<bool, kCorners> taken{};
    int free = kCorners;
    for (int c = 0; c < kCorners; ++c)
        if (line && Crosses(boxes[c], ranges, *line)) {
            taken[c] = true;
            --free;
        }
    const double xScale = 1 / (ranges.xMax - ranges.xMin), yScale = 1 / (ranges.yMax - ranges.yMin);
    // The corners' boxes share their edges: two bands across, two up.
    const Box& topLeft = boxes[0];
    const Box& bottomRight = boxes[2];
    // Stops as soon as every corner is taken: with many points that is soon.
    for (std::size_t i = 0; i + 1 < xy.size() && free > 0; i += 2) {
        const double x = (xy[i] - ranges.xMin) * xScale, y = (xy[i + 1] - ranges.yMin) * yScale;
        const bool left = x >= topLeft.left && x <= topLeft.right;
        const bool right = x >= bottomRight.left && x <= bottomRight.right;
        if (!left && !right) continue;
        const bool top = y >= topLeft.bottom && y <= topLeft.top;
        const bool bottom = y >= bottomRight.bottom && y <= bottomRight.top;
        const bool in[kCorners] = {left && top, right && top, right && bottom, left && bottom};
        for (int c = 0; c < kCorners; ++c)
            if (in[c] && !taken[c]) {
                taken[c] = true;
                --free;
            }
    }
    for (int c = 0; c < kCorners; ++c)
        if (!taken[c]) return static_cast<LabelPlace>(c);
    return LabelPlace::kAbovePlot;
}

}  // namespace vorlent
