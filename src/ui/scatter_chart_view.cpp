#include "scatter_chart_view.h"

#include <QApplication>
#include <QBrush>
#include <QChart>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRubberBand>
#include <QScatterSeries>
#include <QValueAxis>
#include <QtMath>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "axis_scale.h"
#include "fonts.h"

namespace vorlent {
namespace {

// A drag shorter than this, in pixels, is a click and neither zooms nor resets.
constexpr int kLeastDrag = 4;

// Before the chart is first laid out its plot area is unknown; this is what
// the axes, titles and margins take from the view, roughly.
constexpr qreal kFrameAroundPlotWidth = 100;
constexpr qreal kFrameAroundPlotHeight = 110;

// Labels of the vertical axis stand one above the other: only their height counts.
constexpr qreal kLeastVerticalTickSpacing = 40;
constexpr qreal kLeastHorizontalTickSpacing = 50;

// The chart places a point from differences of values in double, which
// overflow to infinity near the largest double; an infinite position brings
// the drawing down. So points are drawn no farther out than this, and the
// visible range never reaches beyond twice that.
constexpr double kFarthestPoint = DBL_MAX / 4;
constexpr double kFarthestRangeEnd = DBL_MAX / 2;
// Zooming stops where a range would be narrower than this share of the full
// view, or of its own magnitude: beyond that, double no longer tells the
// points apart, nor the range's ends.
constexpr double kDeepestZoom = 1e-9;
constexpr double kLeastRelativeRange = 1e-12;

double Drawable(double value) { return std::clamp(value, -kFarthestPoint, kFarthestPoint); }

bool RangeAllowed(double min, double max, double fullSpan) {
    const double span = max - min;
    return std::fabs(min) <= kFarthestRangeEnd && std::fabs(max) <= kFarthestRangeEnd &&
           span >= fullSpan * kDeepestZoom &&
           span >= std::max(std::fabs(min), std::fabs(max)) * kLeastRelativeRange;
}

// One marker, drawn once: the series stamps this image at every point. It is
// drawn at the screen's pixel density so that it stays sharp there.
QImage CircleImage(qreal diameter, const QColor& colour) {
    const qreal density = qApp->devicePixelRatio();
    const int side = qCeil(diameter * density);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0, 0, diameter * density, diameter * density));
    return image;
}

void StyleAxis(QValueAxis* axis) {
    const QFont font = PixelFont(kMsPMincho, 12);
    axis->setLabelsFont(font);
    axis->setTitleFont(font);
    axis->setLabelsBrush(QBrush(Qt::black));
    axis->setTitleBrush(QBrush(Qt::black));
    axis->setLinePenColor(Qt::darkGray);  // the theme's pale line is lost on the window colour
}

// The part of an axis' range between two shares of its length.
std::pair<double, double> SubRange(const QValueAxis* axis, qreal from, qreal to) {
    const double span = axis->max() - axis->min();
    return {axis->min() + from * span, axis->min() + to * span};
}

}  // namespace

ScatterChartView::ScatterChartView(QWidget* parent)
    // Given the chart at once: a chart set later would only release the
    // default one, not delete it.
    : QChartView(new QChart, parent),
      series_(new QScatterSeries),
      axisX_(new QValueAxis),
      axisY_(new QValueAxis),
      rubberBand_(new QRubberBand(QRubberBand::Rectangle, viewport())) {
    setObjectName(QStringLiteral("scatterChart"));
    setRenderHint(QPainter::Antialiasing);

    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(QStringLiteral("散布図"));
    chart->setTitleFont(PixelFont(kMsMincho, 13));
    chart->setTitleBrush(QBrush(Qt::blue));
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);
    // Flat, on the window's own colour, with the plot area left unfilled.
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->setFont(PixelFont(kMsPMincho, 12));
    chart->legend()->setLabelColor(Qt::black);
    chart->legend()->hide();

    series_->setObjectName(QStringLiteral("points"));
    series_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series_->setMarkerSize(kMarkerSize);
    series_->setColor(Qt::red);
    series_->setBorderColor(Qt::red);
    series_->setPointLabelsVisible(false);
    // Drawn as one image per point by the series itself. The default markers
    // are a scene item each, and recolouring them costs time that grows with
    // the square of the number of points.
    series_->setLightMarker(CircleImage(kMarkerSize, Qt::red));
    series_->setPointsVisible(false);
    chart->addSeries(series_);

    StyleAxis(axisX_);
    StyleAxis(axisY_);
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    series_->attachAxis(axisX_);
    series_->attachAxis(axisY_);
    // The series' drawing item picks up the marker settings only once it
    // holds a point, and then builds every marker it has again: the first
    // large set of points would be built twice. One point, given and taken
    // away, lets it pick them up cheaply.
    series_->append(0, 0);
    series_->clear();
    // Every marker is an item of the scene and every new range moves them
    // all; keeping a spatial index of them costs far more than it saves.
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);

    // Zoom and scroll move the range: the ticks follow it.
    connect(axisX_, &QValueAxis::rangeChanged, this, [this] {
        if (zoomed_) UpdateTicks(axisX_);
    });
    connect(axisY_, &QValueAxis::rangeChanged, this, [this] {
        if (zoomed_) UpdateTicks(axisY_);
    });
    // Queued: the ranges change the axis labels and with them the layout
    // that is being settled when the plot area moves.
    connect(chart, &QChart::plotAreaChanged, this, &ScatterChartView::FollowPlotArea, Qt::QueuedConnection);

    ApplyFullView();
}

void ScatterChartView::SetPoints(const std::vector<ChartPoint>& points) {
    QList<QPointF> list;
    list.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& p : points) list.append(QPointF(Drawable(p.x), Drawable(p.y)));

    hasPoints_ = !points.empty();
    if (hasPoints_) {
        const auto [minX, maxX] =
            std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x; });
        const auto [minY, maxY] =
            std::minmax_element(points.begin(), points.end(), [](auto& a, auto& b) { return a.y < b.y; });
        minX_ = Drawable(minX->x);
        maxX_ = Drawable(maxX->x);
        minY_ = Drawable(minY->y);
        maxY_ = Drawable(maxY->y);
    }
    // Hidden, the chart's items skip the repaint bookkeeping that each new
    // marker would otherwise cost in proportion to the markers already there.
    chart()->hide();
    series_->replace(list);
    chart()->show();
    ShowFullView();
}

void ScatterChartView::SetAxisTitles(const QString& x, const QString& y) {
    axisX_->setTitleText(x);
    axisY_->setTitleText(y);
}

void ScatterChartView::ShowFullView() {
    zoomed_ = false;
    ApplyFullView();
}

QList<QPointF> ScatterChartView::Points() const { return series_->points(); }
QString ScatterChartView::XAxisTitle() const { return axisX_->titleText(); }
QString ScatterChartView::YAxisTitle() const { return axisY_->titleText(); }

void ScatterChartView::ApplyFullView() {
    if (!hasPoints_) {
        // Nothing to show yet: a plain unit square.
        axisX_->setRange(0, 1);
        axisY_->setRange(0, 1);
        UpdateTicks(axisX_);
        UpdateTicks(axisY_);
        fullSpan_ = QSizeF(1, 1);
        return;
    }
    // Both ends are ticks, so evenly spaced fixed ticks fall on round values
    // and the last one is not lost to the rounding of repeated additions.
    const auto apply = [](QValueAxis* axis, const AxisScale& s) {
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setTickCount(s.intervals + 1);
        axis->setLabelFormat(QString::fromStdString(s.ticks.labelFormat));
        axis->setRange(s.min, s.max);
    };
    const QSizeF plot = PlotSize();
    const AxisScale x = ScaleAxis(minX_, maxX_, plot.width(), kMarkerSize, Spacing(axisX_));
    const AxisScale y = ScaleAxis(minY_, maxY_, plot.height(), kMarkerSize, Spacing(axisY_));
    apply(axisX_, x);
    apply(axisY_, y);
    fullSpan_ = QSizeF(x.max - x.min, y.max - y.min);
}

void ScatterChartView::FollowPlotArea() {
    if (zoomed_) {
        UpdateTicks(axisX_);
        UpdateTicks(axisY_);
    } else {
        ApplyFullView();
    }
}

void ScatterChartView::UpdateTicks(QValueAxis* axis) {
    const qreal pixelLength = axis == axisX_ ? PlotSize().width() : PlotSize().height();
    const AxisTicks ticks = NiceTicks(axis->min(), axis->max(), pixelLength, Spacing(axis));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(ticks.anchor);
    axis->setTickInterval(ticks.step);
    axis->setLabelFormat(QString::fromStdString(ticks.labelFormat));
}

TickSpacing ScatterChartView::Spacing(const QValueAxis* axis) const {
    if (axis != axisX_) return {kLeastVerticalTickSpacing, 0};
    const QFontMetricsF metrics(axis->labelsFont());
    return {kLeastHorizontalTickSpacing, metrics.horizontalAdvance(QStringLiteral("0123456789")) / 10};
}

QSizeF ScatterChartView::PlotSize() const {
    const QRectF plot = chart()->plotArea();
    if (plot.width() > 1 && plot.height() > 1) return plot.size();
    return QSizeF(std::max<qreal>(1, width() - kFrameAroundPlotWidth),
                  std::max<qreal>(1, height() - kFrameAroundPlotHeight));
}

void ScatterChartView::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (event->button() == Qt::LeftButton) {
        drag_ = Drag::Zoom;
        dragOrigin_ = pos.toPoint();
        rubberBand_->setGeometry(QRect(dragOrigin_, QSize()));
        rubberBand_->show();
    } else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        drag_ = Drag::Scroll;
        lastScrollPos_ = pos;
        viewport()->setCursor(Qt::ClosedHandCursor);
    } else {
        QChartView::mousePressEvent(event);
        return;
    }
    event->accept();
}

void ScatterChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (drag_ == Drag::Zoom) {
        rubberBand_->setGeometry(QRect(dragOrigin_, pos.toPoint()).normalized());
    } else if (drag_ == Drag::Scroll) {
        const QPointF delta = pos - lastScrollPos_;
        lastScrollPos_ = pos;
        const QRectF plot = chart()->plotArea();
        const qreal dx = -delta.x() / plot.width() * (axisX_->max() - axisX_->min());
        const qreal dy = delta.y() / plot.height() * (axisY_->max() - axisY_->min());
        if (!delta.isNull() && RangeAllowed(axisX_->min() + dx, axisX_->max() + dx, fullSpan_.width()) &&
            RangeAllowed(axisY_->min() + dy, axisY_->max() + dy, fullSpan_.height())) {
            zoomed_ = true;
            // The points follow the mouse: the visible range moves against it
            // (screen y grows downward, the y axis upward).
            chart()->scroll(-delta.x(), delta.y());
        }
    } else {
        QChartView::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void ScatterChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (drag_ == Drag::Zoom && event->button() == Qt::LeftButton) {
        drag_ = Drag::None;
        rubberBand_->hide();
        FinishZoomDrag(event->position().toPoint());
    } else if (drag_ == Drag::Scroll &&
               (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)) {
        drag_ = Drag::None;
        viewport()->unsetCursor();
    } else {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    event->accept();
}

void ScatterChartView::FinishZoomDrag(QPoint end) {
    const QPoint travel = end - dragOrigin_;
    if (travel.x() < 0 && travel.y() < 0) {
        if (std::max(-travel.x(), -travel.y()) >= kLeastDrag) ShowFullView();
        return;
    }
    const QRectF plot = chart()->plotArea();
    const QRectF rect = QRectF(QRect(dragOrigin_, end).normalized()) & plot;
    if (rect.width() < kLeastDrag || rect.height() < kLeastDrag) return;
    const auto [xMin, xMax] = SubRange(axisX_, (rect.left() - plot.left()) / plot.width(),
                                       (rect.right() - plot.left()) / plot.width());
    const auto [yMin, yMax] = SubRange(axisY_, (plot.bottom() - rect.bottom()) / plot.height(),
                                       (plot.bottom() - rect.top()) / plot.height());
    if (!RangeAllowed(xMin, xMax, fullSpan_.width()) || !RangeAllowed(yMin, yMax, fullSpan_.height())) return;
    zoomed_ = true;
    chart()->zoomIn(rect);
}

void ScatterChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        ShowFullView();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

}  // namespace vorlent
