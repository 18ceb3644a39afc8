// The chart window and the chart command: which points and axis titles it
// shows, where it puts the window, and what a fault or an error leaves alone.

#include <QApplication>
#include <QFontInfo>
#include <QScatterSeries>
#include <QScreen>
#include <QTest>
#include <memory>

#include "analysis/pair_check.h"
#include "app/messages/message_catalog.h"
#include "main_window_fixture.h"
#include "scripted_dialogs.h"
#include "ui/chart/chart_window.h"
#include "ui/chart/scatter_chart_view.h"
#include "ui/main/main_window.h"
#include "ui/shared/centring.h"
#include "ui/shared/program.h"

using namespace vorlent;
using namespace vorlent::testing;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kSamplePairs = "120,34\n76,78\n90,23.45\n73.4,21.5\n83.3,30";
const QList<QPointF> kSamplePoints = {{120, 34}, {76, 78}, {90, 23.45}, {73.4, 21.5}, {83.3, 30}};
const QString kSampleX = "携帯電話の重さ（g）";
const QString kSampleY = "待受時間（分）";

// What the user sees of the chart window.
struct ChartState {
    QList<QPointF> points;
    QString xTitle, yTitle;
    bool visible;
    bool operator==(const ChartState&) const = default;
};

ChartState StateOf(const ChartWindow& window) {
    return {window.Chart().Points(), window.Chart().XAxisTitle(), window.Chart().YAxisTitle(),
            window.isVisible()};
}

char* toString(const ChartState& s) {
    QStringList points;
    for (const QPointF& p : s.points) points << QString("(%1, %2)").arg(p.x()).arg(p.y());
    return QTest::toString(QString("points [%1], x title \"%2\", y title \"%3\", %4")
                               .arg(points.join(", "), s.xTitle, s.yTitle, s.visible ? "shown" : "hidden"));
}

QPoint ScreenCentreFor(const QWidget& window) {
    return CentredPosition(QGuiApplication::primaryScreen()->geometry().size(),
                           window.frameGeometry().size());
}

const QPoint kAwayFromCentre(3, 5);

}  // namespace

class ChartCommandTest : public ProgramFixture {
    Q_OBJECT

    ChartWindow& chartWindow() { return program_->Chart(); }

    void Chart(const QString& data, const QString& xName = kSampleX, const QString& yName = kSampleY) {
        Controls(mainWindow()).dataEdit->setPlainText(data);
        Controls(mainWindow()).xNameEdit->setText(xName);
        Controls(mainWindow()).yNameEdit->setText(yName);
        mainWindow().ShowScatterChart();
    }

private slots:
    void initTestCase() { PrepareApplication(*qobject_cast<QApplication*>(qApp)); }
    void init() {
        StartProgram();
        mainWindow().show();
    }
    void cleanup() { StopProgram(); }

    // Resizable, with the chart filling it edge to edge.
    void windowLook() {
        ChartWindow& window = chartWindow();
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(QFontInfo(window.font()).family().section(" [", 0, 0), QString("IPAPGothic"));
        QCOMPARE(QFontInfo(window.font()).pixelSize(), 12);
        QCOMPARE(window.Chart().objectName(), QString("scatterChart"));
        window.show();
        window.resize(700, 500);
        QTRY_COMPARE(window.Chart().geometry(), window.rect());
    }

    // The writing example, as the menu writes it, charted with a click.
    void writingExample() {
        mainWindow().FillWritingExample();
        dialogs_->Forget();
        QTest::mouseClick(Controls(mainWindow()).pairsButton, Qt::LeftButton);  // enables the chart button
        const SwitchedStates states = StatesOf(mainWindow());
        QTest::mouseClick(Controls(mainWindow()).chartButton, Qt::LeftButton);

        QCOMPARE(StateOf(chartWindow()), (ChartState{kSamplePoints, kSampleX, kSampleY, true}));
        QVERIFY(dialogs_->shown().empty());
        QCOMPARE(chartWindow().pos(), ScreenCentreFor(chartWindow()));
        QTRY_COMPARE(QApplication::activeWindow(), &chartWindow());
        QCOMPARE(StatesOf(mainWindow()), states);
    }

    void axisTitles_data() {
        QTest::addColumn<QString>("xName");
        QTest::addColumn<QString>("yName");
        QTest::addColumn<QString>("xTitle");
        QTest::addColumn<QString>("yTitle");
        QTest::newRow("empty names") << ""
                                     << ""
                                     << "ｘ→"
                                     << "ｙ→";
        QTest::newRow("blanks kept") << "  "
                                     << "　"
                                     << "  "
                                     << "　";
        QTest::newRow("one name empty") << ""
                                        << "y"
                                        << "ｘ→"
                                        << "y";
    }
    void axisTitles() {
        QFETCH(QString, xName);
        QFETCH(QString, yName);
        QFETCH(QString, xTitle);
        QFETCH(QString, yTitle);
        Chart(kSamplePairs, xName, yName);
        QCOMPARE(chartWindow().Chart().XAxisTitle(), xTitle);
        QCOMPARE(chartWindow().Chart().YAxisTitle(), yTitle);
    }

    // The tooltip names the values as the name fields do; "x" where empty.
    void tooltipUsesTheNames() {
        Chart(kSamplePairs, "身長(cm)", "");
        ScatterChartView& chart = chartWindow().Chart();
        // The point has a place once the chart is laid out, which a slow
        // (sanitized) build may not have done within a fixed wait.
        auto tipOfFirst = [&chart] {
            const QPointF first = chart.Points().first();
            return chart.PointTipText(chart.chart()->mapToPosition(first, chart.PointSeries()));
        };
        QTRY_VERIFY2(tipOfFirst().startsWith("身長(cm) = ") && tipOfFirst().contains("\ny = "),
                     qPrintable(tipOfFirst()));
    }

    // A fault of the check changes nothing but the window's position, whether
    // the window was hidden or shown, fresh or holding an earlier chart.
    void checkFault_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("chartedBefore");
        QTest::addColumn<bool>("openBefore");
        const QString comma = QString::fromUtf8(kCommaFaultMessage);
        const QString content = QString::fromUtf8(kContentFaultMessage);
        QTest::newRow("single values, never charted")
            << "45\n60\n72" << QStringList{content} << false << false;
        QTest::newRow("single values, chart open") << "45\n60\n72" << QStringList{content} << true << true;
        QTest::newRow("empty box, chart closed") << "" << QStringList{comma, content} << true << false;
        QTest::newRow("two commas, chart open")
            << "1,2,3\n4,5" << QStringList{comma, content} << true << true;
    }
    void checkFault() {
        QFETCH(QString, data);
        QFETCH(QStringList, messages);
        QFETCH(bool, chartedBefore);
        QFETCH(bool, openBefore);
        if (chartedBefore) Chart(kSamplePairs);
        if (!openBefore) chartWindow().close();
        const ChartState before = StateOf(chartWindow());
        QCOMPARE(before.visible, openBefore);
        chartWindow().move(kAwayFromCentre);
        dialogs_->Forget();

        Chart(data, "other x", "other y");

        QCOMPARE(dialogs_->TextsOf(Kind::Information), messages);
        QCOMPARE(dialogs_->shown().size(), size_t(messages.size()));
        QCOMPARE(StateOf(chartWindow()), before);
        QCOMPARE(chartWindow().pos(), ScreenCentreFor(chartWindow()));
    }

    // The same data twice shows each pair once, and the window returns to
    // the centre wherever the user moved it.
    void chartingAgain() {
        Chart(kSamplePairs);
        chartWindow().move(kAwayFromCentre);
        QCOMPARE(chartWindow().pos(), kAwayFromCentre);
        Chart(kSamplePairs);
        QCOMPARE(StateOf(chartWindow()), (ChartState{kSamplePoints, kSampleX, kSampleY, true}));
        QCOMPARE(chartWindow().pos(), ScreenCentreFor(chartWindow()));

        Chart("-3,-4.5\n.,5\n-3,-4.5", "a", "b");
        QCOMPARE(StateOf(chartWindow()), (ChartState{{{-3, -4.5}, {0, 5}, {-3, -4.5}}, "a", "b", true}));
    }

    // A text the check lets through but the conversion refuses ends the
    // command with the error report before the chart changes.
    void conversionError_data() {
        QTest::addColumn<bool>("openBefore");
        QTest::newRow("chart open") << true;
        QTest::newRow("chart closed") << false;
    }
    void conversionError() {
        QFETCH(bool, openBefore);
        Chart(kSamplePairs);
        if (!openBefore) chartWindow().close();
        const ChartState before = StateOf(chartWindow());
        dialogs_->Forget();

        Chart("120,34\n5,\n76,78", "other x", "other y");

        QCOMPARE(dialogs_->TextsOf(Kind::ErrorReport), QStringList{"'' は浮動小数点数ではありません."});
        QCOMPARE(dialogs_->shown().size(), size_t(1));
        QCOMPARE(StateOf(chartWindow()), before);
    }

    // The chart window is modeless: the main window takes input and runs its
    // commands, none of which touches the chart.
    void mainWindowStaysUsable() {
        Controls(mainWindow()).dataEdit->setPlainText(kSamplePairs);
        QTest::mouseClick(Controls(mainWindow()).pairsButton, Qt::LeftButton);
        QTest::mouseClick(Controls(mainWindow()).chartButton, Qt::LeftButton);
        QVERIFY(chartWindow().isVisible());
        QVERIFY(!chartWindow().isModal());
        QVERIFY(mainWindow().isEnabled());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        const ChartState charted = StateOf(chartWindow());
        QCOMPARE(charted.points, kSamplePoints);

        Controls(mainWindow()).dataEdit->setPlainText("45\n60\n72\n38\n85");
        QTest::mouseClick(Controls(mainWindow()).deviationButton, Qt::LeftButton);
        QVERIFY(!ShownLines(mainWindow()).isEmpty());
        Controls(mainWindow()).dataEdit->setPlainText("2,3\n4,5\n6,4");
        Controls(mainWindow()).xNameEdit->setText("changed");
        QTest::mouseClick(Controls(mainWindow()).pairsButton, Qt::LeftButton);
        dialogs_->QueueConfirm(true);
        QTest::mouseClick(Controls(mainWindow()).clearButton, Qt::LeftButton);
        QVERIFY(Controls(mainWindow()).dataEdit->toPlainText().isEmpty());

        QCOMPARE(StateOf(chartWindow()), charted);
    }
};

QTEST_MAIN(ChartCommandTest)
#include "chart_command_test.moc"
