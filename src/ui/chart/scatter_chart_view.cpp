#include "ui/chart/scatter_chart_view.h"

#include <QAction>
#include <QBrush>
#include <QChart>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRubberBand>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/chart/chart_image.h"
#include "ui/chart/chart_image_actions.h"
#include "ui/chart/scatter_points_item.h"
#include "ui/shared/chart_number_locale.h"
#include "ui/shared/fonts.h"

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

// Points are drawn no farther out than kFarthestChartValue, and the visible
// range never reaches beyond twice that.
constexpr double kFarthestRangeEnd = 2 * kFarthestChartValue;
// Zooming stops where a range would be narrower than this share of the full
// view, or of its own magnitude: beyond that, double no longer tells the
// points apart, nor the range's ends.
constexpr double kDeepestZoom = 1e-9;
constexpr double kLeastRelativeRange = 1e-12;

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
// The label of the line stands this far inside its corner of the plot area,
// its text this far inside its frame.
constexpr qreal kLabelInset = 6;
constexpr qreal kLabelPadding = 3;
constexpr int kLabelPixels = 13;
constexpr int kSmallestLabelPixels = 7;
// Above the plot, the label keeps this far from the chart's top and the title.
constexpr qreal kLabelAboveGap = 2;
// One notch of the wheel narrows (or widens) the ranges to this share.
constexpr double kWheelZoomPerNotch = 0.8;
// After a wheel zoom the plot may move under the pointer as the tick labels
// change width; it is moved back at most this often.
constexpr int kMostWheelCorrections = 3;
// The margin of the chart may make room for the label above the plot this
// often before the data, the size or the ranges change again: the room moves
// the plot, which may otherwise free a corner and take the room away again.
constexpr int kMostBandChanges = 2;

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
    chart->setLocale(ChartNumberLocale());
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
    // The label on the chart's own colour, so the line and the points do not show through.
    labelFrame_ = new QGraphicsRectItem(chart);
    labelFrame_->setPen(QPen(Qt::darkGray, 1));
    labelFrame_->setBrush(palette().window());
    labelFrame_->setZValue(kLabelZ);
    labelFrame_->setVisible(false);
    lineLabel_ = new QGraphicsSimpleTextItem(labelFrame_);
    lineLabel_->setFont(PixelFont(kMsPMincho, kLabelPixels));
    lineLabel_->setBrush(kNavy);
    lineLabel_->setPos(kLabelPadding, kLabelPadding);
    baseMargins_ = chart->margins();
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    viewport()->setMouseTracking(true);
    CreateActions();

    // Zoom and scroll move the range: the ticks follow it.
    connect(axisX_, &QValueAxis::rangeChanged, this, [this] {
        if (zoomed_) UpdateTicks(axisX_);
        pointsItem_->Follow();
        UpdateLineEnds();
        PlaceLineLabelSoon();
    });
    connect(axisY_, &QValueAxis::rangeChanged, this, [this] {
        if (zoomed_) UpdateTicks(axisY_);
        pointsItem_->Follow();
        PlaceLineLabelSoon();
    });
    // Queued: the ranges change the axis labels and with them the layout
    // that is being settled when the plot area moves.
    connect(chart, &QChart::plotAreaChanged, this, &ScatterChartView::FollowPlotArea, Qt::QueuedConnection);

    ApplyFullView();
    UpdateLine();
}

void ScatterChartView::CreateActions() {
    lineAction_ = new QAction(QStringLiteral("回帰直線を表示(&L)"), this);
    lineAction_->setObjectName(QStringLiteral("lineAction"));
    lineAction_->setCheckable(true);
    lineAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(lineAction_, &QAction::toggled, this, [this](bool shown) {
        SetLineShown(shown);
        emit LineShownChosen(shown);
    });
    lineAction_->setShortcutContext(Qt::WindowShortcut);
    addAction(lineAction_);
    const ChartImageActions image = AddChartImageActions(*this, &ScatterChartView::DocumentTitle);
    saveImageAction_ = image.save;
    copyImageAction_ = image.copy;
}

void ScatterChartView::SetView(ChartView view) {
    data_ = std::move(view.data);
    bounds_ = view.bounds;
    pointsItem_->SetData(&data_);
    lineComputed_ = view.line.has_value();
    if (view.line) {
        line_ = std::move(*view.line);
        lineLabel_->setText(QString::fromStdString(line_.label));
    }
    bandChanges_ = 0;
    UpdateLine();
    ShowFullView();
}

void ScatterChartView::SetData(ChartData points) {
    ChartView view;
    view.bounds = DrawnBounds(points);
    view.data = std::move(points);
    SetView(std::move(view));
}

void ScatterChartView::SetPoints(const std::vector<ChartPoint>& points) {
    SetData(ChartData::FromPoints(points));
}

void ScatterChartView::SetAxisTitles(const QString& x, const QString& y) {
    axisX_->setTitleText(x);
    axisY_->setTitleText(y);
}

void ScatterChartView::SetValueNames(const QString& x, const QString& y) {
    xName_ = x;
    yName_ = y;
}

void ScatterChartView::ShowFullView() {
    zoomed_ = false;
    wheelAnchor_.reset();
    bandChanges_ = 0;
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
    return labelFrame_->isVisible() ? lineLabel_->text() : QString();
}

QRectF ScatterChartView::LineLabelRect() const {
    return labelFrame_->isVisible() ? labelFrame_->mapRectToParent(labelFrame_->rect()) : QRectF();
}

QList<QPointF> ScatterChartView::LinePoints() const {
    return lineSeries_->isVisible() ? lineSeries_->points() : QList<QPointF>();
}

// The line and its label follow the points and the toggle; the line's
// figures are computed only once the line is asked for.
void ScatterChartView::UpdateLine() {
    const bool shown = LineShown() && bounds_.has_value();
    if (shown && !lineComputed_) {
        line_ = ChartViewLine(data_);
        lineComputed_ = true;
        lineLabel_->setText(QString::fromStdString(line_.label));
    }
    lineSeries_->setVisible(shown && line_.fit.has_value());
    labelFrame_->setVisible(shown);
    bandChanges_ = 0;
    UpdateLineEnds();
    PlaceLineLabel();
}

// From one end of the visible x range to the other, whatever the zoom.
void ScatterChartView::UpdateLineEnds() {
    if (!lineSeries_->isVisible() || !line_.fit) return;
    QList<QPointF> ends;
    for (const double x : {axisX_->min(), axisX_->max()}) {
        const Extended y = line_.fit->slope * x + line_.fit->intercept;
        ends.append(QPointF(
            x, static_cast<double>(std::clamp<Extended>(y, -kFarthestChartValue, kFarthestChartValue))));
    }
    if (ends != lineSeries_->points()) lineSeries_->replace(ends);
}

void ScatterChartView::PlaceLineLabel() {
    if (!labelFrame_->isVisible()) {
        SetLabelBand(0);
        return;
    }
    const QRectF bounds = chart()->geometry();
    const QRectF plot = chart()->plotArea();
    if (plot.width() < 1 || plot.height() < 1) return;

    // The text as large as the chart's width allows.
    QFont font = PixelFont(kMsPMincho, kLabelPixels);
    const qreal room = bounds.width() - 2 * (kLabelInset + kLabelPadding);
    const qreal wide = QFontMetricsF(font).horizontalAdvance(lineLabel_->text());
    if (wide > room && wide > 0)
        font.setPixelSize(std::max(kSmallestLabelPixels, static_cast<int>(kLabelPixels * room / wide)));
    if (font != lineLabel_->font()) lineLabel_->setFont(font);
    const QRectF text = lineLabel_->boundingRect();
    const QSizeF size(text.width() + 2 * kLabelPadding, text.height() + 2 * kLabelPadding);
    labelFrame_->setRect(QRectF(QPointF(0, 0), size));

    // Chosen on the plot as it is without the room above it, so that making
    // that room does not change the choice.
    const QRectF whole = plot.adjusted(0, -labelBand_, 0, 0);
    std::optional<LineThrough> through;
    if (lineSeries_->isVisible() && line_.fit) through = LineThrough{line_.fit->slope, line_.fit->intercept};
    const qreal reach = kMarkerSize / 2;
    const LabelPlace place = ChooseLabelPlace(
        data_.Coordinates(), {axisX_->min(), axisX_->max(), axisY_->min(), axisY_->max()},
        {(size.width() + kLabelInset) / whole.width(), (size.height() + kLabelInset) / whole.height()},
        {reach / whole.width(), reach / whole.height()}, through);

    QPointF at;
    const qreal left = plot.left() + kLabelInset, right = plot.right() - kLabelInset - size.width();
    const qreal top = plot.top() + kLabelInset, bottom = plot.bottom() - kLabelInset - size.height();
    switch (place) {
        case LabelPlace::kTopLeft:
            at = {left, top};
            break;
        case LabelPlace::kTopRight:
            at = {right, top};
            break;
        case LabelPlace::kBottomRight:
            at = {right, bottom};
            break;
        case LabelPlace::kBottomLeft:
            at = {left, bottom};
            break;
        case LabelPlace::kAbovePlot:
            // At the top, above the title, which moves down as far as needed.
            at = {plot.right() - size.width(), bounds.top() + kLabelAboveGap};
            break;
    }
    SetLabelBand(place == LabelPlace::kAbovePlot
                     ? std::max<qreal>(1, size.height() + 2 * kLabelAboveGap - baseMargins_.top())
                     : 0);
    // Never past the chart's edges.
    at.setX(std::clamp(at.x(), bounds.left() + 1,
                       std::max(bounds.left() + 1, bounds.right() - 1 - size.width())));
    at.setY(std::clamp(at.y(), bounds.top() + 1,
                       std::max(bounds.top() + 1, bounds.bottom() - 1 - size.height())));
    labelFrame_->setPos(at);
}

// Scrolling changes both ranges at every move of the mouse: the label, which
// looks at every point, is placed once for both.
void ScatterChartView::PlaceLineLabelSoon() {
    if (labelPlacementPending_) return;
    labelPlacementPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            labelPlacementPending_ = false;
            PlaceLineLabel();
        },
        Qt::QueuedConnection);
}

void ScatterChartView::SetLabelBand(qreal height) {
    if (std::fabs(height - labelBand_) < 0.5 || bandChanges_ >= kMostBandChanges) return;
    ++bandChanges_;
    labelBand_ = height;
    QMargins margins = baseMargins_;
    margins.setTop(margins.top() + qCeil(height));
    chart()->setMargins(margins);
}
QString ScatterChartView::XAxisTitle() const { return axisX_->titleText(); }
QString ScatterChartView::YAxisTitle() const { return axisY_->titleText(); }

void ScatterChartView::ApplyFullView() {
    if (!bounds_) {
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
    const ChartAxes axes = ScaleChartAxes(bounds_, Plot());
    apply(axisX_, axes.x);
    apply(axisY_, axes.y);
    fullSpan_ = QSizeF(axes.x.max - axes.x.min, axes.y.max - axes.y.min);
}

void ScatterChartView::FollowPlotArea() {
    pointsItem_->Follow();
    PlaceLineLabel();
    // The new ticks' labels may have moved the plot under a wheel's pointer:
    // the value it was on goes back under it.
    if (wheelAnchor_ && zoomed_ && wheelCorrections_ < kMostWheelCorrections &&
        chart()->plotArea() != wheelAnchor_->plot) {
        ++wheelCorrections_;
        const QRectF plot = chart()->plotArea();
        wheelAnchor_->plot = plot;
        const QPointF at = wheelAnchor_->pointer, value = wheelAnchor_->value;
        const double xSpan = axisX_->max() - axisX_->min(), ySpan = axisY_->max() - axisY_->min();
        const double xMin = value.x() - (at.x() - plot.left()) / plot.width() * xSpan;
        const double yMin = value.y() - (plot.bottom() - at.y()) / plot.height() * ySpan;
        axisX_->setRange(xMin, xMin + xSpan);
        axisY_->setRange(yMin, yMin + ySpan);
    }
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

ChartPlot ScatterChartView::Plot() const {
    const QSizeF size = PlotSize();
    return {size.width(), size.height(), kMarkerSize, Spacing(axisX_), Spacing(axisY_)};
}

QSizeF ScatterChartView::PlotSize() const {
    const QRectF plot = chart()->plotArea();
    if (plot.width() > 1 && plot.height() > 1) return plot.size();
    return QSizeF(std::max<qreal>(1, width() - kFrameAroundPlotWidth),
                  std::max<qreal>(1, height() - kFrameAroundPlotHeight));
}

void ScatterChartView::mousePressEvent(QMouseEvent* event) {
    wheelAnchor_.reset();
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
    bandChanges_ = 0;
    chart()->zoomIn(rect);
}

// The value under the pointer stays where it is; the ranges narrow about it.
void ScatterChartView::wheelEvent(QWheelEvent* event) {
    event->accept();
    const QRectF plot = chart()->plotArea();
    const QPointF at = event->position();
    const int steps = event->angleDelta().y();
    if (steps == 0 || !plot.contains(at) || !bounds_) return;
    const double share = std::pow(kWheelZoomPerNotch, steps / 120.0);
    const auto around = [share](const QValueAxis* axis, double pivotShare) {
        const double min = axis->min(), max = axis->max();
        const double pivot = min + pivotShare * (max - min);
        return std::pair{pivot - (pivot - min) * share, pivot + (max - pivot) * share};
    };
    const auto [xMin, xMax] = around(axisX_, (at.x() - plot.left()) / plot.width());
    const auto [yMin, yMax] = around(axisY_, (plot.bottom() - at.y()) / plot.height());
    if (!RangeAllowed(xMin, xMax, fullSpan_.width()) || !RangeAllowed(yMin, yMax, fullSpan_.height())) return;
    zoomed_ = true;
    bandChanges_ = 0;
    axisX_->setRange(xMin, xMax);
    axisY_->setRange(yMin, yMax);
    wheelAnchor_ = WheelAnchor{at,
                               plot,
                               {xMin + (xMax - xMin) * (at.x() - plot.left()) / plot.width(),
                                yMin + (yMax - yMin) * (plot.bottom() - at.y()) / plot.height()}};
    wheelCorrections_ = 0;
}

void ScatterChartView::resizeEvent(QResizeEvent* event) {
    bandChanges_ = 0;
    QChartView::resizeEvent(event);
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
    return QStringLiteral("%1 = %2\n%3 = %4")
        .arg(xName_.isEmpty() ? QStringLiteral("x") : xName_, text(data_.XText(*nearest)),
             yName_.isEmpty() ? QStringLiteral("y") : yName_, text(data_.YText(*nearest)));
}

QString ScatterChartView::DocumentTitle() { return QStringLiteral("散布図"); }

QImage ScatterChartView::RenderImage(qreal scale) { return ChartViewImage(*this, scale); }

QString ScatterChartView::ExportImage(const QString& path) {
    return ExportChartImage(*this, DocumentTitle(), path);
}

void ScatterChartView::CopyImage() { CopyChartImage(*this); }

}  // namespace vorlent
