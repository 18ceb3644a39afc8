// Clear and Writing example in the main window: what they change and what
// they leave alone.

#include <QTest>
#include <memory>

#include "main_window_fixture.h"
#include "scripted_dialogs.h"
#include "ui/main/main_window.h"
#include "ui/shared/program.h"

using namespace vorlent;
using namespace vorlent::testing;
using Kind = ScriptedDialogs::Kind;

namespace {
// Drives the main window's clear button and writing-example action by simulated input, then
// compares the data box, names, result lines, states and dialogs with what each data row expects.
// Qt Test runs init and cleanup around every data row, so a row starts from a freshly started
// program and sees nothing typed by the row before. Messages and answers go through the scripted
// dialogs, which record the texts shown for the tests to check.
const QString kSamplePairs = "120,34\n76,78\n90,23.45\n73.4,21.5\n83.3,30";
}

class ClearAndExampleTest : public ProgramFixture {
    Q_OBJECT

private slots:
    void init() {
        StartProgram();
        mainWindow().show();
    }
    void cleanup() { StopProgram(); }

    // After a completed run at precision 4, with names typed: only Yes
    // empties the result list, the data and the names; states and precision stay.
    void clear_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No, Escape or closed") << false;
    }
    void clear() {
        QFETCH(bool, yes);
        Controls(mainWindow()).dataEdit->setPlainText("45\n60\n72\n38\n85");
        // Precision is set and a calculation run first, so that there are results to lose and a
        // chosen precision that must survive.
        QTest::mouseClick(Controls(mainWindow()).precision4Button, Qt::LeftButton);
        QTest::mouseClick(Controls(mainWindow()).deviationButton, Qt::LeftButton);
        Controls(mainWindow()).xNameEdit->setText("x name");
        Controls(mainWindow()).yNameEdit->setText("y name");
        const QStringList lines = ShownLines(mainWindow());
        // Guards the Yes row: with no results before the click, an empty list afterwards would
        // prove nothing.
        QCOMPARE(lines.size(), 12);

        // The answer has to be queued before the click, because the question comes up while the
        // click is being handled.
        dialogs_->QueueConfirm(yes);
        QTest::mouseClick(Controls(mainWindow()).clearButton, Qt::LeftButton);

        QCOMPARE(dialogs_->TextsOf(Kind::Confirmation),
                 QStringList{"左のデータをすべて消去しますが、よろしいですか？"});
        QCOMPARE(ShownLines(mainWindow()), yes ? QStringList() : lines);
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(),
                 yes ? QString() : QString("45\n60\n72\n38\n85"));
        QCOMPARE(Controls(mainWindow()).xNameEdit->text(), yes ? QString() : QString("x name"));
        QCOMPARE(Controls(mainWindow()).yNameEdit->text(), yes ? QString() : QString("y name"));
        QCOMPARE(StatesOf(mainWindow()), kAllOn);
        QCOMPARE(mainWindow().PrecisionIndex(), 4);
    }

    // The five sample lines are added after whatever the box holds, by the
    // line-adding rule; the names are always replaced.
    void writingExample_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty box") << "" << 1 << kSamplePairs + "\n";
        // The result ends the way the box did: "5" gains a break before the samples but none after
        // them, while "5\n" keeps a final break.
        QTest::newRow("box ending with a value") << "5" << 1 << "5\n" + kSamplePairs;
        QTest::newRow("box ending with a line break") << "5\n" << 1 << "5\n" + kSamplePairs + "\n";
        QTest::newRow("twice on an empty box") << "" << 2 << kSamplePairs + "\n" + kSamplePairs + "\n";
    }
    void writingExample() {
        QFETCH(QString, before);
        QFETCH(int, runs);
        QFETCH(QString, after);
        Controls(mainWindow()).dataEdit->setPlainText(before);
        Controls(mainWindow()).xNameEdit->setText("typed 1");
        Controls(mainWindow()).yNameEdit->setText("typed 2");

        for (int i = 0; i < runs; ++i) Controls(mainWindow()).writingExampleAction->trigger();

        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), after);
        QCOMPARE(Controls(mainWindow()).xNameEdit->text(), QString("携帯電話の重さ（g）"));
        QCOMPARE(Controls(mainWindow()).yNameEdit->text(), QString("待受時間（分）"));
        QStringList boxes;
        // Two information texts are expected for each run, in this order, so running twice gives
        // four.
        for (int i = 0; i < runs; ++i)
            boxes << "偏差値を求めたいのならば、ただそのまま数値を改行して書いていけばいいです。"
                  << "二変数を使うのならば以下のように書きます。";
        QCOMPARE(dialogs_->TextsOf(Kind::Information), boxes);
        // The total equals the information texts alone, so no confirmation or other dialog
        // appeared.
        QCOMPARE(dialogs_->shown().size(), std::size_t(boxes.size()));
        // Writing the example only fills in the boxes: the states stay as at start-up and no
        // result lines appear.
        QCOMPARE(StatesOf(mainWindow()), kStartUpStates);
        QVERIFY(ShownLines(mainWindow()).isEmpty());
    }
};

QTEST_MAIN(ClearAndExampleTest)
#include "clear_and_example_test.moc"
