#pragma once
// Draws a 箱ひげ図 as textbooks draw it: horizontal boxes one under another
// on one value axis, whiskers to the ends, the median a line across the box,
// the mean a ＋, the outliers apart as small circles.

#include <QFont>
#include <QRectF>
#include <optional>

#include "app/box_plot_command.h"

class QPainter;

namespace vorlent {

// Where each part goes in `area`, for drawing and for finding the box under
// the pointer.
class BoxPlotLayout {
public:
    BoxPlotLayout(const BoxPlot& plot, const QRectF& area, const QFont& font);

    QRectF PlotArea() const { return plotArea_; }
    // The x of a value on the axis.
    double X(double value) const;
    // The band of box i, top to bottom.
    QRectF Band(std::size_t i) const;
    // The box whose band holds `point`.
    std::optional<std::size_t> BoxAt(const QPointF& point) const;

private:
    const BoxPlot& plot_;
    QRectF plotArea_;
    double bandHeight_ = 0;
};

void PaintBoxPlot(QPainter& painter, const BoxPlot& plot, const QRectF& area, const QFont& font);

// The five numbers and the mean of box i, for its tooltip: one "label：text" a line.
QString BoxToolTip(const BoxPlot& plot, std::size_t i);

}  // namespace vorlent
