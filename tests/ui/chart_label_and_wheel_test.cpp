// The line's label: framed, in a corner the points and the line leave free or
// above the plot, never past the chart; and the wheel zooming about the pointer.

#include <QChart>
#include <QScatterSeries>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>

#include "analysis/data_lines.h"
#include "analysis/pair_check.h"
#include "output/chart/chart_data.h"
#include "ui/chart/scatter_chart_view.h"

using vorlent::ChartData;
using vorlent::ScatterChartView;

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QTest::qWait(10);
}

const char* const kRising = "2,3\n4,5\n6,4\n8,9\n10,8";
const char* const kFalling = "1,9\n2,8.5\n3,6\n4,6.5\n5,4\n6,3\n7,2.5\n8,1";

}  // namespace

class ChartLabelAndWheelTest : public QObject {
    Q_OBJECT

    ScatterChartView* view_ = nullptr;

    QPointF At(QPointF value) const { return view_->chart()->mapToPosition(value, view_->PointSeries()); }
    QPointF ValueAt(QPointF position) const {
        return view_->chart()->mapToValue(position, view_->PointSeries());
    }

    void Wheel(QPointF at, int delta) {
        QWheelEvent event(at, view_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view_->viewport(), &event);
        Settle();
    }

private slots:
    void init() {
        view_ = new ScatterChartView;
        view_->SetLineShown(true);
    }

    void cleanup() {
        view_->SetLineShown(false);
        delete view_;
        view_ = nullptr;
    }

    void labelKeepsClearOfPointsAndLineInsideTheChart_data() {
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QSize>("size");
        QTest::newRow("r > 0, 545x381") << kRising << QSize(545, 381);
        QTest::newRow("r < 0, 545x381") << kFalling << QSize(545, 381);
        QTest::newRow("r > 0, 300x200") << kRising << QSize(300, 200);
        QTest::newRow("r < 0, 300x200") << kFalling << QSize(300, 200);
        QTest::newRow("r < 0, 1200x900") << kFalling << QSize(1200, 900);
    }
    void labelKeepsClearOfPointsAndLineInsideTheChart() {
        QFETCH(QString, pairs);
        QFETCH(QSize, size);
        view_->resize(size);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_));
        view_->SetData(ChartData::FromCheck(
            vorlent::CheckPairedLines(vorlent::SplitDataLines(pairs.toStdString())), ".", 2));
        Settle();
        const QRectF label = view_->LineLabelRect();
        const QRectF plot = view_->chart()->plotArea();
        QVERIFY(!label.isEmpty());
        QVERIFY2(QRectF(view_->rect()).contains(label), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(label.x())
                                                                       .arg(label.y())
                                                                       .arg(label.width())
                                                                       .arg(label.height())));
        // In a corner of the plot, or wholly above it.
        QVERIFY(plot.contains(label) || label.bottom() <= plot.top());

        // No point under it, and the line neither under nor showing through it.
        for (const QPointF& p : view_->Points()) QVERIFY(!label.adjusted(-3, -3, 3, 3).contains(At(p)));
        const QList<QPointF> ends = view_->LinePoints();
        QCOMPARE(ends.size(), 2);
        for (int i = 0; i <= 100; ++i) {
            const QPointF on = At(ends[0] + (ends[1] - ends[0]) * (i / 100.0));
            if (plot.contains(on)) QVERIFY(!label.contains(on));
        }
        const QImage image = view_->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        // The frame is filled with the chart's own colour.
        QCOMPARE(image.pixelColor((QPointF(label.left() + 2, label.center().y()) * ratio).toPoint()),
                 view_->palette().window().color());
    }

    // The value under the pointer stays under it; a notch narrows each range
    // to 0.8 of its width, the other way widens it again.
    void wheelZoomsAboutThePointer() {
        view_->resize(545, 381);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_));
        view_->SetData(
            ChartData::FromCheck(vorlent::CheckPairedLines(vorlent::SplitDataLines(kRising)), ".", 2));
        Settle();
        const QRectF plot = view_->chart()->plotArea();
        const QPointF pointer = plot.topLeft() + QPointF(plot.width() * 0.25, plot.height() * 0.7);
        const QPointF before = ValueAt(pointer);
        const double xSpan = view_->AxisX()->max() - view_->AxisX()->min();
        const double ySpan = view_->AxisY()->max() - view_->AxisY()->min();

        Wheel(pointer, 120);
        QVERIFY(view_->IsZoomed());
        QVERIFY(qAbs(view_->AxisX()->max() - view_->AxisX()->min() - 0.8 * xSpan) < 1e-9 * xSpan);
        QVERIFY(qAbs(view_->AxisY()->max() - view_->AxisY()->min() - 0.8 * ySpan) < 1e-9 * ySpan);
        // Within a pixel: the new ticks' labels may have moved the plot, and it back.
        const QPointF after = ValueAt(pointer);
        const QRectF settled = view_->chart()->plotArea();
        QVERIFY2(qAbs(after.x() - before.x()) < 0.8 * xSpan / settled.width() &&
                     qAbs(after.y() - before.y()) < 0.8 * ySpan / settled.height(),
                 qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                .arg(before.x())
                                .arg(before.y())
                                .arg(after.x())
                                .arg(after.y())));
        // The line follows the range to its ends.
        QCOMPARE(view_->LinePoints().first().x(), view_->AxisX()->min());
        QCOMPARE(view_->LinePoints().last().x(), view_->AxisX()->max());

        Wheel(pointer, -120);
        QVERIFY(qAbs(view_->AxisX()->max() - view_->AxisX()->min() - xSpan) < 1e-9 * xSpan);

        // Outside the plot the wheel does nothing.
        const double min = view_->AxisX()->min();
        Wheel(QPointF(2, 2), 120);
        QCOMPARE(view_->AxisX()->min(), min);
    }
};

QTEST_MAIN(ChartLabelAndWheelTest)
#include "chart_label_and_wheel_test.moc"
