/*
 * Drives a scatter chart view with mouse events and checks the result through its axis ranges, its
 * series and its painted pixels. Each case gets a fresh, visible view holding the same five
 * points, which is deleted afterwards. The axis ranges depend on the plot area as laid out, so a
 * case lets the event loop run after a resize or drag before it reads them. The zoom and scroll
 * cases record the full ranges first and compare later ranges with them.
 */
#include "ui/chart/scatter_chart_view.h"

#include <QChart>
#include <QFontInfo>
#include <QLegend>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>
#include <cmath>

#include "output/chart/axis_scale.h"

using vorlent::ChartPoint;
using vorlent::ScatterChartView;

namespace {

// The extremes matter to the cases below: y runs from 21.5 to 78, and these two numbers are
// repeated in fullViewHoldsEveryWholeCircle. Change them together.
const std::vector<ChartPoint> kWritingExample = {{120, 34}, {76, 78}, {90, 23.45}, {73.4, 21.5}, {83.3, 30}};

// The defaulted comparison is exact, with no tolerance for rounding, so a restored view must have
// the very same ends as before.
struct Range {
    qreal min, max;
    bool operator==(const Range&) const = default;
};

Range RangeOf(const QValueAxis* axis) { return {axis->min(), axis->max()}; }

// Lets the chart lay itself out and the axes follow the settled plot area.
void Settle() {
    // Runs the event loop for about 50 ms in five turns. A new range can change the width of the
    // labels and with it the plot area, so one pass may not be enough.
    for (int i = 0; i < 5; ++i) QTest::qWait(10);
}

}  // namespace

class ScatterChartViewTest : public QObject {
    Q_OBJECT

private:
    // Has no parent, so the test owns it: init() creates it and cleanup() deletes it.
    ScatterChartView* view_ = nullptr;

    // A graphics view receives its mouse events on the viewport, so simulated ones have to be sent
    // there and not to the view.
    QWidget* Surface() const { return view_->viewport(); }
    // A point of the plot area given as fractions of its width and height.
    QPoint InPlot(qreal fx, qreal fy) const {
        // The plot area is read at each call, so the point fits the current layout. Fractions
        // count from the top left: fy 0 is the top edge, where the y axis has its highest value.
        const QRectF plot = view_->chart()->plotArea();
        return QPointF(plot.left() + fx * plot.width(), plot.top() + fy * plot.height()).toPoint();
    }
    // Moves in two steps, by way of the midpoint, so that the view sees movement between press and
    // release. It settles at the end, so callers can read the ranges at once.
    void Drag(Qt::MouseButton button, QPoint from, QPoint to) {
        QTest::mousePress(Surface(), button, {}, from);
        QTest::mouseMove(Surface(), (from + to) / 2);
        QTest::mouseMove(Surface(), to);
        QTest::mouseRelease(Surface(), button, {}, to);
        Settle();
    }

private slots:
    // Runs once, before the first view is made. The substitutions hold for the whole process, and
    // looksAsSet expects the substitute families by name.
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
    }

    void init() {
        view_ = new ScatterChartView;
        view_->resize(545, 381);
        view_->SetPoints(kWritingExample);
        view_->show();
        // Layout and painting are only dependable once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(view_));
        Settle();
    }

    void cleanup() {
        delete view_;
        view_ = nullptr;
    }

    void looksAsSet() {
        QChart* chart = view_->chart();
        QCOMPARE(chart->title(), QStringLiteral("散布図"));
        // QFontInfo gives the family really in use, whereas QFont would only repeat the requested
        // name.
        QCOMPARE(QFontInfo(chart->titleFont()).family(), QStringLiteral("IPAMincho"));
        QCOMPARE(chart->titleBrush().color(), QColor(Qt::blue));
        for (QValueAxis* axis : {view_->AxisX(), view_->AxisY()}) {
            QCOMPARE(QFontInfo(axis->labelsFont()).family(), QStringLiteral("IPAPMincho"));
            QCOMPARE(QFontInfo(axis->titleFont()).family(), QStringLiteral("IPAPMincho"));
            QCOMPARE(axis->labelsBrush().color(), QColor(Qt::black));
        }
        QCOMPARE(view_->AxisX()->alignment(), Qt::AlignBottom);
        QCOMPARE(view_->AxisY()->alignment(), Qt::AlignLeft);
        QCOMPARE(chart->series().size(), 2);  // the points' ranges and the least-squares line
        QCOMPARE(view_->PointSeries()->color(), QColor(Qt::red));
        QCOMPARE(view_->PointSeries()->markerShape(), QScatterSeries::MarkerShapeCircle);
        QVERIFY(!chart->legend()->isVisible());
        QVERIFY(!chart->isPlotAreaBackgroundVisible());
    }

    void setPointsReplacesEveryPoint() {
        // Uses a new view because view_ was already filled by init().
        QVERIFY(ScatterChartView().Points().isEmpty());

        view_->SetPoints(kWritingExample);
        QCOMPARE(view_->Points().size(), 5);
        QCOMPARE(view_->Points().at(2), QPointF(90, 23.45));

        view_->SetPoints({{1, 2}, {3, 4}});
        QCOMPARE(view_->Points(), (QList<QPointF>{{1, 2}, {3, 4}}));
        // Read without Settle(), so SetPoints itself has to narrow the range; the old one reached
        // at least 120.
        QVERIFY(view_->AxisX()->max() < 10);  // the old points no longer widen the range

        view_->SetPoints({});
        QVERIFY(view_->Points().isEmpty());
    }

    void axisTitles() {
        view_->SetAxisTitles(QStringLiteral("携帯電話の重さ（g）"), QStringLiteral("待受時間（分）"));
        // The titles are read from the view and from the axes, so that both are known to agree.
        QCOMPARE(view_->XAxisTitle(), QStringLiteral("携帯電話の重さ（g）"));
        QCOMPARE(view_->YAxisTitle(), QStringLiteral("待受時間（分）"));
        QCOMPARE(view_->AxisX()->titleText(), QStringLiteral("携帯電話の重さ（g）"));
        QCOMPARE(view_->AxisY()->titleText(), QStringLiteral("待受時間（分）"));
    }

    // Every circle lies whole inside the plot area, the ranges are the round
    // ones for the plot area as laid out, and they follow a resize.
    void fullViewHoldsEveryWholeCircle() {
        for (const QSize size : {QSize(545, 381), QSize(1200, 800), QSize(300, 220)}) {
            view_->resize(size);
            Settle();
            QChart* chart = view_->chart();
            const QRectF plot = chart->plotArea();
            // The marker size is a diameter. A centre that lies inside the plot area shrunk by the
            // radius on each side therefore belongs to a circle that is wholly inside.
            const qreal r = ScatterChartView::kMarkerSize / 2;
            for (const QPointF& p : view_->Points()) {
                const QPointF at = chart->mapToPosition(p, view_->PointSeries());
                QVERIFY2(
                    plot.adjusted(r, r, -r, -r).contains(at),
                    qPrintable(
                        QStringLiteral("(%1, %2) at %3 px wide").arg(p.x()).arg(p.y()).arg(size.width())));
            }
            // Fixed ticks, both ends round multiples of a 1-2-5 step.
            for (const QValueAxis* axis : {view_->AxisX(), view_->AxisY()}) {
                QCOMPARE(axis->tickType(), QValueAxis::TicksFixed);
                // The tick count includes both ends, so there is one interval fewer: 6 ticks from
                // 0 to 100 give a step of 20.
                const qreal step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
                // Brings the step into the range from 1 up to 10. For 20, log10 is about 1.3, the
                // floor is 1, and 20 / 10 gives 2.
                const qreal mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
                QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                             std::abs(mantissa - 5) < 1e-9,
                         qPrintable(QString::number(step)));
                // The lower end must be a whole multiple of the step; the upper end then is one
                // too, being a whole number of steps further on.
                QVERIFY(std::abs(axis->min() / step - std::round(axis->min() / step)) < 1e-9);
            }
            // The ranges were found for the plot area as laid out, not for a guess.
            const auto y =
                vorlent::ScaleAxis(21.5, 78, plot.height(), ScatterChartView::kMarkerSize, {40, 0});
            // The comparison is exact, so the view must have used this same plot height; a range
            // left from an earlier size would fail.
            QCOMPARE(RangeOf(view_->AxisY()), (Range{y.min, y.max}));
        }
    }

    // The circles are stamped by the series, not drawn as items: look at the pixels.
    void drawsEveryPointAsARedCircle() {
        const QImage image = view_->grab().toImage();
        const auto isRed = [&](QPointF at) {
            const QColor c = image.pixelColor(at.toPoint());
            // The limits leave room for smoothed edges and slight colour differences.
            return c.red() > 200 && c.green() < 80 && c.blue() < 80;
        };
        for (const QPointF& p : view_->Points()) {
            const QPointF at = view_->chart()->mapToPosition(p, view_->PointSeries());
            QVERIFY2(isRed(at), qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
            // One whole diameter to the right of the centre is half a diameter beyond the edge, so
            // red there would mean an oversized marker.
            QVERIFY(!isRed(at + QPointF(ScatterChartView::kMarkerSize, 0)));
        }
    }

    void leftDragZoomsAndDoubleClickRestores() {
        const Range fullX = RangeOf(view_->AxisX());
        const Range fullY = RangeOf(view_->AxisY());

        Drag(Qt::LeftButton, InPlot(0.25, 0.25), InPlot(0.5, 0.75));
        QVERIFY(view_->IsZoomed());
        const Range x = RangeOf(view_->AxisX());
        const Range y = RangeOf(view_->AxisY());
        const qreal xSpan = fullX.max - fullX.min;
        // The drag covers a quarter of the width, so a quarter of the range should remain. The
        // tolerance of 2% of the full range allows for rounding to whole pixels.
        QVERIFY(std::abs((x.max - x.min) - xSpan / 4) < xSpan / 50);
        QVERIFY(x.min > fullX.min && x.max < fullX.max);
        QVERIFY(y.min > fullY.min && y.max < fullY.max);
        // The ticks follow the narrower range: several of them stay in view.
        for (const QValueAxis* axis : {view_->AxisX(), view_->AxisY()}) {
            QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
            const qreal step = axis->tickInterval();
            // Counts the multiples of the step within the range. From 83 to 98 with step 5 this is
            // 19 - 17 + 1 = 3, for the ticks 85, 90 and 95.
            const qreal inView = std::floor(axis->max() / step) - std::ceil(axis->min() / step) + 1;
            QVERIFY2(inView >= 3, qPrintable(QString::number(inView)));
        }

        QTest::mouseDClick(Surface(), Qt::LeftButton, {}, InPlot(0.5, 0.5));
        Settle();
        QVERIFY(!view_->IsZoomed());
        QCOMPARE(RangeOf(view_->AxisX()), fullX);
        QCOMPARE(RangeOf(view_->AxisY()), fullY);
    }

    void dragTowardTopLeftRestores() {
        const Range fullX = RangeOf(view_->AxisX());
        Drag(Qt::LeftButton, InPlot(0.2, 0.2), InPlot(0.6, 0.6));
        QVERIFY(RangeOf(view_->AxisX()) != fullX);

        // A few pixels of jitter is a click, not a drag.
        Drag(Qt::LeftButton, InPlot(0.5, 0.5), InPlot(0.5, 0.5) - QPoint(2, 2));
        // The jitter pointed to the top left, so had it counted as a drag it would have restored
        // the full view.
        QVERIFY(view_->IsZoomed());

        Drag(Qt::LeftButton, InPlot(0.6, 0.6), InPlot(0.3, 0.3));
        QVERIFY(!view_->IsZoomed());
        QCOMPARE(RangeOf(view_->AxisX()), fullX);
    }

    void rightOrMiddleDragScrollsWithTheMouse_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void rightOrMiddleDragScrollsWithTheMouse() {
        QFETCH(Qt::MouseButton, button);
        const Range fullX = RangeOf(view_->AxisX());
        const Range fullY = RangeOf(view_->AxisY());

        // Right and down: the points move right and down, so lower x and higher y come into view.
        Drag(button, InPlot(0.4, 0.4), InPlot(0.6, 0.5));
        const Range x = RangeOf(view_->AxisX());
        const Range y = RangeOf(view_->AxisY());
        // A scrolled view counts as zoomed although its span is unchanged.
        QVERIFY(view_->IsZoomed());
        QVERIFY(x.min < fullX.min && x.max < fullX.max);
        QVERIFY(y.min > fullY.min && y.max > fullY.max);
        QVERIFY(std::abs((x.max - x.min) - (fullX.max - fullX.min)) < 1e-9);
        // Dragging right by 0.2 of the width lowers both ends by 0.2 of the span: 0 to 100 becomes
        // -20 to 80, and -20 + 20 is 0. The rest is pixel rounding.
        QVERIFY(std::abs((x.min - fullX.min) + 0.2 * (fullX.max - fullX.min)) <
                0.02 * (fullX.max - fullX.min));

        QTest::mouseDClick(Surface(), Qt::LeftButton, {}, InPlot(0.5, 0.5));
        Settle();
        QCOMPARE(RangeOf(view_->AxisX()), fullX);
        QCOMPARE(RangeOf(view_->AxisY()), fullY);
    }

    // Positions are computed in double: neither values near the largest
    // double nor zooming on and on may make them infinite.
    void extremeValuesAndDeepZoomStayDrawable() {
        // The x values lie 3.4e308 apart, more than the largest double of about 1.8e308, so a
        // plain subtraction would give infinity.
        view_->SetPoints({{-1.7e308, 0}, {1.7e308, 1e-300}, {0, -1e-300}});
        Settle();
        QVERIFY(std::isfinite(view_->AxisX()->max() - view_->AxisX()->min()));
        QVERIFY(!view_->grab().isNull());

        view_->SetPoints(kWritingExample);
        Settle();
        const qreal fullSpan = view_->AxisX()->max() - view_->AxisX()->min();
        for (int i = 0; i < 12; ++i) Drag(Qt::LeftButton, InPlot(0.45, 0.45), InPlot(0.55, 0.55));
        const qreal span = view_->AxisX()->max() - view_->AxisX()->min();
        // Each drag keeps about a tenth of the span, so twelve would reach 1e-12 of it. The lower
        // bound shows that zooming stops before that, the upper one that it still goes deep.
        QVERIFY2(span >= fullSpan * 1e-9 && span < fullSpan * 1e-7,
                 qPrintable(QString::number(span / fullSpan)));
        QVERIFY(!view_->grab().isNull());
    }

    void newPointsEndTheZoom() {
        Drag(Qt::LeftButton, InPlot(0.2, 0.2), InPlot(0.6, 0.6));
        QVERIFY(view_->IsZoomed());
        view_->SetPoints({{-50, 5}, {50, 10}});
        Settle();
        QVERIFY(!view_->IsZoomed());
        // The ends must lie beyond the outermost points, since their circles need room as well.
        QVERIFY(view_->AxisX()->min() < -50 && view_->AxisX()->max() > 50);
    }
};

QTEST_MAIN(ScatterChartViewTest)
#include "scatter_chart_view_test.moc"
