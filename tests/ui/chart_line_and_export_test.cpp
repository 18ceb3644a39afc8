// The chart's least-squares line and label, its toggle, the
// picture saved and copied, and the tooltip of a point.

#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QFont>
#include <QFontInfo>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include "analysis/data_lines.h"
#include "analysis/pair_check.h"
#include "output/chart/chart_data.h"
#include "ui/chart/scatter_chart_view.h"
#include "ui/shared/fonts.h"

using vorlent::ChartData;
using vorlent::ScatterChartView;

namespace {

ChartData Pairs(const char* text) {
    return ChartData::FromCheck(vorlent::CheckPairedLines(vorlent::SplitDataLines(text)), ".", 2);
}

void Settle() {
    for (int i = 0; i < 5; ++i) QTest::qWait(10);
}

bool IsLineColour(QColor c) { return c.blue() > 60 && c.red() < 90 && c.green() < 90; }

}  // namespace

class ChartLineAndExportTest : public QObject {
    Q_OBJECT

    ScatterChartView* view_ = nullptr;
    QTemporaryDir dir_;

    void Show(const char* pairs) {
        view_->SetData(Pairs(pairs));
        Settle();
    }
    QPointF At(QPointF value) const { return view_->chart()->mapToPosition(value, view_->PointSeries()); }

private slots:
    void initTestCase() {
        // The installed fonts that stand in for the ones the chart asks for, as in the program.
        vorlent::RegisterFontSubstitutes();
    }

    void init() {
        view_ = new ScatterChartView;
        view_->resize(545, 381);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_));
        Show("2,3\n4,5\n6,4\n8,9\n10,8");
    }

    void cleanup() {
        delete view_;
        view_ = nullptr;
    }

    // Off at first; the toggle draws y = 0.7x + 1.6 through the pixels it
    // should, across the whole plot, labels it, and announces the user's choice.
    void lineToggleIsDrawnLabelledAndRemembered() {
        QVERIFY(!view_->LineShown());
        QVERIFY(view_->LinePoints().isEmpty());
        QVERIFY(view_->LineLabel().isEmpty());

        QAction* toggle = view_->findChild<QAction*>(QStringLiteral("lineAction"));
        QVERIFY(toggle);
        QCOMPARE(toggle->text(), QStringLiteral("回帰直線を表示(&L)"));
        QSignalSpy chosen(view_, &ScatterChartView::LineShownChosen);
        toggle->trigger();
        Settle();
        QCOMPARE(chosen.size(), 1);
        QVERIFY(chosen.first().first().toBool());
        QCOMPARE(view_->LineLabel(), QStringLiteral("y = 0.700x + 1.600　r = 0.855"));
        const QList<QPointF> ends = view_->LinePoints();
        QCOMPARE(ends.size(), 2);
        QCOMPARE(ends[0].x(), view_->AxisX()->min());
        QCOMPARE(ends[1].x(), view_->AxisX()->max());
        QVERIFY(view_->AxisX()->min() < 2 && view_->AxisX()->max() > 10);
        QVERIFY(qFuzzyCompare(ends[1].y(), 0.7 * ends[1].x() + 1.6));

        const QImage image = view_->grab().toImage();
        const double first = view_->AxisX()->min() + 0.2, last = view_->AxisX()->max() - 0.2;
        for (double x = first; x <= last; x += (last - first) / 20) {
            const QPointF on = At({x, 0.7 * x + 1.6});
            // Within a pixel of where it should be, and not beside it.
            const auto lineNear = [&](QPointF p) {
                for (int dy = -1; dy <= 1; ++dy)
                    if (IsLineColour(image.pixelColor(p.toPoint() + QPoint(0, dy)))) return true;
                return false;
            };
            QVERIFY2(lineNear(on), qPrintable(QString::number(x)));
            QVERIFY(!lineNear(on + QPointF(0, 6)) && !lineNear(on - QPointF(0, 6)));
        }

        // Set by the program, the line is shown but no choice is announced;
        // the chart keeps no setting of its own.
        view_->SetLineShown(false);
        QCOMPARE(chosen.size(), 1);
        QVERIFY(!ScatterChartView().LineShown());
    }

    void noLineWhereEveryXIsEqual() {
        view_->SetLineShown(true);
        Show("3,1\n3,5\n3,9");
        QVERIFY(view_->LinePoints().isEmpty());
        QCOMPARE(view_->LineLabel(), QStringLiteral("回帰直線なし（x がすべて同じ値）"));
        view_->SetLineShown(false);
    }

    void exportsPngSvgAndPdf() {
        const QSize size = view_->viewport()->size();
        const QString png = dir_.filePath(QStringLiteral("chart.png"));
        QCOMPARE(view_->ExportImage(png), QString());
        const QImage decoded(png);
        QCOMPARE(decoded.size(), size * 2 * view_->devicePixelRatioF());

        const QString svg = dir_.filePath(QStringLiteral("chart.svg"));
        QCOMPARE(view_->ExportImage(svg), QString());
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), size));

        const QString pdf = dir_.filePath(QStringLiteral("chart.PDF"));
        QCOMPARE(view_->ExportImage(pdf), QString());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        auto pages =
            QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(QString::fromLatin1(bytes));
        int count = 0;
        for (; pages.hasNext(); pages.next()) ++count;
        QCOMPARE(count, 1);

        // A folder that does not exist: an error text, and no file.
        QVERIFY(!view_->ExportImage(dir_.filePath(QStringLiteral("missing/chart.png"))).isEmpty());
        QVERIFY(!view_->ExportImage(dir_.filePath(QStringLiteral("chart.gif"))).isEmpty());
    }

    // The picture is the view as shown: zoomed, the export shows the zoom.
    void exportedPictureIsWhatIsShown() {
        view_->chart()->zoomIn(QRectF(view_->chart()->plotArea().center(), QSizeF(60, 40)));
        Settle();
        const QImage shown = view_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage rendered =
            view_->RenderImage(view_->devicePixelRatioF()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(rendered.size(), shown.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != rendered.pixel(x, y);
        QVERIFY2(differing < shown.width() * shown.height() / 100, qPrintable(QString::number(differing)));
    }

    // The SVG names the fonts it was drawn with, which a reader can find or
    // stand in for by their kind, not the names the windows ask for.
    void svgNamesTheFontsDrawnWith() {
        view_->SetLineShown(true);
        Settle();
        const QString path = dir_.filePath(QStringLiteral("fonts.svg"));
        QCOMPARE(view_->ExportImage(path), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        view_->SetLineShown(false);
        QVERIFY(!svg.contains(QStringLiteral("ＭＳ")));
        QStringList families;
        for (auto it = QRegularExpression(QStringLiteral("font-family=\"([^\"]*)\"")).globalMatch(svg);
             it.hasNext();)
            families << it.next().captured(1);
        QVERIFY(!families.isEmpty());
        for (const QString& f : families)
            QVERIFY2(f.endsWith(QStringLiteral(", serif")) || f.endsWith(QStringLiteral(", sans-serif")),
                     qPrintable(f));
        // The title, axes and label: ＭＳ 明朝 and ＭＳ Ｐ明朝 as drawn.
        QVERIFY2(
            families.contains(
                QStringLiteral("'%1', serif").arg(QFontInfo(QFont(QStringLiteral("ＭＳ Ｐ明朝"))).family())),
            qPrintable(families.join('|')));
        QVERIFY2(
            families.contains(
                QStringLiteral("'%1', serif").arg(QFontInfo(QFont(QStringLiteral("ＭＳ 明朝"))).family())),
            qPrintable(families.join('|')));
    }

    // The same pixels as the saved PNG, not half of them.
    void copyPutsThePictureOnTheClipboardAtTheSavedResolution() {
        QGuiApplication::clipboard()->clear();
        QAction* copy = view_->findChild<QAction*>(QStringLiteral("copyImageAction"));
        QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
        copy->trigger();
        const QImage image = QGuiApplication::clipboard()->image();
        const QString png = dir_.filePath(QStringLiteral("saved.png"));
        QCOMPARE(view_->ExportImage(png), QString());
        QCOMPARE(image.size(), QImage(png).size());
        QCOMPARE(image.size(), view_->viewport()->size() * 2 * view_->devicePixelRatioF());
    }

    void tooltipShowsTheNearestPointAsTypedUnderTheNames() {
        Show("090,23.450\n100,40\n-.5,5.");
        QCOMPARE(view_->PointTipText(At({90, 23.45}) + QPointF(3, -2)),
                 QStringLiteral("x = 090\ny = 23.450"));
        QCOMPARE(view_->PointTipText(At({-0.5, 5})), QStringLiteral("x = -.5\ny = 5."));
        QCOMPARE(view_->PointTipText(At({95, 31})), QString());
        view_->SetValueNames(QStringLiteral("身長(cm)"), QString());
        QCOMPARE(view_->PointTipText(At({100, 40})), QStringLiteral("身長(cm) = 100\ny = 40"));
        view_->SetValueNames(QStringLiteral("身長(cm)"), QStringLiteral("体重(kg)"));
        QCOMPARE(view_->PointTipText(At({100, 40})), QStringLiteral("身長(cm) = 100\n体重(kg) = 40"));
    }
};

QTEST_MAIN(ChartLineAndExportTest)
#include "chart_line_and_export_test.moc"
