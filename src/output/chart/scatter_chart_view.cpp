/*
 * Shows a scatter chart with Qt Charts and lets the mouse zoom and scroll it. SetPoints keeps the
 * extent of the points, from which ApplyFullView sets ranges with fixed ticks at both ends. Once a
 * drag sets zoomed_, the axes hold the visible range and UpdateTicks fits dynamic ticks to it.
 * Tick spacing depends on pixel lengths, so a moved plot area runs whichever of the two applies.
 * The mouse handlers share drag_, which says whether a press began a zoom or a scroll until the
 * release ends it.
 */
#include "scatter_chart_view.h"

#include <QBrush>
#include <QChart>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QLegend>
#include <QMouseEvent>
#include <QPen>
#include <QRubberBand>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "axis_scale.h"

namespace vorlent {
namespace {

// A drag shorter than this, in pixels, is a click and neither zooms nor resets.
constexpr int kLeastDrag = 4;

// Before the chart is first laid out its plot area is unknown; this is what
// the axes, titles and margins take from the view, roughly.
constexpr qreal kFrameAroundPlotWidth = 100;
constexpr qreal kFrameAroundPlotHeight = 110;

// Sized in pixels rather than points, so the text does not grow or shrink with the screen's DPI.
QFont PixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// Labels of the vertical axis stand one above the other: only their height counts.
constexpr qreal kLeastVerticalTickSpacing = 40;
// Labels of the horizontal axis stand side by side, so Spacing gives a digit's width along with
// this minimum.
constexpr qreal kLeastHorizontalTickSpacing = 50;

void StyleAxis(QValueAxis* axis) {
    const QFont font = PixelFont(QStringLiteral("ＭＳ Ｐ明朝"), 12);
    axis->setLabelsFont(font);
    axis->setTitleFont(font);
    axis->setLabelsBrush(QBrush(Qt::black));
    axis->setTitleBrush(QBrush(Qt::black));
    axis->setLinePenColor(Qt::darkGray);  // the theme's pale line is lost on the window colour
}

}  // namespace

// The rubber band is a child of the viewport, so its geometry uses the same coordinates as the
// mouse events. The series and axes start without a parent; the chart takes ownership when they
// are added, and the view takes the chart in setChart.
ScatterChartView::ScatterChartView(QWidget* parent)
    : QChartView(parent),
      series_(new QScatterSeries),
      axisX_(new QValueAxis),
      axisY_(new QValueAxis),
      rubberBand_(new QRubberBand(QRubberBand::Rectangle, viewport())) {
    setObjectName(QStringLiteral("Chart1"));
    setRenderHint(QPainter::Antialiasing);

    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(QStringLiteral("散布図"));
    chart->setTitleFont(PixelFont(QStringLiteral("ＭＳ 明朝"), 13));
    chart->setTitleBrush(QBrush(Qt::blue));
    QLocale locale;
    // Keeps 12000 from being written with a thousands separator on the axes.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);
    // Flat, on the window's own colour, with the plot area left unfilled.
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->setFont(PixelFont(QStringLiteral("ＭＳ Ｐ明朝"), 12));
    chart->legend()->setLabelColor(Qt::black);
    chart->legend()->hide();

    series_->setObjectName(QStringLiteral("Series1"));
    series_->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series_->setMarkerSize(kMarkerSize);
    series_->setColor(Qt::red);
    series_->setBorderColor(Qt::red);
    series_->setPointLabelsVisible(false);
    chart->addSeries(series_);

    StyleAxis(axisX_);
    StyleAxis(axisY_);
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    // The series and both axes must already belong to the chart before they can be attached to
    // each other.
    series_->attachAxis(axisX_);
    series_->attachAxis(axisY_);
    setChart(chart);

    // Zoom and scroll move the range: the ticks follow it.
    connect(axisX_, &QValueAxis::rangeChanged, this, [this] {
        // In the full view ApplyFullView chooses the ticks itself; without this test its setRange
        // would come back here and replace the fixed ticks with dynamic ones.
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
    for (const ChartPoint& p : points) list.append(QPointF(p.x, p.y));

    hasPoints_ = !points.empty();
    // The extremes are dereferenced, so an empty list must skip this; the old extent then stays
    // but goes unread while hasPoints_ is false.
    if (hasPoints_) {
        const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                      [](auto& a, auto& b) { return a.x < b.x; });
        const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                      [](auto& a, auto& b) { return a.y < b.y; });
        minX_ = minX->x;
        maxX_ = maxX->x;
        minY_ = minY->y;
        maxY_ = maxY->y;
    }
    series_->replace(list);
    ShowFullView();
}

void ScatterChartView::SetAxisTitles(const QString& x, const QString& y) {
    axisX_->setTitleText(x);
    axisY_->setTitleText(y);
}

void ScatterChartView::ShowFullView() {
    // Cleared before the ranges are set, or the rangeChanged handlers would still treat the chart
    // as zoomed and override the fixed ticks.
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
        return;
    }
    // Both ends are ticks, so evenly spaced fixed ticks fall on round values
    // and the last one is not lost to the rounding of repeated additions.
    const auto apply = [](QValueAxis* axis, const AxisScale& s) {
        axis->setTickType(QValueAxis::TicksFixed);
        // The count includes both ends: 5 intervals need 6 ticks.
        axis->setTickCount(s.intervals + 1);
        axis->setLabelFormat(QString::fromStdString(s.ticks.labelFormat));
        axis->setRange(s.min, s.max);
    };
    // Measured once, before either axis changes. New labels can move the plot area, and
    // FollowPlotArea then scales again with the new size.
    const QSizeF plot = PlotSize();
    apply(axisX_, ScaleAxis(minX_, maxX_, plot.width(), kMarkerSize, Spacing(axisX_)));
    apply(axisY_, ScaleAxis(minY_, maxY_, plot.height(), kMarkerSize, Spacing(axisY_)));
}

void ScatterChartView::FollowPlotArea() {
    if (zoomed_) {
        UpdateTicks(axisX_);
        UpdateTicks(axisY_);
    } else {
        ApplyFullView();
    }
}

// Changes ticks and label format but not the range, so calling it from a rangeChanged handler does
// not set that handler off again.
void ScatterChartView::UpdateTicks(QValueAxis* axis) {
    const qreal pixelLength = axis == axisX_ ? PlotSize().width() : PlotSize().height();
    const AxisTicks ticks = NiceTicks(axis->min(), axis->max(), pixelLength, Spacing(axis));
    axis->setTickType(QValueAxis::TicksDynamic);
    // Dynamic ticks fall at whole steps from the anchor, not at the ends of the range: anchor 0
    // and step 5 over 3 to 12 give ticks at 5 and 10.
    axis->setTickAnchor(ticks.anchor);
    axis->setTickInterval(ticks.step);
    axis->setLabelFormat(QString::fromStdString(ticks.labelFormat));
}

TickSpacing ScatterChartView::Spacing(const QValueAxis* axis) const {
    if (axis != axisX_) return {kLeastVerticalTickSpacing, 0};
    const QFontMetricsF metrics(axis->labelsFont());
    // The average width of a digit: ten digits 70 pixels wide give 7.
    return {kLeastHorizontalTickSpacing, metrics.horizontalAdvance(QStringLiteral("0123456789")) / 10};
}

QSizeF ScatterChartView::PlotSize() const {
    const QRectF plot = chart()->plotArea();
    if (plot.width() > 1 && plot.height() > 1) return plot.size();
    // A view of 500 by 400 gives an estimate of 400 by 290; the lower bound of 1 keeps the lengths
    // positive in a tiny view.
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
        // A drag up or to the left gives a negative width or height, which normalized() turns into
        // a proper rectangle.
        rubberBand_->setGeometry(QRect(dragOrigin_, pos.toPoint()).normalized());
    } else if (drag_ == Drag::Scroll) {
        const QPointF delta = pos - lastScrollPos_;
        // Each move scrolls by the distance since the previous one, because the chart has already
        // followed the earlier part of the drag.
        lastScrollPos_ = pos;
        if (!delta.isNull()) {
            // Set before scrolling, so that the range changes it causes already update the ticks.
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

// Releasing a button that does not belong to the current drag goes to the base class and leaves
// the drag running.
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

// The direction decides: from (200, 150) to (120, 100) travels (-80, -50), up and left, and
// restores the full view. Other directions zoom to the rectangle.
void ScatterChartView::FinishZoomDrag(QPoint end) {
    const QPoint travel = end - dragOrigin_;
    if (travel.x() < 0 && travel.y() < 0) {
        if (std::max(-travel.x(), -travel.y()) >= kLeastDrag) ShowFullView();
        return;
    }
    // Clipped to the plot area, so a drag wholly outside it leaves an empty rectangle and is
    // dropped by the size test below.
    const QRectF rect = QRectF(QRect(dragOrigin_, end).normalized()) & chart()->plotArea();
    if (rect.width() < kLeastDrag || rect.height() < kLeastDrag) return;
    zoomed_ = true;
    chart()->zoomIn(rect);
}

void ScatterChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The first click of the pair has already passed through press and release without travel,
        // which changes nothing. No drag starts here, so the second release goes to the base
        // class.
        ShowFullView();
        event->accept();
        return;
    }
    QChartView::mouseDoubleClickEvent(event);
}

}  // namespace vorlent
