// The distribution window: the frequency table and chart of a subject of
// the class sheet, with the classes the user sets.

#include "ui/distribution/distribution_window.h"

#include <QAction>
#include <QAreaSeries>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <memory>

#include "find_control.h"
#include "scripted_dialogs.h"
#include "sheet_window_controls.h"
#include "ui/sheet/sheet_window.h"

using namespace vorlent;

class DistributionWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<SheetWindow> sheet_;
    QTemporaryDir dir_;

    DistributionWindow& window() { return sheet_->Distribution(); }
    struct Controls {
        QComboBox* subjectBox;
        QDoubleSpinBox *startBox, *widthBox, *endBox;
        QTableWidget* classTable;
        QLabel* outsideLabel;
        QChartView* chartView;
    };
    Controls controls() {
        using vorlent::testing::FindControl;
        const DistributionWindow& w = window();
        return {FindControl<QComboBox>(w, "subjectBox"),    FindControl<QDoubleSpinBox>(w, "startBox"),
                FindControl<QDoubleSpinBox>(w, "widthBox"), FindControl<QDoubleSpinBox>(w, "endBox"),
                FindControl<QTableWidget>(w, "classTable"), FindControl<QLabel>(w, "outsideLabel"),
                FindControl<QChartView>(w, "chartView")};
    }
    QStringList Row(int row) {
        QStringList cells;
        for (int c = 0; c < controls().classTable->columnCount(); ++c)
            cells << controls().classTable->item(row, c)->text();
        return cells;
    }
    QLineSeries* Outline() {
        return static_cast<QAreaSeries*>(controls().chartView->chart()->series().front())->upperSeries();
    }
    // The bars' heights, from the outline that goes up, across and down each class.
    QList<qreal> Bars() {
        QList<qreal> bars;
        const QList<QPointF> points = Outline()->points();
        for (qsizetype i = 1; i < points.size(); i += 4) bars << points[i].y();
        return bars;
    }

private slots:
    void init() {
        dialogs_ = std::make_unique<ScriptedDialogs>();
        sheet_ = std::make_unique<SheetWindow>(*dialogs_);
        sheet_->TakeTable(
            "名前\t国語\t数学\n"
            "A\t45\t100\n"
            "B\t60\t95\n"
            "C\t72\t0\n"
            "D\t38\t欠\n"
            "E\t85\t10\n"
            "F\t60\t105\n");
    }
    void cleanup() {
        sheet_.reset();
        dialogs_.reset();
    }

    void subjectsTableAndChartByClassesOfTen() {
        QCOMPARE(controls().subjectBox->count(), 3);  // 国語, 数学, 合計
        QVERIFY(window().ChooseSubject("国語"));
        QCOMPARE(controls().classTable->rowCount(), 11);  // ten classes and 合計
        QCOMPARE(Row(0), QStringList({"0以上10未満", "5", "0", "0.00", "0", "0.00"}));
        QCOMPARE(Row(3), QStringList({"30以上40未満", "35", "1", "0.17", "1", "0.17"}));
        QCOMPARE(Row(6), QStringList({"60以上70未満", "65", "2", "0.33", "4", "0.67"}));
        QCOMPARE(Row(9), QStringList({"90以上100以下", "95", "0", "0.00", "6", "1.00"}));
        QCOMPARE(Row(10), QStringList({"合計", "", "6", "1.00", "", ""}));
        QCOMPARE(Bars(), QList<qreal>({0, 0, 0, 1, 1, 0, 2, 1, 1, 0}));
        // A histogram: each bar runs from its class's lower bound to its upper, touching the next.
        QCOMPARE(Outline()->points()[2], QPointF(10, 0));
        QCOMPARE(Outline()->points()[4], QPointF(10, 0));
        auto* classes =
            qobject_cast<QValueAxis*>(controls().chartView->chart()->axes(Qt::Horizontal).front());
        QVERIFY(classes != nullptr);
        QCOMPARE(classes->min(), 0.0);
        QCOMPARE(classes->max(), 100.0);
        QCOMPARE(classes->tickAnchor(), 0.0);
        QCOMPARE(classes->tickInterval(), 10.0);
        // Counts are whole numbers: ticks 0, 1, 2, 3, the top one above the highest bar.
        auto* counts = qobject_cast<QValueAxis*>(controls().chartView->chart()->axes(Qt::Vertical).front());
        QVERIFY(counts != nullptr);
        QCOMPARE(counts->max(), 3.0);
        QCOMPARE(counts->tickCount(), 4);

        // 数学 goes over 100 (105): classes of ten up to 110, the last holding 100 and 105.
        QVERIFY(window().ChooseSubject("数学"));
        QCOMPARE(controls().endBox->value(), 110.0);
        QCOMPARE(Row(10), QStringList({"100以上110以下", "105", "2", "0.40", "5", "1.00"}));
        QCOMPARE(controls().outsideLabel->text(), QString("全体：5人"));
    }

    // The totals get classes of their own range: 合計 of 国語 and 数学 runs from 72 to 165.
    // A long line opens a subject for each of its numbers, each with a
    // single score: they are not offered, the subjects with scores are.
    // Classes of 5 label every bound where the chart is wide, and fewer
    // where it is narrow, instead of labels cut down to "…".
    void boundsLabelledAsFarAsTheyFit() {
        QVERIFY(window().ChooseSubject("国語"));
        controls().widthBox->setValue(5);
        window().resize(1800, 600);
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        auto* classes =
            qobject_cast<QValueAxis*>(controls().chartView->chart()->axes(Qt::Horizontal).front());
        QTRY_COMPARE(classes->tickInterval(), 5.0);
        window().resize(700, 500);
        QTRY_VERIFY(classes->tickInterval() >= 10.0);
        const qreal labels = (classes->max() - classes->min()) / classes->tickInterval();
        QVERIFY(controls().chartView->chart()->plotArea().width() / labels >= 20);
    }
    void subjectsWithASingleScoreAreNotOffered() {
        // Empty header cells over the long row: named by place, still subjects.
        QString table = "名前\t国語" + QString(2000, '\t') + "\nA\t50\nB\t60\nC\t70";
        for (int i = 0; i < 2000; ++i) table += QString("\t%1").arg(i % 101);
        sheet_->TakeTable(table + "\n");
        QVERIFY(vorlent::testing::Controls(*sheet_).statusLabel->text().startsWith("3人、2001科目"));
        QCOMPARE(controls().subjectBox->count(), 2);  // 国語, 合計
        QCOMPARE(controls().subjectBox->itemText(0), QString("国語"));
        QCOMPARE(controls().subjectBox->itemText(1), QString("合計"));
    }

    void totalsGetClassesFromTheirOwnRange() {
        QVERIFY(window().ChooseSubject("合計"));
        QCOMPARE(controls().startBox->value(), 70.0);
        QCOMPARE(controls().widthBox->value(), 10.0);
        QCOMPARE(controls().endBox->value(), 170.0);
        const int rows = controls().classTable->rowCount();
        QCOMPARE(Row(rows - 1), QStringList({"合計", "", "5", "1.00", "", ""}));
        QCOMPARE(controls().outsideLabel->text(), QString("全体：5人"));
        // The copy holds the header, every class and the 合計 row.
        const QString text = window().TableText();
        QVERIFY(text.startsWith(
            "階級\t階級値\t度数\t相対度数\t累積度数\t累積相対度数\n70以上80未満\t75\t1\t0.20\t1\t0.20\n"));
        QVERIFY(text.endsWith("\n合計\t\t5\t1.00\t\t\n"));
    }

    void widthAndStartAreAdjustableEachSubjectKeepingItsOwn() {
        QVERIFY(window().ChooseSubject("国語"));
        controls().widthBox->setValue(20);
        controls().startBox->setValue(20);
        QCOMPARE(controls().classTable->rowCount(), 5);
        QCOMPARE(Row(0), QStringList({"20以上40未満", "30", "1", "0.17", "1", "0.17"}));
        QCOMPARE(Row(3), QStringList({"80以上100以下", "90", "1", "0.17", "6", "1.00"}));
        QCOMPARE(Bars(), QList<qreal>({1, 1, 3, 1}));
        // 数学 keeps its own classes, and 国語 gets back the ones set for it.
        QVERIFY(window().ChooseSubject("数学"));
        QCOMPARE(controls().widthBox->value(), 10.0);
        controls().endBox->setValue(100);
        QVERIFY(controls().outsideLabel->text().contains("上限超：1人"));
        QVERIFY(window().ChooseSubject("国語"));
        QCOMPARE(controls().widthBox->value(), 20.0);
        QCOMPARE(controls().startBox->value(), 20.0);
        // Computed again (another divisor), the classes stay; another table starts afresh.
        vorlent::testing::Controls(*sheet_).divisorBox->setCurrentIndex(1);
        QCOMPARE(controls().widthBox->value(), 20.0);
        sheet_->TakeTable("名前\t国語\nA\t50\nB\t70\n");
        QCOMPARE(controls().widthBox->value(), 10.0);
        QCOMPARE(controls().startBox->value(), 0.0);
        // A range without classes says what is wrong instead of failing.
        controls().endBox->setValue(-10);
        QCOMPARE(controls().classTable->rowCount(), 0);
        QVERIFY(controls().outsideLabel->text().contains("上限は下限より大きく"));
    }

    // One score far beyond the others (a typo): the axis labels a few of
    // its bounds, and the window does not stop to make a tick per class.
    void farScoreGivesAFewTicks() {
        sheet_->TakeTable("名前\t国語\nA\t45\nB\t60\nC\t100000000\n");
        QVERIFY(window().ChooseSubject("国語"));
        const auto* axis =
            static_cast<QValueAxis*>(controls().chartView->chart()->axes(Qt::Horizontal).front());
        QVERIFY2((axis->max() - axis->min()) / axis->tickInterval() <= 100,
                 qPrintable(
                     QString("%1 to %2 by %3").arg(axis->min()).arg(axis->max()).arg(axis->tickInterval())));
    }

    void newSheetKeepsTheChosenSubject() {
        QVERIFY(window().ChooseSubject("数学"));
        vorlent::testing::Controls(*sheet_).divisorBox->setCurrentIndex(1);
        QCOMPARE(controls().subjectBox->currentText(), QString("数学"));
        sheet_->TakeTable("名前\t理科\nA\t50\nB\t70\n");
        QCOMPARE(controls().subjectBox->currentText(), QString("理科"));
        QCOMPARE(window().Table().total, std::size_t{2});
    }

    void exportWritesTheChartByItsSuffix_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");  // empty: refused, nothing written
        QTest::addColumn<QByteArray>("inside");
        QTest::newRow("png") << "chart.png" << QByteArray("\x89PNG\r\n\x1A\n") << QByteArray();
        QTest::newRow("svg") << "chart.svg" << QByteArray("<?xml")
                             << QByteArray("<title>国語の度数分布</title>");
        QTest::newRow("PDF") << "chart.PDF" << QByteArray("%PDF-") << QByteArray("/Type /Page");
        QTest::newRow("gif") << "chart.gif" << QByteArray() << QByteArray();
    }
    void exportWritesTheChartByItsSuffix() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, inside);
        QVERIFY(window().ChooseSubject("国語"));
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        const QString path = dir_.filePath(name);

        const QString error = window().ExportImage(path);
        if (start.isEmpty()) {
            QCOMPARE(error, QString("unknown image type of " + path + " (use .png, .svg or .pdf)"));
            QVERIFY(!QFile::exists(path));
            return;
        }
        QCOMPARE(error, QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes.startsWith(start), bytes.left(16).toHex().constData());
        QVERIFY(bytes.contains(inside));
        if (name.endsWith(".png"))
            QCOMPARE(QImage(path).size(), controls().chartView->viewport()->size() * 2 *
                                              controls().chartView->devicePixelRatioF());
    }

    void copyAndSaveActionsOfTheChart() {
        QVERIFY(window().ChooseSubject("数学"));
        QCOMPARE(window().ImageTitle(), QString("数学の度数分布"));
        QCOMPARE(DistributionWindow().ImageTitle(), QString("度数分布"));
        auto* save = controls().chartView->findChild<QAction*>("saveImageAction");
        auto* copy = controls().chartView->findChild<QAction*>("copyImageAction");
        QVERIFY(save && copy);
        QCOMPARE(controls().chartView->actions(), QList<QAction*>({save, copy}));
        QCOMPARE(controls().chartView->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
        QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));

        // Ctrl+C copies what has the focus: the chart's picture, or the table as text.
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        QGuiApplication::clipboard()->clear();
        controls().chartView->setFocus();
        QTest::keySequence(controls().chartView, QKeySequence::Copy);
        const QImage image = QGuiApplication::clipboard()->image();
        // At the saved PNG's resolution.
        QCOMPARE(image.size(),
                 controls().chartView->viewport()->size() * 2 * controls().chartView->devicePixelRatioF());
        controls().classTable->setFocus();
        QTest::keySequence(controls().classTable, QKeySequence::Copy);
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY2(text.startsWith("階級\t階級値\t度数\t"), qPrintable(text));
        QCOMPARE(text.count('\n'), controls().classTable->rowCount() + 1);
    }
};

QTEST_MAIN(DistributionWindowTest)
#include "distribution_window_test.moc"
