// The distribution window: the frequency table and chart of a subject of
// the class sheet, with the classes the user sets.

#include "distribution_window.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <memory>

#include "scripted_dialogs.h"
#include "sheet_window.h"

using namespace vorlent;

class DistributionWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<SheetWindow> sheet_;
    QTemporaryDir dir_;

    DistributionWindow& window() { return sheet_->Distribution(); }
    QStringList Row(int row) {
        QStringList cells;
        for (int c = 0; c < 3; ++c) cells << window().classTable->item(row, c)->text();
        return cells;
    }
    QList<qreal> Bars() {
        auto* series = static_cast<QBarSeries*>(window().chartView->chart()->series().front());
        QList<qreal> bars;
        for (int i = 0; i < series->barSets().front()->count(); ++i) bars << series->barSets().front()->at(i);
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
        QCOMPARE(window().subjectBox->count(), 3);  // 国語, 数学, 合計
        QVERIFY(window().ChooseSubject("国語"));
        QCOMPARE(window().classTable->rowCount(), 10);
        QCOMPARE(Row(0), QStringList({"0以上10未満", "0", "0.0%"}));
        QCOMPARE(Row(3), QStringList({"30以上40未満", "1", "16.7%"}));
        QCOMPARE(Row(6), QStringList({"60以上70未満", "2", "33.3%"}));
        QCOMPARE(Row(9), QStringList({"90以上100以下", "0", "0.0%"}));
        QCOMPARE(Bars(), QList<qreal>({0, 0, 0, 1, 1, 0, 2, 1, 1, 0}));
        // Counts are whole numbers: ticks 0, 1, 2, 3, the top one above the highest bar.
        auto* counts = qobject_cast<QValueAxis*>(window().chartView->chart()->axes(Qt::Vertical).front());
        QVERIFY(counts != nullptr);
        QCOMPARE(counts->max(), 3.0);
        QCOMPARE(counts->tickCount(), 4);

        // Full marks fall in the last class; the value over the end is counted apart.
        QVERIFY(window().ChooseSubject("数学"));
        QCOMPARE(Row(9), QStringList({"90以上100以下", "2", "40.0%"}));
        QCOMPARE(Row(0), QStringList({"0以上10未満", "1", "20.0%"}));
        QVERIFY(window().outsideLabel->text().contains("上限超：1人"));
    }

    void widthAndStartAreAdjustable() {
        QVERIFY(window().ChooseSubject("国語"));
        window().widthBox->setValue(20);
        window().startBox->setValue(20);
        QCOMPARE(window().classTable->rowCount(), 4);
        QCOMPARE(Row(0), QStringList({"20以上40未満", "1", "16.7%"}));
        QCOMPARE(Row(3), QStringList({"80以上100以下", "1", "16.7%"}));
        QCOMPARE(Bars(), QList<qreal>({1, 1, 3, 1}));
        // A range without classes says what is wrong instead of failing.
        window().endBox->setValue(10);
        QCOMPARE(window().classTable->rowCount(), 0);
        QVERIFY(window().outsideLabel->text().contains("上限は下限より大きく"));
    }

    void newSheetKeepsTheChosenSubject() {
        QVERIFY(window().ChooseSubject("数学"));
        sheet_->divisorBox->setCurrentIndex(1);
        QCOMPARE(window().subjectBox->currentText(), QString("数学"));
        sheet_->TakeTable("名前\t理科\nA\t50\nB\t70\n");
        QCOMPARE(window().subjectBox->currentText(), QString("理科"));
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
            QCOMPARE(QImage(path).size(),
                     window().chartView->viewport()->size() * 2 * window().chartView->devicePixelRatioF());
    }

    void copyAndSaveActionsOfTheChart() {
        QVERIFY(window().ChooseSubject("数学"));
        QCOMPARE(window().ImageTitle(), QString("数学の度数分布"));
        QCOMPARE(DistributionWindow().ImageTitle(), QString("度数分布"));
        auto* save = window().chartView->findChild<QAction*>("saveImageAction");
        auto* copy = window().chartView->findChild<QAction*>("copyImageAction");
        QVERIFY(save && copy);
        QCOMPARE(window().chartView->actions(), QList<QAction*>({save, copy}));
        QCOMPARE(window().chartView->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
        QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));

        // Ctrl+C copies what has the focus: the chart's picture, or the table as text.
        window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
        QGuiApplication::clipboard()->clear();
        window().chartView->setFocus();
        QTest::keySequence(window().chartView, QKeySequence::Copy);
        const QImage image = QGuiApplication::clipboard()->image();
        // At the saved PNG's resolution.
        QCOMPARE(image.size(),
                 window().chartView->viewport()->size() * 2 * window().chartView->devicePixelRatioF());
        window().classTable->setFocus();
        QTest::keySequence(window().classTable, QKeySequence::Copy);
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY2(text.startsWith("階級\t度数\t割合\n"), qPrintable(text));
        QCOMPARE(text.count('\n'), window().classTable->rowCount() + 1);
    }
};

QTEST_MAIN(DistributionWindowTest)
#include "distribution_window_test.moc"
