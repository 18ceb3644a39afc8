// The main window's ways in and out: opening and dropping files, copying and
// saving result lines in either encoding, データを整える, the divisor
// setting and the window that grows.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <csignal>

#include "class_xlsx_fixture.h"
#include "main_window_fixture.h"
#include "scripted_dialogs.h"
#include "settings_folder.h"
#include "ui/main/input_box.h"
#include "ui/main/main_window.h"
#include "ui/shared/program.h"
#include "ui/shared/window_settings.h"
#include "ui/shared/workbook_import.h"
#include "window_test_files.h"

using namespace vorlent;
using namespace vorlent::testing;
using Kind = ScriptedDialogs::Kind;

namespace {

// Drives the main window through scripted dialogs and checks the input box, the result list, saved
// bytes and remembered settings after each command. Answers are queued in dialogs_ before the
// command that asks for them, and what was shown is read back from it afterwards. init() gives
// every test row a fresh program with forgotten settings, and cleanup() takes it down. MenuItem
// finds a command by its exact text, access key included, one level deep in the menu bar and gives
// null when nothing matches, so labels here must equal the menu's letter for letter.
QAction* MenuItem(MainWindow& window, const QString& text) {
    for (QAction* menu : Controls(window).menuBar->actions())
        for (QAction* item : menu->menu()->actions())
            if (item->text() == text) return item;
    return nullptr;
}

}  // namespace

// Qt Test runs the private slots and takes one whose name ends in _data as the table of rows for
// the test named before that ending. Q_OBJECT in a .cpp file needs the .moc file included after
// the class.
class MainWindowFilesTest : public ProgramFixture {
    Q_OBJECT

    QTemporaryDir folder_;
    // One folder serves the whole run and nothing empties it between tests, so a file written by
    // one row is still there for the next. Names matter where QFile::copy is used, since it
    // refuses to overwrite.
    QString PathOf(const QString& name) const { return folder_.filePath(name); }

private slots:
    void initTestCase() { PrepareApplication(*qobject_cast<QApplication*>(qApp)); }
    void init() {
        // Goes before the start, because a program takes up what an earlier one remembered:
        // populationDivisor and windowGrows leave a divisor and a size behind that would otherwise
        // reach the next test.
        ForgetSettings();
        StartProgram();
        mainWindow().show();
    }
    void cleanup() { StopProgram(); }

    void open_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8, CR LF") << QByteArray("45\r\n60\r\n") << "45\n60\n";
        QTest::newRow("Shift-JIS") << QByteArray("\x93\xBE\x93\x5F\r\n\x82\x54\x82\x4F") << "得点\n５０";
        // The literal is split after the mark, as the hex escape would otherwise take the digit 1
        // that follows as part of itself.
        QTest::newRow("UTF-8 with a mark") << QByteArray(
                                                  "\xEF\xBB\xBF"
                                                  "1,2\n3,4")
                                           << "1,2\n3,4";
        // The length is given because the text holds zero bytes: two for the mark and two for each
        // of 7 and the line feed make 6. Without it the array would end before the first zero,
        // after 3 bytes.
        QTest::newRow("UTF-16 LE with a mark") << QByteArray(
                                                      "\xFF\xFE"
                                                      "7\0\n\0",
                                                      6)
                                               << "7\n";
    }
    void open() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        Put(PathOf("data.txt"), bytes);
        Controls(mainWindow()).dataEdit->setPlainText("old");
        dialogs_->QueueOpenFile(PathOf("data.txt"));
        MenuItem(mainWindow(), "開く(&O)…")->trigger();
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), text);
        QVERIFY(dialogs_->TextsOf(Kind::Information).isEmpty());
        // One step back gives the old text; the folder is remembered.
        Controls(mainWindow()).dataEdit->undo();
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), QString("old"));
        QCOMPARE(RememberedFolder(), folder_.path());
    }

    void refusedFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1A\n\0\0", 10)
                                << "data.bin はテキストファイルではないので開けません。";
        // Empty bytes stand for a folder in place of a file; the test then makes a folder named
        // data.
        QTest::newRow("folder") << QByteArray() << "data を開けませんでした。";
    }
    void refusedFilesChangeNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString name = bytes.isEmpty() ? "data" : "data.bin";
        if (bytes.isEmpty())
            QVERIFY(QDir(folder_.path()).mkpath(name));
        else
            Put(PathOf(name), bytes);
        Controls(mainWindow()).dataEdit->setPlainText("45\n60");
        QVERIFY(!mainWindow().OpenFile(PathOf(name)));
        QCOMPARE(dialogs_->TextsOf(Kind::Information), QStringList{message});
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), QString("45\n60"));
    }

    // The class of the spreadsheet tests: 国語 and 数学 of the first sheet;
    // 鈴木 (no 国語) and 高橋 (欠) are left out.
    void openSpreadsheetTakesItsNumberColumns_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow(".xlsx") << "class.xlsx";
        QTest::newRow(".ods") << "class.ods";
    }
    void openSpreadsheetTakesItsNumberColumns() {
        QFETCH(QString, name);
        if (name.endsWith(".xlsx"))
            QVERIFY(vorlent::testing::WriteClassXlsx(PathOf(name).toStdString()));
        else
            QVERIFY(QFile::copy(QStringLiteral(VORLENT_SPREADSHEET_TEST_DATA "/class.ods"), PathOf(name)));
        Controls(mainWindow()).dataEdit->setPlainText("45\n60");

        QVERIFY(!mainWindow().OpenFile(PathOf(name)));  // the sheet chooser cancelled
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), QString("45\n60"));
        const ScriptedDialogs::Shown& choice = dialogs_->shown().back();
        QCOMPARE(choice.kind, Kind::Choice);
        QCOMPARE(choice.items, (QStringList{"成績", "二組"}));

        dialogs_->Forget();
        // Choices count from 0, so this is 成績. Its two number columns become one pair a line, the
        // values joined by a comma, and the message counts pairs (2組).
        dialogs_->QueueChoice(0);
        QVERIFY(mainWindow().OpenFile(PathOf(name)));
        QCOMPARE(dialogs_->TextsOf(Kind::Information),
                 QStringList{name + " の列「国語」と「数学」を読み込みます（2組）。\n"
                                    "数値でないセルや空のセルがある2行は除きます。"});
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), QString("72.5,0.1\n82.5,90"));

        dialogs_->Forget();
        dialogs_->QueueChoice(1);
        QVERIFY(mainWindow().OpenFile(PathOf(name)));
        QCOMPARE(dialogs_->TextsOf(Kind::Information),
                 QStringList{name + " の列「理科」を読み込みます（2個）。"});
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), QString("50\n70"));
    }

    // The chooser marks hidden sheets and starts at the sheet the book opens on.
    void sheetChooserStartsAtTheSheetTheBookOpensOn_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow(".xlsx") << "hidden-first.xlsx";
        QTest::newRow(".ods") << "hidden-first.ods";
    }
    void sheetChooserStartsAtTheSheetTheBookOpensOn() {
        QFETCH(QString, name);
        QVERIFY(QFile::copy(QStringLiteral(VORLENT_SPREADSHEET_TEST_DATA "/") + name, PathOf(name)));
        QVERIFY(!mainWindow().OpenFile(PathOf(name)));  // the sheet chooser cancelled
        const ScriptedDialogs::Shown& choice = dialogs_->shown().back();
        QCOMPARE(choice.kind, Kind::Choice);
        QCOMPARE(choice.items, (QStringList{"設定（非表示）", "1組", "2組"}));
        // The hidden sheet keeps its place at 0, so 1 is 1組; a chooser that began at the top would
        // give 0.
        QCOMPARE(choice.current, 1);
    }

    void unreadableSpreadsheetIsNamedWithTheReason() {
        // Opens with the four bytes of a zip entry, as a real .xlsx does, and goes on with 200
        // letters no zip reader can use, so the failure comes from the content and not from the
        // file's name.
        Put(PathOf("broken.xlsx"), QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x'));
        Controls(mainWindow()).dataEdit->setPlainText("45\n60");
        QVERIFY(!mainWindow().OpenFile(PathOf("broken.xlsx")));
        const QStringList said = dialogs_->TextsOf(Kind::Information);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.front().startsWith("ファイル broken.xlsx を読み込めません："),
                 qPrintable(said.front()));
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), QString("45\n60"));
    }

    // A slow import program: the window keeps answering, shows a progress
    // dialog, and its cancel button stops the program; nothing changes.
    void cancelStopsASlowImport() {
        QVERIFY(vorlent::testing::WriteClassXlsx(PathOf("slow.xlsx").toStdString()));
        const QString pidFile = PathOf("import.pid");
        const QString script = PathOf("slow-import");
        // exec puts sleep in the shell's place under the same process number, so the number
        // written to the file is that of the process which must be gone at the end.
        Put(script, ("#!/bin/sh\necho $$ > '" + pidFile + "'\nexec sleep 30\n").toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The variable belongs to the whole test process, so the old value is kept and put back
        // for the tests that run the real import.
        const QByteArray shipped = qgetenv("VORLENT_IMPORT_PROGRAM");
        qputenv("VORLENT_IMPORT_PROGRAM", script.toUtf8());
        Controls(mainWindow()).dataEdit->setPlainText("45\n60");

        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        // Ticks only while an event loop runs. OpenFile does not return before the import ends, so
        // the count shows whether the window was served meanwhile.
        ticker.start(20);
        bool clicked = false;
        QTimer canceller;
        // The click has to come from a timer, as the test's own code stands still inside OpenFile.
        // Until the progress dialog is up, each turn returns and the next tries again 50 ms later.
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (progress == nullptr || !progress->isVisible()) return;
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            clicked = true;
        });
        canceller.start(50);
        QElapsedTimer elapsed;
        elapsed.start();
        const bool opened = mainWindow().OpenFile(PathOf("slow.xlsx"));
        // Put back before the first check, because a failed QVERIFY returns at once.
        qputenv("VORLENT_IMPORT_PROGRAM", shipped);

        QVERIFY(!opened);
        QVERIFY(clicked);
        // The script sleeps for 30 seconds, so ending within 10 cannot be its own doing.
        QVERIFY2(elapsed.elapsed() < 10000, "the cancel did not end the import");
        // At one tick every 20 ms, ten ticks mean about 200 ms of a running event loop.
        QVERIFY2(ticks >= 10, "the event loop stood still while the import ran");
        // Cancelling is no error: no message follows. The progress dialog is a real widget and
        // does not count among the scripted ones.
        QCOMPARE(dialogs_->shown().size(), size_t{0});
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), QString("45\n60"));
        QFile pid(pidFile);
        QVERIFY(pid.open(QIODevice::ReadOnly));
        // Signal 0 is not delivered but tells whether the process exists. An ended child that
        // nobody has waited for still exists in this sense, so the import must also have collected
        // it.
        QVERIFY2(::kill(pid.readAll().trimmed().toInt(), 0) != 0, "the import program still runs");
    }

    void slowImportIsStoppedAtTheTimeLimit() {
        QVERIFY(vorlent::testing::WriteClassXlsx(PathOf("slow.xlsx").toStdString()));
        const QString script = PathOf("slow-import");
        Put(script, "#!/bin/sh\nexec sleep 30\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray shipped = qgetenv("VORLENT_IMPORT_PROGRAM");
        qputenv("VORLENT_IMPORT_PROGRAM", script.toUtf8());
        QFile file(PathOf("slow.xlsx"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QString error;
        try {
            // Called directly to give a limit of 300 ms, far under the script's 30 seconds. The
            // view points into bytes, which must live until the call returns.
            ImportWorkbook(&mainWindow(), std::string_view(bytes.constData(), bytes.size()), "slow.xlsx",
                           std::chrono::milliseconds(300));
        } catch (const SpreadsheetError& e) {
            error = QString::fromUtf8(e.what());
        }
        qputenv("VORLENT_IMPORT_PROGRAM", shipped);
        QCOMPARE(
            error,
            QString("ファイル slow.xlsx を読み込めません：読み込みに時間がかかりすぎるので中止しました"));
    }

    void missingImportProgramIsNamed() {
        QVERIFY(vorlent::testing::WriteClassXlsx(PathOf("class.xlsx").toStdString()));
        const QByteArray shipped = qgetenv("VORLENT_IMPORT_PROGRAM");
        qputenv("VORLENT_IMPORT_PROGRAM", PathOf("no-such-program").toUtf8());
        const bool opened = mainWindow().OpenFile(PathOf("class.xlsx"));
        qputenv("VORLENT_IMPORT_PROGRAM", shipped);
        QVERIFY(!opened);
        QCOMPARE(dialogs_->TextsOf(Kind::Information),
                 QStringList{"ファイル class.xlsx を読み込めません：読み込み用のプログラム vorlent-import "
                             "が見つかりません"});
    }

    void dropOnTheInputBox() {
        Put(PathOf("dropped.csv"), "2,3\n4,5\n");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(PathOf("dropped.csv"))});
        // The path is offered as text too, so the check at the end shows that the file is opened
        // and its name not pasted.
        data.setText(PathOf("dropped.csv"));
        QWidget* target = Controls(mainWindow()).dataEdit->viewport();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &drop);
        QCOMPARE(Controls(mainWindow()).dataEdit->toPlainText(), QString("2,3\n4,5\n"));
    }

    // Several lines selected with Ctrl-click come out in list order.
    void copySelectedLines() {
        Controls(mainWindow()).dataEdit->setPlainText(kDeviationData);
        Controls(mainWindow()).deviationButton->click();
        ResultListView& list = *Controls(mainWindow()).resultList;
        list.setFocus();
        list.selectionModel()->select(list.model()->index(11, 0), QItemSelectionModel::Select);
        list.selectionModel()->select(list.model()->index(0, 0), QItemSelectionModel::Select);
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("85（63.01）\n標準偏差：19.22\n"));
        QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text().count('\n'), 12);
        QStringList menu;
        for (QAction* item : list.actions()) menu << item->text();
        QCOMPARE(menu,
                 QStringList({"コピー(&C)", "すべて選択(&A)", "保存(&S)", "入力順の表で見る（成績表）(&T)"}));
    }

    void saveAs_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        // Shift-JIS files end their lines with CR LF and UTF-8 files with LF alone. The encoding
        // travels as int, a type test columns know already.
        QTest::newRow("Shift-JIS") << int(SaveEncoding::kShiftJis)
                                   << QByteArray("\x95\xBD\x8B\xCF\x81\x46\x36\x30\r\n");
        QTest::newRow("UTF-8") << int(SaveEncoding::kUtf8) << QByteArray("平均：60\n");
    }
    void saveAs() {
        QFETCH(int, encoding);
        QFETCH(QByteArray, bytes);
        Controls(mainWindow()).dataEdit->setPlainText(kDeviationData);
        Controls(mainWindow()).deviationButton->click();
        QAction* saveAs = MenuItem(mainWindow(), "名前を付けて保存(&A)…");
        QCOMPARE(saveAs->shortcut(), QKeySequence("Ctrl+Shift+S"));
        QVERIFY(saveAs->isEnabled());
        Put(PathOf("out.txt"), "old");
        dialogs_->QueueSaveFile(SaveChoice{PathOf("out.txt"), SaveEncoding(encoding)});
        dialogs_->QueueConfirm(true);
        saveAs->trigger();
        QCOMPARE(dialogs_->TextsOf(Kind::Confirmation),
                 QStringList{"out.txtはすでに存在します。上書きしますか？"});
        const QByteArray saved = Slurp(PathOf("out.txt"));
        // "　　平均：60" is the ninth line; its bytes without the two leading blanks.
        QVERIFY2(saved.contains(bytes), saved.toHex(' ').constData());
        // Counting single bytes is exact here, as neither encoding uses the values of CR and LF
        // inside a longer character.
        QCOMPARE(saved.count('\n'), 12);
        QCOMPARE(saved.count('\r'), encoding == int(SaveEncoding::kShiftJis) ? 12 : 0);
        QCOMPARE(RememberedFolder(), folder_.path());
    }

    void tidyIsOneUndoableStep() {
        InputBox& box = *Controls(mainWindow()).dataEdit;
        const QString pasted = "身長\t体重\n１７０\t６５\n172\t70\n\n17O\t1\n";
        box.setPlainText(pasted);
        dialogs_->QueueConfirm(true);
        QAction* tidy = MenuItem(mainWindow(), "データを整える(&D)");
        QCOMPARE(tidy->shortcut(), QKeySequence("Ctrl+Shift+D"));
        tidy->trigger();
        QCOMPARE(box.toPlainText(), QString("170,65\n172,70\n17O\t1\n"));
        QCOMPARE(dialogs_->TextsOf(Kind::Confirmation),
                 QStringList{"1 行目「身長\t体重」はデータではなく見出しのようです。消しますか？"});
        QCOMPARE(dialogs_->TextsOf(Kind::Information),
                 QStringList{"全角数字 5 か所、タブ 2 か所を直しました。空の行 1 行と見出しの行を消しました。"
                             "データにできない行が 1 行あります。最初の行を選んでいます。"});
        QCOMPARE(box.selectedText(), QString("17O\t1"));
        box.undo();
        QCOMPARE(box.toPlainText(), pasted);
    }

    // A stray quote leaves the text unreadable as a class table: nothing is
    // offered, and the tidy reports as usual instead of ending the program.
    void tidyOfTextTheSheetCannotRead() {
        InputBox& box = *Controls(mainWindow()).dataEdit;
        box.setPlainText("\"佐藤\t72\n鈴木\t85\n");
        MenuItem(mainWindow(), "データを整える(&D)")->trigger();
        QVERIFY(dialogs_->TextsOf(Kind::Confirmation).isEmpty());
        // Both lines hold a tab, yet it does not count as something to mend, because neither line
        // can be data.
        QCOMPARE(
            dialogs_->TextsOf(Kind::Information),
            QStringList{
                "直すところはありませんでした。データにできない行が 2 行あります。最初の行を選んでいます。"});
        QCOMPARE(box.toPlainText(), QString("\"佐藤\t72\n鈴木\t85\n"));
    }

    // 設定's choice reaches both analyses and is remembered.
    void populationDivisor() {
        QAction* population = MenuItem(mainWindow(), "分散・標準偏差を n で割る（母集団）(&N)");
        QVERIFY(MenuItem(mainWindow(), "分散・標準偏差を n − 1 で割る（標本）(&M)")->isChecked());
        population->trigger();
        QVERIFY(population->isChecked());
        QCOMPARE(RememberedDivisor(), Divisor::kPopulation);
        Controls(mainWindow()).dataEdit->setPlainText(kDeviationData);
        Controls(mainWindow()).deviationButton->click();
        // The mean is 60 and the squared distances add up to 1478; divided by 5 and rooted that is
        // 17.19, and 85 gets 50 + 10 × 25 / 17.19 = 64.54. With n − 1 it is 19.22 and 63.01, as in
        // copySelectedLines.
        QCOMPARE(ShownLines(mainWindow()).first(), QString("85（64.54）"));
        QCOMPARE(ShownLines(mainWindow()).last(), QString("母標準偏差：17.19"));
        Controls(mainWindow()).dataEdit->setPlainText(kPairData);
        Controls(mainWindow()).pairsButton->click();
        // The first values 2, 4, 6, 8, 10 have the mean 6 and squared distances adding up to 40;
        // 40 / 5 = 8, whose root is 2.83.
        QCOMPARE(ShownLines(mainWindow()).at(5), QString("母標準偏差：2.83"));

        // The new program has a new window, so the choice can only come from the settings.
        // Pointers taken before this, such as population, are dead now.
        StopProgram();
        StartProgram();
        QCOMPARE(mainWindow().ChosenDivisor(), Divisor::kPopulation);
    }

    // No two commands share a shortcut; Ctrl+T opens the class sheet.
    void shortcutsAreDistinct() {
        QList<QKeySequence> seen;
        for (QAction* action : mainWindow().findChildren<QAction*>()) {
            if (action->shortcut().isEmpty() || action->parent() == Controls(mainWindow()).resultList)
                continue;
            QVERIFY2(!seen.contains(action->shortcut()), qPrintable(action->text()));
            seen << action->shortcut();
        }
        auto* sheet = mainWindow().findChild<QAction*>("sheetAction");
        QVERIFY(sheet);
        QCOMPARE(sheet->shortcut(), QKeySequence("Ctrl+T"));
    }

    // The editor's own key bindings do not take the window's shortcuts.
    void shortcutsReachTheWindowFromTheInputBox() {
        mainWindow().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow()));
        InputBox& box = *Controls(mainWindow()).dataEdit;
        box.setPlainText("８５\n６０");
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(box.toPlainText(), QString("85\n60"));
        QTest::keyClick(&box, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs_->TextsOf(Kind::OpenFile).size(), 1);
        // Ctrl+T opens the class sheet; the editor would swap lines with it.
        int fired = 0;
        auto* sheet = mainWindow().findChild<QAction*>("sheetAction");
        QVERIFY(sheet);
        connect(sheet, &QAction::triggered, [&fired] { ++fired; });
        // From the second line, where swapping with the line above would turn the text into 60 and
        // 85; on the first line a swap could go unnoticed.
        box.setCursorPosition(1, 0);
        QTest::keyClick(&box, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(fired, 1);
        QCOMPARE(box.toPlainText(), QString("85\n60"));
    }

    // Larger, the input box, the result list and the name fields take the
    // room; the buttons move along; back at the form's size all is as before.
    void windowGrows() {
        QWidget& central = *mainWindow().centralWidget();
        QList<QRect> before;
        // Only the controls placed directly on the form; before holds their places in the same
        // order, so one index serves both lists.
        const QList<QWidget*> controls = central.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls) before << control->geometry();
        QCOMPARE(mainWindow().minimumSize(), mainWindow().size());

        mainWindow().resize(mainWindow().size() + QSize(200, 100));
        QCOMPARE(central.size(), QSize(689, 494));
        // Across, the room is used up: 8 + 261 = 269, the button runs from 276 to 381, and the
        // list from 388 to 681, 8 short of the width 689.
        QCOMPARE(Controls(mainWindow()).dataEdit->geometry(), QRect(8, 80, 261, 333));
        QCOMPARE(Controls(mainWindow()).deviationButton->geometry(), QRect(276, 81, 105, 20));
        QCOMPARE(Controls(mainWindow()).resultList->geometry(), QRect(388, 80, 293, 333));
        QCOMPARE(Controls(mainWindow()).xNameEdit->geometry(), QRect(115, 436, 558, 20));
        QCOMPARE(Controls(mainWindow()).namesFrame->geometry(), QRect(8, 425, 673, 64));
        QCOMPARE(Controls(mainWindow()).titleLabel->pos(),
                 before.at(controls.indexOf(Controls(mainWindow()).titleLabel)).topLeft());

        mainWindow().resize(10, 10);  // never below the form
        QCOMPARE(central.size(), QSize(489, 394));
        for (int i = 0; i < controls.size(); ++i) QCOMPARE(controls.at(i)->geometry(), before.at(i));

        mainWindow().resize(mainWindow().size() + QSize(50, 20));
        const QSize grown = mainWindow().size();
        // Everything taken from the window above is gone after the stop; the new window has the
        // remembered size before it is shown.
        mainWindow().close();
        StopProgram();
        StartProgram();
        QCOMPARE(mainWindow().size(), grown);
    }
};

QTEST_MAIN(MainWindowFilesTest)
#include "main_window_files_test.moc"
