/*
 * Turns a BoxPlot into pixels: BoxPlotLayout divides the given area into a name column, horizontal
 * bands and an axis strip, and PaintBoxPlot draws into those places. The layout is cheap and keeps
 * no painter, so the same arguments give the same geometry for drawing and for finding the box
 * under a point. Values reach the screen through X and boxes through Band, so a change of scale or
 * spacing belongs in the layout. BoxToolTip uses the precomputed texts of a box, not its figures.
 */
#include "ui/boxplot/box_plot_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace vorlent {

namespace {

constexpr double kMargin = 12;
constexpr double kMaxBandHeight = 90;
const QColor kInk(0x1f, 0x2d, 0x3d);
const QColor kBoxFill(0xcf, 0xe0, 0xf5);
const QColor kGrid(0xdd, 0xdd, 0xdd);

// The widest name sets the left column for all boxes, so that their plot areas line up. With no
// boxes it is 0.
double LabelWidth(const BoxPlot& plot, const QFontMetricsF& metrics) {
    double widest = 0;
    for (const BoxPlotBox& box : plot.boxes)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(box.name)));
    return widest;
}

}  // namespace

// Keeps a reference to `plot`, which must outlive the layout. The font must be the one drawn with,
// as the name column and the axis strip are measured from it.
BoxPlotLayout::BoxPlotLayout(const BoxPlot& plot, const QRectF& area, const QFont& font) : plot_(plot) {
    const QFontMetricsF metrics(font);
    const double left = area.left() + kMargin + LabelWidth(plot, metrics) + kMargin;
    // The 10 covers the 6 pixels PaintBoxPlot leaves between the axis and its labels, and 4 below
    // them.
    const double axisHeight = metrics.height() + 10;
    // Room for half of the last tick's label past the axis's end.
    const double lastLabel =
        plot.ticks.empty() ? 0 : metrics.horizontalAdvance(QString::fromStdString(plot.ticks.back().label));
    const double right = area.right() - kMargin - lastLabel / 2;
    // The boxes from the top, the axis right under the last one.
    const double top = area.top() + kMargin;
    // Counting at least one band keeps the division below from being by zero for an empty plot.
    const std::size_t n = std::max<std::size_t>(plot.boxes.size(), 1);
    const double room = area.bottom() - kMargin - axisHeight - top;
    // With an area 400 high and a font height of 15, room is 400 - 12 - 25 - 12 = 351: five boxes
    // get 70.2 each, three would get 117 and are held to 90. The floor of 1 keeps the bands
    // positive when the area is too low.
    bandHeight_ = std::max(1.0, std::min(kMaxBandHeight, room / static_cast<double>(n)));
    const double bottom = top + bandHeight_ * static_cast<double>(n);
    // A very narrow area still gets a plot one pixel wide, so the rectangle never turns inside
    // out.
    plotArea_ = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), bottom));
}

// Linear from axis.min at the left edge to axis.max at the right: on an axis of 0 to 100, 400
// pixels wide from x = 60, the value 25 falls at 160. The axis's ends must differ, and values
// outside them are not clamped.
double BoxPlotLayout::X(double value) const {
    const double span = plot_.axis.max - plot_.axis.min;
    return plotArea_.left() + (value - plot_.axis.min) / span * plotArea_.width();
}

QRectF BoxPlotLayout::Band(std::size_t i) const {
    return QRectF(plotArea_.left(), plotArea_.top() + bandHeight_ * static_cast<double>(i), plotArea_.width(),
                  bandHeight_);
}

// A band holds its top edge but not its bottom one, so a point on the border of two belongs to the
// lower box only. Sideways the hit area reaches a margin past the plot.
std::optional<std::size_t> BoxPlotLayout::BoxAt(const QPointF& point) const {
    for (std::size_t i = 0; i < plot_.boxes.size(); ++i) {
        const QRectF band = Band(i);
        if (point.y() >= band.top() && point.y() < band.bottom() && point.x() >= plotArea_.left() - kMargin &&
            point.x() <= plotArea_.right() + kMargin)
            return i;
    }
    return std::nullopt;
}

void PaintBoxPlot(QPainter& painter, const BoxPlot& plot, const QRectF& area, const QFont& font) {
    const BoxPlotLayout layout(plot, area, font);
    const QRectF plotArea = layout.PlotArea();
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);

    // The grid and the axis with its labels.
    for (const BoxAxisTick& tick : plot.ticks) {
        const double x = layout.X(tick.value);
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(x, plotArea.top()), QPointF(x, plotArea.bottom()));
        painter.setPen(QPen(kInk, 1));
        painter.drawLine(QPointF(x, plotArea.bottom()), QPointF(x, plotArea.bottom() + 4));
        const QString label = QString::fromStdString(tick.label);
        const double width = metrics.horizontalAdvance(label);
        painter.drawText(QPointF(x - width / 2, plotArea.bottom() + 6 + metrics.ascent()), label);
    }
    painter.setPen(QPen(kInk, 1));
    painter.drawLine(plotArea.bottomLeft(), plotArea.bottomRight());

    for (std::size_t i = 0; i < plot.boxes.size(); ++i) {
        const BoxPlotBox& box = plot.boxes[i];
        const BoxFigures& f = box.figures;
        const QRectF band = layout.Band(i);
        const double y = band.center().y();
        // Half the box's height: a band of 50 gives 14, one of 90 would give 25.2 and is held to
        // 22.
        const double half = std::min(band.height() * 0.28, 22.0);

        painter.setPen(kInk);
        const QString name = QString::fromStdString(box.name);
        // drawText takes the baseline, so the text is lowered by half of ascent less descent to
        // centre it on y: 4 pixels for 12 and 4. Names end together one margin left of the plot.
        painter.drawText(QPointF(plotArea.left() - kMargin - metrics.horizontalAdvance(name),
                                 y + metrics.ascent() / 2 - metrics.descent() / 2),
                         name);

        const auto x = [&layout](const Extended& v) { return layout.X(static_cast<double>(v)); };
        const double q1 = x(f.quartiles.q1), q3 = x(f.quartiles.q3);
        painter.setPen(QPen(kInk, 1.5));
        // Whiskers with their end bars.
        painter.drawLine(QPointF(x(f.whiskerLow), y), QPointF(q1, y));
        painter.drawLine(QPointF(q3, y), QPointF(x(f.whiskerHigh), y));
        painter.drawLine(QPointF(x(f.whiskerLow), y - half / 2), QPointF(x(f.whiskerLow), y + half / 2));
        painter.drawLine(QPointF(x(f.whiskerHigh), y - half / 2), QPointF(x(f.whiskerHigh), y + half / 2));
        // The box and the median.
        painter.setBrush(kBoxFill);
        painter.drawRect(QRectF(QPointF(q1, y - half), QPointF(q3, y + half)));
        // Drawn after the box, whose fill would otherwise cover the median.
        painter.setPen(QPen(kInk, 2.5));
        painter.drawLine(QPointF(x(f.quartiles.median), y - half), QPointF(x(f.quartiles.median), y + half));
        // The mean as a ＋.
        const double mean = layout.X(box.mean);
        // The arms stay inside the box: half of 10 gives 5.5, and from about 12.7 up they stay at
        // 7.
        const double arm = std::min(half * 0.55, 7.0);
        painter.setPen(QPen(kInk, 2));
        painter.drawLine(QPointF(mean - arm, y), QPointF(mean + arm, y));
        painter.drawLine(QPointF(mean, y - arm), QPointF(mean, y + arm));
        // The outliers.
        painter.setPen(QPen(kInk, 1.5));
        // The box's fill is still the current brush here, and would fill the circles.
        painter.setBrush(Qt::NoBrush);
        for (const ValueCount& outlier : f.outliers)
            painter.drawEllipse(QPointF(x(outlier.value), y), 3.5, 3.5);
    }
    painter.restore();
}

// `i` is not checked and must be below plot.boxes.size(). Both texts go to one arg call, so a "%1"
// within a header or figure is not taken for a placeholder.
QString BoxToolTip(const BoxPlot& plot, std::size_t i) {
    const BoxPlotBox& box = plot.boxes[i];
    QString text = QString::fromStdString(box.name);
    for (std::size_t k = 0; k < kBoxTableHeaders.size(); ++k)
        text += QStringLiteral("\n%1：%2")
                    .arg(QString::fromUtf8(kBoxTableHeaders[k].data(),
                                           static_cast<qsizetype>(kBoxTableHeaders[k].size())),
                         QString::fromStdString(box.texts[k]));
    return text;
}

}  // namespace vorlent
