#pragma once
// Every point of the scatter chart as one scene item: a red circle stamped
// once per pixel position that holds a point, from a flat array of
// coordinates, clipped to the plot area. On screen the circles are stamped
// into an image that is kept until the plot area, its ranges or the points
// change; for SVG and PDF they are drawn as circles.

#include <QGraphicsItem>
#include <QImage>
#include <QRectF>
#include <cstddef>
#include <optional>
#include <vector>

class QChart;
class QValueAxis;

namespace vorlent {

class ChartData;

class ScatterPointsItem : public QGraphicsItem {
public:
    // Drawn in chart's plot area on the ranges of the two axes; points come
    // from data, which must outlive the item or be replaced by SetData.
    ScatterPointsItem(QChart* chart, const QValueAxis* axisX, const QValueAxis* axisY, qreal markerSize);

    // Call when the points change (or the data is replaced).
    void SetData(const ChartData* data);
    // Call when the plot area or a range changes.
    void Follow();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The index of the point drawn nearest to the plot-area position `at`,
    // within `radius` pixels.
    std::optional<std::size_t> NearestPoint(QPointF at, qreal radius) const;

private:
    struct Mapping;
    Mapping MappingFor(const QSizeF& pixels) const;
    QImage Layer(const QSize& pixels, qreal scale) const;
    void DrawCircles(QPainter* painter, qreal scale) const;

    QChart* chart_;
    const QValueAxis* axisX_;
    const QValueAxis* axisY_;
    qreal markerSize_;
    const ChartData* data_ = nullptr;
    QRectF bounds_;

    // The image last stamped and what it was stamped for.
    mutable QImage layer_;
    mutable QRectF layerPlot_;
    mutable qreal layerScale_ = 0;
    mutable double layerRanges_[4] = {};
    mutable bool layerValid_ = false;
};

}  // namespace vorlent
