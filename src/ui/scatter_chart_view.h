#pragma once
// The scatter chart of the paired values: one series of small red circles on a
// bottom x axis and a left y axis, scaled to round ticks with room for whole
// circles. The mouse zooms (left-drag a rectangle), scrolls (right- or
// middle-drag) and returns to the full view (a left-drag toward the top left,
// or a double-click).

#include <QChartView>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "axis_scale.h"
#include "chart_points.h"

class QRubberBand;
class QScatterSeries;
class QValueAxis;

namespace vorlent {

class ScatterChartView : public QChartView {
    Q_OBJECT

public:
    explicit ScatterChartView(QWidget* parent = nullptr);

    // Replaces every point with the given ones in one step and shows the
    // full view of them. Values beyond +-4.4e307 are drawn at that bound.
    void SetPoints(const std::vector<ChartPoint>& points);
    // The titles of the horizontal (x) and the vertical (y) axis.
    void SetAxisTitles(const QString& x, const QString& y);
    // The ranges that hold every point, as after SetPoints.
    void ShowFullView();

    QList<QPointF> Points() const;
    QString XAxisTitle() const;
    QString YAxisTitle() const;
    QScatterSeries* PointSeries() const { return series_; }
    QValueAxis* AxisX() const { return axisX_; }
    QValueAxis* AxisY() const { return axisY_; }
    // True after the user zoomed or scrolled, until the full view returns.
    bool IsZoomed() const { return zoomed_; }

    static constexpr qreal kMarkerSize = 5;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Zoom, Scroll };

    void ApplyFullView();
    void FollowPlotArea();
    void UpdateTicks(QValueAxis* axis);
    TickSpacing Spacing(const QValueAxis* axis) const;
    QSizeF PlotSize() const;
    void FinishZoomDrag(QPoint end);

    QScatterSeries* series_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    QRubberBand* rubberBand_;

    bool hasPoints_ = false;
    double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    bool zoomed_ = false;
    QSizeF fullSpan_{1, 1};  // the ranges' widths in the full view

    Drag drag_ = Drag::None;
    QPoint dragOrigin_;
    QPointF lastScrollPos_;
};

}  // namespace vorlent
