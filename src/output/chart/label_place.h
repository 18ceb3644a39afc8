#pragma once
// Where the least-squares line's label goes: a corner of the plot that
// neither a point nor the line takes, or above the plot.

#include <optional>
#include <span>

#include "analysis/extended.h"

namespace vorlent {

// In the order they are tried.
enum class LabelPlace { kTopLeft, kTopRight, kBottomRight, kBottomLeft, kAbovePlot };

// The visible ranges of the two axes.
struct ValueRanges {
    double xMin, xMax, yMin, yMax;
};

// Sizes as shares of the plot's width and height.
struct PlotShare {
    double width, height;
};

struct LineThrough {
    Extended slope, intercept;
};

// The first corner whose box of size `label` holds no point of `xy` (x, y
// interleaved) and is not crossed by `line`; a point counts when its marker,
// `reach` around its centre, touches the box. kAbovePlot when no corner is free.
LabelPlace ChooseLabelPlace(std::span<const double> xy, const ValueRanges& ranges, PlotShare label,
                            PlotShare reach, std::optional<LineThrough> line);

}  // namespace vorlent
