// From the main window to the class sheet: the input box's values as one
// column in input order, and the table データを整える cannot take.

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "main_window_fixture.h"
#include "sheet_window_controls.h"
#include "ui/sheet/sheet_window.h"

using namespace vorlent;
using namespace vorlent::testing;
using Kind = ScriptedDialogs::Kind;

class MainWindowSheetTest : public ProgramFixture {
    Q_OBJECT

    SheetWindow& sheet() { return program_->Sheet(); }
    QStringList SheetLines() { return sheet().CopyText().split('\n'); }
    QAction* InputAsSheetAction() { return mainWindow().findChild<QAction*>("inputAsSheetAction"); }

private slots:
    void init() { StartProgram(); }
    void cleanup() { StopProgram(); }

    // Not sorted as the deviation command's list: each value on its own row,
    // as typed, with its deviation value and rank beside it.
    void inputOpensAsOneColumnInInputOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("header");
        QTest::newRow("named by DATA1") << " 国語 "
                                        << "国語\t国語偏差値\t国語順位";
        QTest::newRow("no name") << ""
                                 << "データ\tデータ偏差値\tデータ順位";
    }
    void inputOpensAsOneColumnInInputOrder() {
        QFETCH(QString, name);
        QFETCH(QString, header);
        Controls(mainWindow()).dataEdit->setPlainText(kDeviationData);
        Controls(mainWindow()).xNameEdit->setText(name);
        Controls(mainWindow()).precision1Button->setChecked(true);
        QAction* action = InputAsSheetAction();
        QVERIFY(action);
        action->trigger();
        QVERIFY(sheet().isVisible());
        QCOMPARE(Controls(sheet()).precisionBox->currentIndex(), 1);
        const QStringList lines = SheetLines();
        // The first column is left for the summary's labels.
        QCOMPARE(lines.mid(0, 6), QStringList({"\t" + header, "\t45\t42.2\t4", "\t60\t50\t3", "\t72\t56.2\t2",
                                               "\t38\t38.6\t5", "\t85\t63\t1"}));
        QVERIFY(dialogs_->shown().empty());
    }

    // In the 表示 menu, with access keys, and in the result list's menu.
    void reachedFromTheViewMenuAndTheResultList() {
        QAction* action = InputAsSheetAction();
        QVERIFY(action);
        QCOMPARE(action->text(), QString("入力順の表で見る（成績表）(&T)"));
        auto* viewMenu = mainWindow().findChild<QMenu*>("viewMenu");
        QVERIFY(viewMenu);
        QCOMPARE(viewMenu->title(), QString("表示(&V)"));
        QVERIFY(viewMenu->actions().contains(action));
        QVERIFY(Controls(mainWindow()).menuBar->actions().contains(viewMenu->menuAction()));
        QVERIFY(Controls(mainWindow()).resultList->actions().contains(action));
    }

    // Names beside scores, or three score columns: the sheet is offered and,
    // taken, gets the text as it stands; the input box is left alone.
    void tidyOffersTheSheetForATable_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("firstSheetLine");
        QTest::newRow("names and scores")
            << "名前\t点数\n佐藤\t72\n鈴木\t85\n田中\t60" << true << "名前\t点数\t点数偏差値\t点数順位";
        QTest::newRow("three score columns")
            << "72,80,91\n65,70,88\n90,60,75" << true
            << "\t列1\t列1偏差値\t列1順位\t列2\t列2偏差値\t列2順位\t列3\t列3偏差値\t"
               "列3順位\t合計\t合計偏差値\t合計順位";
        QTest::newRow("declined") << "名前\t点数\n佐藤\t72\n鈴木\t85" << false << "";
    }
    void tidyOffersTheSheetForATable() {
        QFETCH(QString, text);
        QFETCH(bool, accept);
        QFETCH(QString, firstSheetLine);
        Controls(mainWindow()).dataEdit->setPlainText(text);
        dialogs_->QueueConfirm(accept);
        mainWindow().TidyInput();
        const QStringList asked = dialogs_->TextsOf(Kind::Confirmation);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains("成績表で開きますか"), qPrintable(asked[0]));
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), text);
        QCOMPARE(sheet().isVisible(), accept);
        if (accept) {
            QCOMPARE(SheetLines().first(), firstSheetLine);
            QVERIFY(dialogs_->TextsOf(Kind::Information).isEmpty());
        } else {
            // Declined: データを整える goes on as before.
            QVERIFY(dialogs_->TextsOf(Kind::Information).join("").contains("データにできない行が"));
        }
    }

    // One column with a typo, or pairs to tidy (a typo among them too), is
    // the input box's own data: no offer.
    void tidyKeepsTheInputBoxsOwnData() {
        for (const QString& text :
             {QString("45\n欠\n60"), QString("170\t65\n172\t70"), QString("身長\t体重\n170\t65\n17O\t1")}) {
            dialogs_->Forget();
            Controls(mainWindow()).dataEdit->setPlainText(text);
            mainWindow().TidyInput();
            QVERIFY2(!dialogs_->TextsOf(Kind::Confirmation).join("").contains("成績表"), qPrintable(text));
            QVERIFY(!sheet().isVisible());
        }
    }
};

QTEST_MAIN(MainWindowSheetTest)
#include "main_window_sheet_test.moc"
