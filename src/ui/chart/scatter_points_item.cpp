/*
 * Draws the chart's points as red circles, one for each device pixel position that holds a point,
 * and finds the point nearest to a position. ForEachPixelPosition does the thinning for both ways
 * of drawing: paint chooses DrawCircles for SVG and PDF engines and the stamped image from Layer
 * for the others. MappingFor turns the axis ranges into the scale that drawing and NearestPoint
 * share. Follow has to run before anything shows, because bounds_ starts empty and paint returns
 * on that.
 */
#include "ui/chart/scatter_points_item.h"

#include <QChart>
#include <QPaintEngine>
#include <QPainter>
#include <QValueAxis>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/chart_view.h"

namespace vorlent {
namespace {

// The side is rounded up to hold the whole circle, so a diameter of 7.5 gives an 8 by 8 image. The
// minimum of 1 keeps the image from being null.
QImage CircleImage(qreal diameter) {
    const int side = std::max(1, qCeil(diameter));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::red));
    painter.drawEllipse(QRectF(0, 0, diameter, diameter));
    return image;
}

// Source over destination, both premultiplied.
inline std::uint32_t Over(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t alpha = src >> 24;
    if (alpha == 255) return src;
    if (alpha == 0) return dst;
    const std::uint32_t keep = 255 - alpha;
    std::uint32_t out = 0;
    // Each channel becomes s + d * (255 - alpha) / 255, with 127 added to round to the nearest.
    // Half-covered red 0x80800000 over white 0xffffffff keeps 127 of the white and gives
    // 0xffff7f7f.
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xff;
        const std::uint32_t d = (dst >> shift) & 0xff;
        out |= std::min<std::uint32_t>(255, s + (d * keep + 127) / 255) << shift;
    }
    return out;
}

// Calls visit(index, column, row) once for each pixel position of the
// pixels-sized area (and a margin of `margin` pixels around it) that holds a
// point, with the first point there.
template <typename Visit>
void ForEachPixelPosition(const std::vector<double>& xy, double xMin, double xScale, double yMin,
                          double yScale, int width, int height, int margin, Visit visit) {
    const int columns = width + 2 * margin;
    const int rows = height + 2 * margin;
    // One flag per position, margin included: a width of 100 with a margin of 8 has 116 columns,
    // and column -8 lands at index 0 of its row.
    std::vector<std::uint8_t> taken(static_cast<std::size_t>(columns) * rows);
    const std::size_t n = xy.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const double px = (DrawableChartValue(xy[2 * i]) - xMin) * xScale;
        // Rows count downwards while values grow upwards, so yMin maps to py = height.
        const double py = height - (DrawableChartValue(xy[2 * i + 1]) - yMin) * yScale;
        // Written so that NaN and infinity fall out too.
        if (!(px >= -margin && px < width + margin && py >= -margin && py < height + margin)) continue;
        // A plain cast would truncate -0.5 to 0 and merge it with column 0; floor gives column -1.
        const int column = static_cast<int>(std::floor(px));
        const int row = static_cast<int>(std::floor(py));
        std::uint8_t& cell = taken[static_cast<std::size_t>(row + margin) * columns + (column + margin)];
        if (cell) continue;
        cell = 1;
        visit(i, column, row);
    }
}

}  // namespace

// The scales are pixels per axis unit, 0 when the range has no extent. Code that uses yScale flips
// y itself.
struct ScatterPointsItem::Mapping {
    double xMin, xScale, yMin, yScale;
};

ScatterPointsItem::ScatterPointsItem(QChart* chart, const QValueAxis* axisX, const QValueAxis* axisY,
                                     qreal markerSize)
    : QGraphicsItem(chart), chart_(chart), axisX_(axisX), axisY_(axisY), markerSize_(markerSize) {
    setFlag(QGraphicsItem::ItemClipsToShape, false);
    setAcceptedMouseButtons(Qt::NoButton);
}

// Only the pointer is kept. The layer is dropped here because paint compares plot area, scale and
// ranges but not the points. Null is accepted and draws nothing.
void ScatterPointsItem::SetData(const ChartData* data) {
    data_ = data;
    layerValid_ = false;
    update();
}

void ScatterPointsItem::Follow() {
    const QRectF plot = chart_->plotArea();
    if (plot != bounds_) {
        // The scene has to be told while boundingRect still returns the old rectangle, or its
        // index goes out of date.
        prepareGeometryChange();
        bounds_ = plot;
    }
    // Needed even when the plot area stands still: a range may have changed, which paint notices
    // through layerRanges_.
    update();
}

QRectF ScatterPointsItem::boundingRect() const { return bounds_; }

// With 800 pixels over a range of 0 to 100 the x scale is 8, so a value of 25 lies 200 pixels from
// the left. A span of zero gives scale 0 rather than a division by zero.
ScatterPointsItem::Mapping ScatterPointsItem::MappingFor(const QSizeF& pixels) const {
    const double xSpan = axisX_->max() - axisX_->min();
    const double ySpan = axisY_->max() - axisY_->min();
    return {axisX_->min(), xSpan > 0 ? pixels.width() / xSpan : 0, axisY_->min(),
            ySpan > 0 ? pixels.height() / ySpan : 0};
}

void ScatterPointsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!data_ || data_->Empty() || bounds_.width() < 1 || bounds_.height() < 1) return;
    painter->save();
    painter->setClipRect(bounds_, Qt::IntersectClip);
    // The drawing's own scale: the screen's pixel density, an export at
    // twice it, or the view's transform.
    const qreal scale =
        std::max<qreal>(1e-3, std::hypot(painter->deviceTransform().m11(), painter->deviceTransform().m12()));
    const QPaintEngine* engine = painter->paintEngine();
    if (engine && (engine->type() == QPaintEngine::SVG || engine->type() == QPaintEngine::Pdf)) {
        DrawCircles(painter, scale);
    } else {
        const QSize pixels((bounds_.size() * scale).toSize());
        const double ranges[4] = {axisX_->min(), axisX_->max(), axisY_->min(), axisY_->max()};
        // Only one layer is kept, so painting at another scale replaces it and the next paint at
        // the old scale stamps again.
        if (!layerValid_ || layerPlot_ != bounds_ || layerScale_ != scale ||
            !std::equal(ranges, ranges + 4, layerRanges_)) {
            layer_ = Layer(pixels, scale);
            layerPlot_ = bounds_;
            layerScale_ = scale;
            std::copy(ranges, ranges + 4, layerRanges_);
            layerValid_ = true;
        }
        painter->drawImage(bounds_, layer_);
    }
    painter->restore();
}

// Relies on paint having checked data_. The margin passed on is a whole stamp, so that a point
// just outside the image still shows the part of its circle that reaches in.
QImage ScatterPointsItem::Layer(const QSize& pixels, qreal scale) const {
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const QImage stamp = CircleImage(markerSize_ * scale);
    const int side = stamp.width();
    const int half = side / 2;
    const int width = layer.width(), height = layer.height();
    const Mapping m = MappingFor(layer.size());
    ForEachPixelPosition(data_->Coordinates(), m.xMin, m.xScale, m.yMin, m.yScale, width, height, side,
                         [&](std::size_t, int column, int row) {
                             // The loop bounds cut the stamp to the image, since rows are written
                             // through raw pointers. With a side of 8, column 2 gives left = -2,
                             // so sx starts at 2 and fills columns 0 to 5.
                             const int left = column - half, top = row - half;
                             for (int sy = std::max(0, -top); sy < side && top + sy < height; ++sy) {
                                 auto* dst = reinterpret_cast<std::uint32_t*>(layer.scanLine(top + sy));
                                 const auto* src =
                                     reinterpret_cast<const std::uint32_t*>(stamp.constScanLine(sy));
                                 for (int sx = std::max(0, -left); sx < side && left + sx < width; ++sx)
                                     dst[left + sx] = Over(src[sx], dst[left + sx]);
                             }
                         });
    return layer;
}

// Positions are thinned in device pixels, then divided by scale to return to item units: at scale
// 2, column 10 has its centre at 5.25. The lower limit paint puts on scale rules out a division by
// zero.
void ScatterPointsItem::DrawCircles(QPainter* painter, qreal scale) const {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(Qt::red));
    const QSize pixels((bounds_.size() * scale).toSize());
    const Mapping m = MappingFor(pixels);
    const qreal radius = markerSize_ / 2;
    const int margin = qCeil(markerSize_ * scale);
    ForEachPixelPosition(data_->Coordinates(), m.xMin, m.xScale, m.yMin, m.yScale, pixels.width(),
                         pixels.height(), margin, [&](std::size_t, int column, int row) {
                             const QPointF centre((column + 0.5) / scale, (row + 0.5) / scale);
                             painter->drawEllipse(bounds_.topLeft() + centre, radius, radius);
                         });
}

std::optional<std::size_t> ScatterPointsItem::NearestPoint(QPointF at, qreal radius) const {
    if (!data_ || bounds_.isEmpty()) return std::nullopt;
    const Mapping m = MappingFor(bounds_.size());
    const QPointF local = at - bounds_.topLeft();
    const std::vector<double>& xy = data_->Coordinates();
    std::optional<std::size_t> nearest;
    // Distances are compared squared. A radius of 5 gives a limit of 25, so a point 3 across and 4
    // down is accepted; of equally near points the last wins.
    double best = radius * radius;
    for (std::size_t i = 0; i < xy.size() / 2; ++i) {
        const double dx = (DrawableChartValue(xy[2 * i]) - m.xMin) * m.xScale - local.x();
        const double dy =
            bounds_.height() - (DrawableChartValue(xy[2 * i + 1]) - m.yMin) * m.yScale - local.y();
        const double d = dx * dx + dy * dy;
        if (d <= best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

}  // namespace vorlent
