#include "scatter_chart_view.h"

#include <QAction>
#include <QBrush>
#include <QChart>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRubberBand>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QtMath>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "axis_scale.h"
#include "chart_image.h"
#include "chart_image_actions.h"
#include "chart_settings.h"
#include "fonts.h"
#include "scatter_points_item.h"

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

void StyleAxis(QValueAxis* axis) {
    const QFont font = PixelFont(kMsPMincho, 12);
    axis->setLabelsFont(font);
    axis->setTitleFont(font);
    axis->setLabelsBrush(QBrush(Qt::black));
    axis->setTitleBrush(QBrush(Qt::black));
    axis->setLinePenColor(Qt::darkGray);  // the theme's pale line is lost on the window colour
}

// Qt Charts stacks its grid at 2, axes at 3 and series at 4: the points go
// above the grid and below the line, the line's label above everything.
constexpr qreal kPointsZ = 3.5;
constexpr qreal kLabelZ = 10;

// How near, in pixels, the mouse must come to a point for its tooltip.
constexpr qreal kTipReach = 8;
// The label of the line stands this far inside the plot area's top left corner.
constexpr qreal kLabelInset = 6;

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
      lineSeries_(new QLineSeries),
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
    chart->addSeries(series_);

    lineSeries_->setObjectName(QStringLiteral("leastSquaresLine"));
    lineSeries_->setPen(QPen(kNavy, 1.5));
    lineSeries_->setVisible(false);
    chart->addSeries(lineSeries_);

    StyleAxis(axisX_);
    StyleAxis(axisY_);
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(series_), static_cast<QAbstractSeries*>(lineSeries_)}) {
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
    }

    // The points are drawn by an item of their own from one flat array: one
    // marker object per point would cost time and memory for every point.
    pointsItem_ = new ScatterPointsItem(chart, axisX_, axisY_, kMarkerSize);
    pointsItem_->setZValue(kPointsZ);
    lineLabel_ = new QGraphicsSimpleTextItem(chart);
    lineLabel_->setFont(PixelFont(kMsPMincho, 13));
    lineLabel_->setBrush(kNavy);
    lineLabel_->setZValue(kLabelZ);
    lineLabel_->setVisible(false);
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    viewport()->setMouseTracking(true);
    CreateActions();

    // Zoom and scroll move the range: the ticks follow it.
    connect(axisX_, &QValueAxis::rangeChanged, this, [this] {
        if (zoomed_) UpdateTicks(axisX_);
        pointsItem_->Follow();
    });
    connect(axisY_, &QValueAxis::rangeChanged, this, [this] {
        if (zoomed_) UpdateTicks(axisY_);
        pointsItem_->Follow();
    });
    // Queued: the ranges change the axis labels and with them the layout
    // that is being settled when the plot area moves.
    connect(chart, &QChart::plotAreaChanged, this, &ScatterChartView::FollowPlotArea, Qt::QueuedConnection);

    ApplyFullView();
    SetLineShown(LoadLineShown());
}

void ScatterChartView::CreateActions() {
    lineAction_ = new QAction(QStringLiteral("回帰直線を表示"), this);
    lineAction_->setObjectName(QStringLiteral("lineAction"));
    lineAction_->setCheckable(true);
    lineAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(lineAction_, &QAction::toggled, this, [this](bool shown) {
        SetLineShown(shown);
        SaveLineShown(shown);
    });
    lineAction_->setShortcutContext(Qt::WindowShortcut);
    addAction(lineAction_);
    const ChartImageActions image = AddChartImageActions(*this, &ScatterChartView::DocumentTitle);
    saveImageAction_ = image.save;
    copyImageAction_ = image.copy;
}

void ScatterChartView::SetData(ChartData points) {
    data_ = std::move(points);
    hasPoints_ = !data_.Empty();
    if (hasPoints_) {
        minX_ = maxX_ = Drawable(data_.X(0));
        minY_ = maxY_ = Drawable(data_.Y(0));
        for (std::size_t i = 1; i < data_.Size(); ++i) {
            const double x = Drawable(data_.X(i)), y = Drawable(data_.Y(i));
            minX_ = std::min(minX_, x);
            maxX_ = std::max(maxX_, x);
            minY_ = std::min(minY_, y);
            maxY_ = std::max(maxY_, y);
        }
    }
    pointsItem_->SetData(&data_);
    lineComputed_ = false;
    UpdateLine();
    ShowFullView();
}

void ScatterChartView::SetPoints(const std::vector<ChartPoint>& points) {
    SetData(ChartData::FromPoints(points));
}

void ScatterChartView::SetAxisTitles(const QString& x, const QString& y) {
    axisX_->setTitleText(x);
    axisY_->setTitleText(y);
}

void ScatterChartView::ShowFullView() {
    zoomed_ = false;
    ApplyFullView();
}

QList<QPointF> ScatterChartView::Points() const {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(data_.Size()));
    for (std::size_t i = 0; i < data_.Size(); ++i) points.append(QPointF(data_.X(i), data_.Y(i)));
    return points;
}

void ScatterChartView::SetLineShown(bool shown) {
    if (lineAction_->isChecked() != shown) {
        const QSignalBlocker blocker(lineAction_);
        lineAction_->setChecked(shown);
    }
    UpdateLine();
}

bool ScatterChartView::LineShown() const { return lineAction_->isChecked(); }

QString ScatterChartView::LineLabel() const {
    return lineLabel_->isVisible() ? lineLabel_->text() : QString();
}

QList<QPointF> ScatterChartView::LinePoints() const {
    return lineSeries_->isVisible() ? lineSeries_->points() : QList<QPointF>();
}

// The line and its label follow the points and the toggle; the line's
// figures are computed only once the line is asked for.
void ScatterChartView::UpdateLine() {
    const bool shown = LineShown() && hasPoints_;
    if (shown && !lineComputed_) {
        line_ = ComputeChartLine(data_);
        lineComputed_ = true;
        QList<QPointF> ends;
        if (line_.fit) {
            for (const double x : {minX_, maxX_}) {
                const Extended y = line_.fit->slope * x + line_.fit->intercept;
                ends.append(QPointF(
                    x, static_cast<double>(std::clamp<Extended>(y, -kFarthestPoint, kFarthestPoint))));
            }
        }
        lineSeries_->replace(ends);
        lineLabel_->setText(QString::fromStdString(line_.label));
    }
    lineSeries_->setVisible(shown && line_.fit.has_value());
    lineLabel_->setVisible(shown);
    PlaceLineLabel();
}

void ScatterChartView::PlaceLineLabel() {
    const QRectF plot = chart()->plotArea();
    lineLabel_->setPos(plot.topLeft() + QPointF(kLabelInset, kLabelInset));
}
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
    pointsItem_->Follow();
    PlaceLineLabel();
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
        pressPos_ = pos.toPoint();
        QToolTip::hideText();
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
        ShowPointTip(pos, event->globalPosition().toPoint());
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
        // A right click that did not scroll opens the menu.
        const QPoint travel = event->position().toPoint() - pressPos_;
        if (event->button() == Qt::RightButton &&
            std::max(std::abs(travel.x()), std::abs(travel.y())) < kLeastDrag)
            ShowMenu(event->globalPosition().toPoint());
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

void ScatterChartView::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's right button scrolls and opens the menu on release; only
    // the keyboard's menu key comes here.
    if (event->reason() != QContextMenuEvent::Mouse) ShowMenu(mapToGlobal(rect().center()));
    event->accept();
}

void ScatterChartView::leaveEvent(QEvent* event) {
    QToolTip::hideText();
    QChartView::leaveEvent(event);
}

void ScatterChartView::ShowMenu(QPoint at) {
    QMenu menu(this);
    menu.addAction(lineAction_);
    menu.addSeparator();
    menu.addAction(saveImageAction_);
    menu.addAction(copyImageAction_);
    menu.exec(at);
}

void ScatterChartView::ShowPointTip(QPointF at, QPoint global) {
    const QString tip = PointTipText(at);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, tip, viewport());
}

QString ScatterChartView::PointTipText(QPointF at) const {
    const std::optional<std::size_t> nearest =
        chart()->plotArea().contains(at) ? pointsItem_->NearestPoint(at, kTipReach) : std::nullopt;
    if (!nearest) return {};
    const auto text = [](std::string_view t) {
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    };
    return QStringLiteral("x = %1\ny = %2").arg(text(data_.XText(*nearest)), text(data_.YText(*nearest)));
}

QString ScatterChartView::DocumentTitle() { return QStringLiteral("散布図"); }

QImage ScatterChartView::RenderImage(qreal scale) { return ChartViewImage(*this, scale); }

QString ScatterChartView::ExportImage(const QString& path) {
    return ExportChartImage(*this, DocumentTitle(), path);
}

void ScatterChartView::CopyImage() { CopyChartImage(*this); }

}  // namespace vorlent
