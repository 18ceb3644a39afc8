// Clear and Writing example in the main window: what they change and what
// they leave alone.

#include <QTest>
#include <memory>

#include "Unit1.h"
#include "main_window_fixture.h"
#include "program.h"
#include "scripted_dialogs.h"

using namespace vorlent;
using namespace vorlent::testing;
using Kind = ScriptedDialogs::Kind;

namespace {
const QString kSamplePairs = "120,34\n76,78\n90,23.45\n73.4,21.5\n83.3,30";
}

class ClearAndExampleTest : public ProgramFixture {
    Q_OBJECT

private slots:
    void init() {
        StartProgram();
        form().show();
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
        form().Memo1->setPlainText("45\n60\n72\n38\n85");
        QTest::mouseClick(form().RadioGroup1Item4, Qt::LeftButton);
        QTest::mouseClick(form().Button1, Qt::LeftButton);
        form().Edit1->setText("x name");
        form().Edit2->setText("y name");
        const QStringList lines = ShownLines(form());
        QCOMPARE(lines.size(), 12);

        dialogs_->QueueConfirm(yes);
        QTest::mouseClick(form().Button4, Qt::LeftButton);

        QCOMPARE(dialogs_->TextsOf(Kind::Confirmation),
                 QStringList{"左のデータをすべて消去しますが、よろしいですか？"});
        QCOMPARE(ShownLines(form()), yes ? QStringList() : lines);
        QCOMPARE(form().Memo1->toPlainText(), yes ? QString() : QString("45\n60\n72\n38\n85"));
        QCOMPARE(form().Edit1->text(), yes ? QString() : QString("x name"));
        QCOMPARE(form().Edit2->text(), yes ? QString() : QString("y name"));
        QCOMPARE(StatesOf(form()), kAllOn);
        QCOMPARE(form().PrecisionIndex(), 4);
    }

    // The five sample lines are added after whatever the box holds, by the
    // line-adding rule; the names are always replaced.
    void writingExample_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty box") << "" << 1 << kSamplePairs + "\n";
        QTest::newRow("box ending with a value") << "5" << 1 << "5\n" + kSamplePairs;
        QTest::newRow("box ending with a line break") << "5\n" << 1 << "5\n" + kSamplePairs + "\n";
        QTest::newRow("twice on an empty box") << "" << 2 << kSamplePairs + "\n" + kSamplePairs + "\n";
    }
    void writingExample() {
        QFETCH(QString, before);
        QFETCH(int, runs);
        QFETCH(QString, after);
        form().Memo1->setPlainText(before);
        form().Edit1->setText("typed 1");
        form().Edit2->setText("typed 2");

        for (int i = 0; i < runs; ++i) form().N1->trigger();

        QCOMPARE(form().Memo1->toPlainText(), after);
        QCOMPARE(form().Edit1->text(), QString("携帯電話の重さ（g）"));
        QCOMPARE(form().Edit2->text(), QString("待受時間（分）"));
        QStringList boxes;
        for (int i = 0; i < runs; ++i)
            boxes << "偏差値を求めたいのならば、ただそのまま数値を改行して書いていけばいいです。"
                  << "二変数を使うのならば以下のように書きます。";
        QCOMPARE(dialogs_->TextsOf(Kind::Information), boxes);
        QCOMPARE(dialogs_->shown().size(), std::size_t(boxes.size()));
        QCOMPARE(StatesOf(form()), kStartUpStates);
        QVERIFY(ShownLines(form()).isEmpty());
    }
};

QTEST_MAIN(ClearAndExampleTest)
#include "clear_and_example_test.moc"
