// The 箱ひげ図 window: a box per subject of the class sheet, its table, the
// outliers apart on request, and the boxes drawn where their figures fall.

#include "ui/boxplot/box_plot_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "find_control.h"
#include "scripted_dialogs.h"
#include "ui/boxplot/box_plot_painter.h"
#include "ui/chart/chart_image.h"
#include "ui/sheet/sheet_window.h"

using namespace vorlent;

// Drives the box plot window through the sheet window that owns the data, as a user would: a
// tab-separated table is taken by the sheet, a button opens the plot, and the results are read
// back from the table widget, the copied text, the plot's figures and the exported SVG. Each test
// gets a fresh sheet holding the same eight rows from init, and some replace that table midway to
// see the plot follow. Expected numbers are worked out by hand from those rows, so a change to the
// rows changes most tests.
class BoxPlotWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedDialogs> dialogs_;
    // Built with *dialogs_, so it is declared after it: members are destroyed in reverse order,
    // and the sheet goes before the dialogs it was given.
    std::unique_ptr<SheetWindow> sheet_;

    // Asked of the sheet each time, and usable before the button is clicked, as the class test
    // does to find its combo box.
    BoxPlotWindow& window() { return sheet_->BoxPlotOfSubjects(); }
    QTableWidget* table() { return vorlent::testing::FindControl<QTableWidget>(window(), "boxTable"); }
    // Every cell of the row must hold an item, since each one is dereferenced unchecked.
    QStringList Row(int row) {
        QStringList cells;
        for (int c = 0; c < table()->columnCount(); ++c) cells << table()->item(row, c)->text();
        return cells;
    }
    // The x of each vertical line segment of the SVG: the whisker ends, the
    // box's sides and the median.
    static QList<double> RectangleEdges(const QByteArray& svg) {
        // Two entries per matching rect, left edge then right (x, then x + width), in document
        // order.
        QList<double> edges;
        const QRegularExpression rect(
            QStringLiteral("<rect x=\"([-0-9.]+)\" y=\"[-0-9.]+\" width=\"([-0-9.]+)\""));
        // next() both returns a match and moves on, so the loop has no step of its own.
        for (auto match = rect.globalMatch(QString::fromUtf8(svg)); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            edges << m.captured(1).toDouble() << m.captured(1).toDouble() + m.captured(2).toDouble();
        }
        return edges;
    }

    void OpenBoxPlot() { vorlent::testing::FindControl<QPushButton>(*sheet_, "boxPlotButton")->click(); }

private slots:
    void init() {
        dialogs_ = std::make_unique<ScriptedDialogs>();
        sheet_ = std::make_unique<SheetWindow>(*dialogs_);
        // 数学's 20 lies more than 1.5 boxes below its box (65 to 88).
        sheet_->TakeTable(
            "名前\t国語\t数学\n"
            "A\t80\t72\n"
            "B\t70\t80\n"
            "C\t90\t65\n"
            "D\t55\t88\n"
            "E\t70\t95\n"
            "F\t62\t20\n"
            "G\t85\t70\n"
            "H\t77\t欠\n");
    }
    void cleanup() {
        sheet_.reset();
        dialogs_.reset();
    }

    void aBoxPerSubjectWithItsFiveNumbers() {
        OpenBoxPlot();
        QVERIFY(window().isVisible());
        QCOMPARE(table()->rowCount(), 2);
        // Quartiles are the medians of the two halves. Sorted, 55 62 70 70 | 77 80 85 90 gives 66,
        // 73.5 and 82.5; the mean 589 / 8 = 73.625 shows as 73.63.
        QCOMPARE(Row(0), QStringList({"国語", "8", "55", "66", "73.5", "82.5", "90", "73.63"}));
        // H's 欠 is not counted, leaving 7. With an odd count the median 72 belongs to neither
        // half: 20 65 70 gives 65, and 80 88 95 gives 88.
        QCOMPARE(Row(1), QStringList({"数学", "7", "20", "65", "72", "88", "95", "70"}));
        QCOMPARE(window().TableText(),
                 QString("科目\t人数\t最小値\t第1四分位数\t中央値\t第3四分位数\t最大値\t平均値\n"
                         "国語\t8\t55\t66\t73.5\t82.5\t90\t73.63\n"
                         "数学\t7\t20\t65\t72\t88\t95\t70\n"));
        // Another table in the sheet window: the boxes follow it.
        sheet_->TakeTable("名前\t英語\nA\t40\nB\t60\n");
        // No second click on the button: the open window updates by itself.
        QCOMPARE(table()->rowCount(), 1);
        QCOMPARE(Row(0).first(), QString("英語"));
    }

    void outliersApartEndTheWhiskerInside() {
        OpenBoxPlot();
        const BoxPlot& together = window().View().Plot();
        // Checked before the box is ticked, because both references may name the same plot.
        QCOMPARE(static_cast<double>(together.boxes[1].figures.whiskerLow), 20.0);
        vorlent::testing::FindControl<QCheckBox>(window(), "outliersBox")->setChecked(true);
        const BoxPlot& apart = window().View().Plot();
        // The limit is 65 - 1.5 * 23 = 30.5, so 20 falls outside and the whisker stops at 65, the
        // lowest mark within it.
        QCOMPARE(static_cast<double>(apart.boxes[1].figures.whiskerLow), 65.0);
        QCOMPARE(apart.boxes[1].figures.outliers.size(), std::size_t{1});
        QCOMPARE(static_cast<double>(apart.boxes[1].figures.outliers[0].value), 20.0);
    }

    // A grade with classes: a box per class of the chosen subject.
    void aBoxPerClassOfTheChosenSubject() {
        auto* classes = vorlent::testing::FindControl<QComboBox>(window(), "classesBox");
        OpenBoxPlot();
        QVERIFY(classes->isHidden());  // no 組 column
        sheet_->TakeTable(
            "名前\t組\t国語\t数学\n"
            "A\t1組\t80\t72\n"
            "B\t2組\t70\t80\n"
            "C\t1組\t90\t65\n"
            "D\t2組\t55\t88\n"
            "E\t1組\t70\t95\n");
        QVERIFY(!classes->isHidden());
        QCOMPARE(classes->count(), 3);  // 科目ごと, 国語の組ごと, 数学の組ごと
        QCOMPARE(table()->rowCount(), 2);
        classes->setCurrentIndex(2);
        QCOMPARE(table()->rowCount(), 2);
        // 1組 has 72, 65 and 95 in 数学. Around the median 72 each half is a single mark, so the
        // quartiles equal the minimum and maximum.
        QCOMPARE(Row(0), QStringList({"1組", "3", "65", "65", "72", "95", "95", "77.33"}));
        QCOMPARE(Row(1).first(), QString("2組"));
        QVERIFY(window().TableText().startsWith("組\t人数\t"));
        classes->setCurrentIndex(0);
        QCOMPARE(Row(0).first(), QString("国語"));
    }

    // The SVG's boxes run from Q1 to Q3 on the drawn axis.
    void boxesAreDrawnWhereTheirQuartilesFall() {
        window().resize(900, 600);
        OpenBoxPlot();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        BoxPlotView& view = window().View();
        const QByteArray svg = ChartImageBytes(view, QStringLiteral("箱ひげ図"), ImageFormat::kSvg);
        // Made from the same plot, scene rectangle and font as the view, so its X() can be
        // compared with the exported coordinates.
        const BoxPlotLayout layout(view.Plot(), view.sceneRect(), view.font());
        const QList<double> edges = RectangleEdges(svg);
        // Three rects with two edges each.
        QCOMPARE(edges.size(), 6);  // the two boxes and the background
        for (const auto& [q1, q3] : {std::pair{66.0, 82.5}, std::pair{65.0, 88.0}}) {
            const auto drawn = [&edges](double x) {
                return std::any_of(edges.begin(), edges.end(),
                                   [x](double e) { return std::abs(e - x) < 0.6; });
            };
            // An edge within 0.6 of the expected x counts, which leaves room for rounding in the
            // SVG.
            QVERIFY2(drawn(layout.X(q1)), qPrintable(QString::number(layout.X(q1))));
            QVERIFY2(drawn(layout.X(q3)), qPrintable(QString::number(layout.X(q3))));
        }
    }
};

QTEST_MAIN(BoxPlotWindowTest)
#include "box_plot_window_test.moc"
