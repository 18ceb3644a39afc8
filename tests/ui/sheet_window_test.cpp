// The class-sheet window: a table pasted or opened, the sheet shown, sorted,
// copied and saved, the left-out cells pointed at, and the messages.

#include "ui/sheet/sheet_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <deque>
#include <memory>
#include <string>

#include "analysis/class_sheet.h"
#include "analysis/sheet_layout.h"
#include "app/sheet_results.h"
#include "class_xlsx_fixture.h"
#include "homeroom_fixture.h"
#include "scripted_dialogs.h"
#include "sheet_window_controls.h"
#include "spreadsheet/spreadsheet_reader.h"
#include "ui/distribution/distribution_window.h"
#include "ui/main/main_window.h"
#include "ui/shared/program.h"
#include "ui/sheet/sheet_file_dialogs.h"
#include "window_test_files.h"

using namespace vorlent;
using vorlent::testing::Controls;
using vorlent::testing::Put;
using vorlent::testing::Slurp;
using Kind = ScriptedDialogs::Kind;

namespace {

// A class of five: 鈴木 was absent from 数学 (欠).
const QString kClass =
    "名前\t国語\t数学\n"
    "佐藤\t45\t80\n"
    "鈴木\t60\t欠\n"
    "高橋\t72\t70\n"
    "田中\t38\t90\n"
    "伊藤\t85\t60\n";

// Stands in for the file dialogs: a test queues its answers before the action that asks, and they
// are taken first in, first out. The three queues are separate, so an answer for saving cannot be
// used up by an opening.
class ScriptedSheetFiles : public SheetFileDialogs {
public:
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<SheetSaveChoice>> saveAnswers;
    std::deque<std::optional<QStringList>> openManyAnswers;  // several chosen at once

    std::optional<QString> OpenTableFile() override { return Take(openAnswers); }
    std::optional<QStringList> OpenTableFiles() override {
        // With no answer of several files queued, the base class's own version answers, so a test
        // that queued one file in openAnswers can use the same Ctrl+O.
        return openManyAnswers.empty() ? SheetFileDialogs::OpenTableFiles() : Take(openManyAnswers);
    }
    std::optional<SheetSaveChoice> SaveSheetFile(const QString&) override { return Take(saveAnswers); }

private:
    template <class T>
    static std::optional<T> Take(std::deque<std::optional<T>>& answers) {
        // An empty queue answers like a cancelled dialog. A test that wants a cancel therefore
        // queues nothing.
        if (answers.empty()) return std::nullopt;
        // Copied before pop_front(), which destroys the element that front() refers to.
        const std::optional<T> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace

// Each test drives a whole Program through its sheet window and checks what the widgets, the
// clipboard, the files and the scripted dialogs then hold. The program gets its dialogs by
// reference, so dialogs_ and files_ are declared before program_ and outlive it even when the
// members are destroyed without cleanup().
class SheetWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<ScriptedSheetFiles> files_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<QTemporaryDir> folder_;

    SheetWindow& sheet() { return program_->Sheet(); }
    // The model is asked of the table at each call, not kept. Its rows are in the order shown, so
    // after a sort row 0 is the top line of the view, not the first line of the input.
    const QAbstractItemModel& view() { return *Controls(sheet()).tableView->model(); }

    // The view's cell by its row in the view and its column header.
    QString Cell(int row, const QString& header) {
        for (int c = 0; c < view().columnCount(); ++c)
            if (view().headerData(c, Qt::Horizontal).toString() == header)
                return view().index(row, c).data().toString();
        // A text no cell would hold, so that a comparison with a missing column fails and names
        // the column, even where an empty cell is expected.
        return "<no column " + header + ">";
    }
    // The number of the first column with this header, or -1 if there is none; the tests use -1 to
    // show that a column is not calculated.
    int ColumnOf(const QString& header) {
        for (int c = 0; c < view().columnCount(); ++c)
            if (view().headerData(c, Qt::Horizontal).toString() == header) return c;
        return -1;
    }
    void ClickHeader(const QString& header) {
        QHeaderView* headers = Controls(sheet()).tableView->horizontalHeader();
        const int column = ColumnOf(header);
        // The click goes to the viewport, where a header view gets its mouse events, five pixels
        // inside the section and at half its height. The column must exist and be scrolled into
        // view, or the click lands elsewhere.
        QTest::mouseClick(headers->viewport(), Qt::LeftButton, {},
                          QPoint(headers->sectionViewportPosition(column) + 5, headers->height() / 2));
    }
    // Goes by way of the clipboard and the Ctrl+V key, as the user does; tests that are not about
    // pasting call TakeTable() directly.
    void PasteWithKeys(const QString& text) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(Controls(sheet()).tableView, Qt::Key_V, Qt::ControlModifier);
    }
    QString WholeSheetTsv() {
        // The writer hands over the text piece by piece, so the pieces are joined here. Results()
        // must not be null: a table has to have been calculated first.
        std::string text;
        WriteSheetText(sheet().Results()->sheet, SheetFormat::kTsv,
                       [&text](std::string_view p) { text += p; });
        return QString::fromStdString(text);
    }

private slots:
    void init() {
        dialogs_ = std::make_unique<ScriptedDialogs>();
        files_ = std::make_unique<ScriptedSheetFiles>();
        program_ = std::make_unique<Program>(*dialogs_);
        // The file dialogs are replaced before the window is shown, so no test can run into a real
        // one.
        sheet().SetFileDialogs(*files_);
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        sheet().show();
        // Clicks and column positions need a window that is laid out and on the screen; show()
        // alone does not wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(&sheet()));
    }
    // The program goes first, as it refers to the dialogs and the file dialogs, and the folder
    // last, when no window is left that could use a file in it.
    void cleanup() {
        program_.reset();
        files_.reset();
        dialogs_.reset();
        folder_.reset();
    }

    void menuItemOfTheMainWindowOpensTheSheet() {
        // init() has already shown the window; unless it is hidden here, the check for visibility
        // would pass without the menu item doing anything.
        sheet().hide();
        auto* action = program_->Main().findChild<QAction*>("sheetAction");
        QVERIFY(action != nullptr);
        QCOMPARE(action->text(), QString("成績表(&T)"));
        QCOMPARE(action->shortcut(), QKeySequence("Ctrl+T"));
        action->trigger();
        QVERIFY(sheet().isVisible());
        sheet().TakeTable(kClass);
        sheet().ShowDistribution();
        QVERIFY(sheet().Distribution().isVisible());
        // The program ends with its main window.
        program_->Main().close();
        // Both windows were visible just before, so closing the main window must have hidden them.
        QVERIFY(!sheet().isVisible());
        QVERIFY(!sheet().Distribution().isVisible());
    }

    void pastedTableIsShownInItsOrder() {
        PasteWithKeys(kClass);
        // An absent pupil's 欠 is no reason for a message box; the cell is only left out of the
        // calculation.
        QVERIFY(dialogs_->shown().empty());
        QStringList headers;
        for (int c = 0; c < view().columnCount(); ++c)
            headers << view().headerData(c, Qt::Horizontal).toString();
        // One name column, then three columns for each of the two subjects and for the total: 1 +
        // 3 × 3 = 10. The total comes last.
        QCOMPARE(headers, QStringList({"名前", "国語", "国語偏差値", "国語順位", "数学", "数学偏差値",
                                       "数学順位", "合計", "合計偏差値", "合計順位"}));
        QCOMPARE(view().rowCount(), 5);
        // 国語 is 45, 60, 72, 38, 85 with mean 60. The squared differences add up to 1478, and 1478
        // / 4 = 369.5 gives a standard deviation of 19.22. 佐藤's 45 is then 50 - 10 × 15 / 19.22 =
        // 42.20.
        const QStringList names{"佐藤", "鈴木", "高橋", "田中", "伊藤"};
        // Shown with the chosen two decimals, so that the points line up.
        const QStringList deviation{"42.20", "50.00", "56.24", "38.56", "63.01"};
        const QStringList ranks{"4", "3", "2", "5", "1"};
        // 数学 over 80, 70, 90, 60: mean 75, standard deviation √(500 / 3) = 12.91.
        const QStringList mathDeviation{"53.87", "", "46.13", "61.62", "38.38"};
        // A total needs all the scores: 佐藤 has 45 + 80 = 125, while 鈴木, without a 数学 score, has no
        // total instead of 60.
        const QStringList totals{"125", "", "142", "128", "145"};
        for (int r = 0; r < 5; ++r) {
            QCOMPARE(Cell(r, "名前"), names[r]);
            QCOMPARE(Cell(r, "国語偏差値"), deviation[r]);
            QCOMPARE(Cell(r, "国語順位"), ranks[r]);
            QCOMPARE(Cell(r, "数学偏差値"), mathDeviation[r]);
            QCOMPARE(Cell(r, "合計"), totals[r]);
        }
        // The text that was left out still stands in its cell, so the reader sees why the
        // calculated cells beside it are empty.
        QCOMPARE(Cell(1, "数学"), QString("欠"));
        // Row headers are the input's line numbers, as the reports name them.
        QCOMPARE(view().headerData(1, Qt::Vertical).toString(), QString("3"));
        // The summary under the table: 人数 and 平均値 of 国語.
        const QAbstractItemModel& summary = *Controls(sheet()).summaryView->model();
        // The summary has the same columns as the table, so ColumnOf() serves for both. 数学 counts
        // 4 of the 5 pupils, because 欠 is no number.
        QCOMPARE(summary.index(0, 0).data().toString(), QString("人数"));
        QCOMPARE(summary.index(0, ColumnOf("数学")).data().toString(), QString("4"));
        QCOMPARE(summary.index(1, ColumnOf("国語")).data().toString(), QString("60.00"));
        // What was pasted stays in the input tab.
        Controls(sheet()).tabs->setCurrentIndex(1);
        QCOMPARE(Controls(sheet()).inputEdit->toPlainText(), kClass);
    }

    // Each column is as wide as the widest of its header, its cells and its
    // summary cells, and the summary's column stands under the table's.
    void columnsFitTheirWidestCell() {
        sheet().TakeTable(kClass);
        // The views are taken as QAbstractItemView because sizeHintForColumn() is public there but
        // protected in QTableView.
        const QAbstractItemView& table = *Controls(sheet()).tableView;
        const QAbstractItemView& summary = *Controls(sheet()).summaryView;
        for (int c = 0; c < view().columnCount(); ++c) {
            const int widest =
                std::max({table.sizeHintForColumn(c), summary.sizeHintForColumn(c),
                          Controls(sheet()).tableView->horizontalHeader()->sectionSizeHint(c)});
            // The table and the summary must both take the larger width. If each fitted only its
            // own cells, their columns would drift apart from left to right.
            QCOMPARE(Controls(sheet()).tableView->columnWidth(c), widest);
            QCOMPARE(Controls(sheet()).summaryView->columnWidth(c), widest);
        }
    }

    void precisionAndDivisorAreChosenInTheWindow() {
        sheet().TakeTable(kClass);
        ClickHeader("国語偏差値");
        ClickHeader("国語偏差値");  // highest first: 伊藤 (85)
        // Computed again, the view keeps its order.
        Controls(sheet()).divisorBox->setCurrentIndex(1);
        QCOMPARE(Cell(0, "名前"), QString("伊藤"));
        // Box entry 1 divides by n: 1478 / 5 = 295.6, standard deviation 17.19, so 85 gives 50 +
        // 10 × 25 / 17.19 = 64.54. Dividing by n - 1 gave 63.01.
        QCOMPARE(Cell(0, "国語偏差値"), QString("64.54"));
        Controls(sheet()).precisionBox->setCurrentIndex(0);
        // Precision entry 0 shows no decimals, and 64.54 rounds to 65. Back with n - 1, the 63.01
        // becomes 63.
        QCOMPARE(Cell(0, "国語偏差値"), QString("65"));
        Controls(sheet()).divisorBox->setCurrentIndex(0);
        QCOMPARE(Cell(0, "国語偏差値"), QString("63"));
        // The lowest score is still at the bottom after three recalculations, so the whole order
        // held and not just the top row.
        QCOMPARE(Cell(4, "名前"), QString("田中"));
    }

    void headerClickSortsTheViewButNotTheCopy() {
        sheet().TakeTable(kClass);
        ClickHeader("国語偏差値");
        // The first click on a header sorts the lowest first: 田中 has 38, 伊藤 85.
        QCOMPARE(Cell(0, "名前"), QString("田中"));
        QCOMPARE(Cell(4, "名前"), QString("伊藤"));
        // Nothing selected: the whole sheet, as the TSV output has it.
        QCOMPARE(sheet().CopyText(), WholeSheetTsv());
        // The copy drops the trailing zeros that the view keeps for alignment: 42.2 here is 42.20
        // in the cell.
        QVERIFY(sheet().CopyText().startsWith(
            "名前\t国語\t国語偏差値\t国語順位\t数学\t数学偏差値\t数学順位\t合計\t"
            "合計偏差値\t合計順位\n佐藤\t45\t42.2\t4\t80\t53.87\t2\t125\t"));
        Controls(sheet()).viewOrderCopyAction->setChecked(true);
        const QStringList lines = sheet().CopyText().split('\n');
        QVERIFY(lines[1].startsWith("田中\t38\t"));
        QVERIFY(lines[5].startsWith("伊藤\t85\t"));
        QCOMPARE(lines[6], QString());
        QVERIFY(lines[7].startsWith("人数\t5\t"));
        // Cells without a number go last, so 鈴木's missing total does not
        // stand among the numbers.
        ClickHeader("合計");
        QCOMPARE(Cell(4, "名前"), QString("鈴木"));
    }

    void ctrlCCopiesTheSelectedRowsAndColumns() {
        sheet().TakeTable(kClass);
        ClickHeader("国語");  // 田中, 佐藤, 鈴木, 高橋, 伊藤
        QTableView* table = Controls(sheet()).tableView;
        const int name = ColumnOf("名前"), score = ColumnOf("国語");
        auto* selection = table->selectionModel();
        // Select adds to the selection, so the two calls together mark the names and scores of the
        // top two rows in the view, 田中 and 佐藤.
        selection->select(QItemSelection(table->model()->index(0, name), table->model()->index(1, name)),
                          QItemSelectionModel::Select);
        selection->select(QItemSelection(table->model()->index(0, score), table->model()->index(1, score)),
                          QItemSelectionModel::Select);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // The header line comes along although only cells were selected. The rows follow the
        // input, where 佐藤 stands before 田中, not the sorted view.
        QCOMPARE(QApplication::clipboard()->text(), QString("名前\t国語\n佐藤\t45\n田中\t38\n"));
        Controls(sheet()).viewOrderCopyAction->setChecked(true);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("名前\t国語\n田中\t38\n佐藤\t45\n"));
    }

    void clickOnALeftOutCellSelectsIt() {
        sheet().TakeTable(kClass + "小林\t休\t75\n");
        ClickHeader("国語");  // the view's rows are no longer the input's
        QListView* list = Controls(sheet()).noticeList;
        // One line for the subjects and one for each of the two left-out cells, in the order of
        // the input lines.
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QString("科目：国語、数学"));
        QCOMPARE(list->model()->index(1, 0).data().toString(),
                 QString("3行目の数学「欠」は数値でないので除きました。"));
        QCOMPARE(list->model()->index(2, 0).data().toString(),
                 QString("7行目の国語「休」は数値でないので除きました。"));
        // Each notice is paired with the text of its cell. Notice 0 names the subjects and points
        // at no cell, so it is not clicked here.
        for (const auto& [notice, text] : {std::pair{1, QString("欠")}, std::pair{2, QString("休")}}) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(notice, 0)).center());
            const QModelIndexList selected = Controls(sheet()).tableView->selectionModel()->selectedIndexes();
            // The second click must replace the selection of the first; adding to it would give
            // two cells.
            QCOMPARE(selected.size(), 1);
            QCOMPARE(selected.front(), Controls(sheet()).tableView->currentIndex());
            QCOMPARE(selected.front().data().toString(), text);
        }
    }

    // The file format travels as an int and is cast back in the test, so the enum needs no
    // meta-type of its own.
    void savedCsvHasTheChosenEncoding_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        // With 40 and 60 the mean is 50 and the standard deviation √(200 / 1) = 14.14, so the
        // pupils get 50 ± 10 × 10 / 14.14, that is 42.93 and 57.07. An empty line parts the sheet
        // from the summary, whose lines keep the sheet's number of columns.
        QTest::newRow("UTF-8 with a byte-order mark")
            << static_cast<int>(SheetFileFormat::kCsvUtf8WithMark)
            << QByteArray(
                   "\xEF\xBB\xBF名前,国語,国語偏差値,国語順位\r\n佐藤,40,42.93,2\r\n鈴木,60,57.07,1\r\n\r\n"
                   "人数,2,,\r\n平均値,50.00,,\r\n標準偏差,14.14,,\r\n最高点,60,,\r\n最低点,40,,\r\n中央値,"
                   "50.00,,\r\n第1四分位数,40.00,,\r\n第3四分位数,60.00,,\r\n四分位範囲,20.00,,"
                   "\r\n");
        // The digits 1 and 3 are literals of their own because a hexadecimal escape takes in all
        // the hexadecimal digits after it: written together, \xE6 and 1 would be read as one
        // number.
        QTest::newRow("Shift-JIS")
            << static_cast<int>(SheetFileFormat::kCsvShiftJis)
            << QByteArray(
                   "\x96\xBC\x91O,\x8D\x91\x8C\xEA,\x8D\x91\x8C\xEA\x95\xCE\x8D\xB7\x92l,"
                   "\x8D\x91\x8C\xEA\x8F\x87\x88\xCA\r\n"
                   "\x8D\xB2\x93\xA1,40,42.93,2\r\n"
                   "\x97\xE9\x96\xD8,60,57.07,1\r\n"
                   "\r\n"
                   "\x90l\x90\x94,2,,\r\n"
                   "\x95\xBD\x8B\xCF\x92l,50.00,,\r\n"
                   "\x95W\x8F\x80\x95\xCE\x8D\xB7,14.14,,\r\n"
                   "\x8D\xC5\x8D\x82\x93_,60,,\r\n"
                   "\x8D\xC5\x92\xE1\x93_,40,,\r\n"
                   "\x92\x86\x89\x9B\x92l,50.00,,\r\n"
                   "\x91\xE6"
                   "1"
                   "\x8E\x6C\x95\xAA\x88\xCA\x90\x94,40.00,,\r\n"
                   "\x91\xE6"
                   "3"
                   "\x8E\x6C\x95\xAA\x88\xCA\x90\x94,60.00,,\r\n"
                   "\x8E\x6C\x95\xAA\x88\xCA\x94\xCD\x88\xCD,20.00,,\r\n");
    }
    void savedCsvHasTheChosenEncoding() {
        QFETCH(int, encoding);
        QFETCH(QByteArray, bytes);
        sheet().TakeTable("名前,国語\n佐藤,40\n鈴木,60\n");
        const QString path = folder_->filePath("成績.csv");
        // The file exists beforehand, so the comparison of all bytes also shows that its old
        // content is replaced and not added to.
        Put(path, "old");
        files_->saveAnswers.push_back(SheetSaveChoice{path, static_cast<SheetFileFormat>(encoding)});
        QTest::keyClick(Controls(sheet()).tableView, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(dialogs_->shown().empty());
        QCOMPARE(Slurp(path), bytes);
        // Cancelled: nothing written.
        QFile::remove(path);
        // The one queued answer is used up, so this time the dialog counts as cancelled. The file
        // was removed just before, so writing anything would make it appear again.
        sheet().Save();
        QVERIFY(!QFile::exists(path));
    }

    // Names Shift-JIS cannot hold: named before the Shift-JIS CSV is written;
    // Yes gives the UTF-8 CSV, No the Shift-JIS one with "?".
    void shiftJisCsvNamesWhatItCannotHold() {
        sheet().TakeTable("名前,国語\n😀,40\nü,60\n");
        const QString path = folder_->filePath("成績.csv");
        for (const bool utf8 : {true, false}) {
            // The answer to the question is queued before Save(), because the question is asked
            // while Save() runs.
            dialogs_->QueueConfirm(utf8);
            files_->saveAnswers.push_back(SheetSaveChoice{path, SheetFileFormat::kCsvShiftJis});
            sheet().Save();
            // The messages add up over the two rounds, so the latest is compared. It names each
            // character once, in the order of the table, with a blank between them.
            QCOMPARE(dialogs_->TextsOf(Kind::Confirmation).last(),
                     QString("次の文字は Shift-JIS で保存できません：😀 ü\nUTF-8 で保存しますか？"
                             "（「いいえ」では「?」に置き換えて保存します。）"));
            const QByteArray bytes = Slurp(path);
            QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), utf8);
            // The emoji takes two units in UTF-16 and four bytes in UTF-8, but must become a
            // single question mark.
            QCOMPARE(bytes.contains("\r\n?,40,"), !utf8);
        }
    }

    void failedSaveLeavesTheOldFileAndSaysWhy() {
        sheet().TakeTable(kClass);
        const QString path = folder_->filePath("a.csv");
        Put(path, "old");
        // A writer that reports zero bytes written plays the part of a full disk: the save fails
        // after it has begun, not when the file is chosen.
        sheet().SetSaveWriter([](int, std::string_view) -> std::size_t { return 0; });
        files_->saveAnswers.push_back(SheetSaveChoice{path, SheetFileFormat::kCsvUtf8WithMark});
        sheet().Save();
        QCOMPARE(dialogs_->TextsOf(Kind::ErrorReport).size(), 1);
        // The old content must still be whole, so a save may not empty or shorten the target
        // before the new content is complete.
        QCOMPARE(Slurp(path), QByteArray("old"));
    }

    // 保存 never writes over the file the table was opened from, by any name;
    // once another table is taken in, that file may be written again.
    void saveRefusesTheFileTheTableCameFrom() {
        const QString path = folder_->filePath("class.csv");
        Put(path, kClass.toUtf8());
        QVERIFY(sheet().OpenFile(path));
        const QString link = folder_->filePath("link.xlsx");
        // The link has another name and another ending than the file, so comparing paths as text
        // would not see that both lead to the same file.
        QVERIFY(QFile::link(path, link));
        for (const QString& target : {path, link}) {
            files_->saveAnswers.push_back(SheetSaveChoice{target, SheetFileFormat::kXlsx});
            sheet().Save();
            // The message names the path the user chose, which for the link is the link itself and
            // not the file behind it.
            QCOMPARE(dialogs_->TextsOf(Kind::Information).last(),
                     QString("入力と同じファイルには書き込みません: ") + target);
        }
        // Reading the original covers both rounds, since writing through the link would have
        // changed this same file.
        QCOMPARE(Slurp(path), kClass.toUtf8());
        QVERIFY(dialogs_->TextsOf(Kind::ErrorReport).isEmpty());

        // The same data given as text no longer comes from a file, so the path that was refused
        // before is now accepted.
        sheet().TakeTable(kClass);
        files_->saveAnswers.push_back(SheetSaveChoice{path, SheetFileFormat::kCsvUtf8WithMark});
        sheet().Save();
        QVERIFY(Slurp(path).startsWith("\xEF\xBB\xBF名前,国語,国語偏差値"));
    }

    void openedFilesAreReadInTheirEncoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-8") << QByteArray("名前,国語\r\n佐藤,40\r\n鈴木,60\r\n");
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF名前,国語\n佐藤,40\n鈴木,60");
        QTest::newRow("Shift-JIS") << QByteArray(
            "\x96\xBC\x91O,\x8D\x91\x8C\xEA\r\n\x8D\xB2\x93\xA1,40\r\n"
            "\x97\xE9\x96\xD8,60\r\n");
        // The length is given because UTF-16 text holds zero bytes, at which a plain C string
        // would end. The two lines have 20 and 16 bytes, 36 together.
        QTest::newRow("UTF-16 LE with its mark") << QByteArray(
            "\xFF\xFE\x0D\x54\x4D\x52\x2C\x00\xFD\x56\x9E\x8A\x0A\x00\x50\x4F\xE4\x85\x2C\x00"
            "\x34\x00\x30\x00\x0A\x00\x34\x92\x28\x67\x2C\x00\x36\x00\x30\x00",
            36);
    }
    void openedFilesAreReadInTheirEncoding() {
        QFETCH(QByteArray, bytes);
        const QString path = folder_->filePath("class.csv");
        Put(path, bytes);
        files_->openAnswers.push_back(path);
        QTest::keyClick(Controls(sheet()).tableView, Qt::Key_O, Qt::ControlModifier);
        // On failure the messages that were shown are printed, since they tell why the file was
        // not taken.
        QVERIFY2(dialogs_->shown().empty(), qPrintable(dialogs_->TextsOf(Kind::Information).join('|')));
        QCOMPARE(view().headerData(0, Qt::Horizontal).toString(), QString("名前"));
        QCOMPARE(Cell(0, "名前"), QString("佐藤"));
        // The rows hold the same two scores, 40 and 60, so one expected value serves all the
        // encodings.
        QCOMPARE(Cell(1, "国語偏差値"), QString("57.07"));
    }

    // Several files chosen at once are a grade, one class each; the sheet is
    // then never saved over any of them.
    void severalOpenedFilesAreJoinedAsClasses() {
        const QString first = folder_->filePath("1組.csv"), second = folder_->filePath("2組.csv");
        Put(first, "名前,国語\n青木,70\n上田,75\n");
        Put(second, "名前,国語\n石井,80\n大野,60\n");
        files_->openManyAnswers.push_back(QStringList{first, second});
        QTest::keyClick(Controls(sheet()).tableView, Qt::Key_O, Qt::ControlModifier);
        QVERIFY2(dialogs_->shown().empty(), qPrintable(dialogs_->TextsOf(Kind::Information).join('|')));
        // The rows of the files follow each other in the order chosen, so row 2 is 石井, the first
        // of the second file. The class is the file's name without its ending.
        QCOMPARE(Cell(2, "組"), QString("2組"));
        QCOMPARE(Cell(2, "国語順位"), QString("1"));
        // 青木's 70 is behind 上田's 75 within the first class. Among all four pupils, with 80, 75, 70
        // and 60, it would be third.
        QCOMPARE(Cell(0, "国語組内順位"), QString("2"));

        // The second file is the target, so remembering only the first of the opened files as a
        // source would not be enough.
        files_->saveAnswers.push_back(SheetSaveChoice{second, SheetFileFormat::kCsvUtf8WithMark});
        sheet().Save();
        QCOMPARE(dialogs_->shown().size(), std::size_t{1});
        QCOMPARE(Slurp(second), QByteArray("名前,国語\n石井,80\n大野,60\n"));

        // Forgets the refusal above, so that the next comparison sees only the message about the
        // headers.
        dialogs_->Forget();
        Put(second, "氏名,国語\n石井,80\n");
        files_->openManyAnswers.push_back(QStringList{first, second});
        sheet().Open();
        QCOMPARE(dialogs_->TextsOf(Kind::Information), QStringList{"2組.csv の見出しが 1組.csv と違います"});
        QCOMPARE(Cell(2, "組"), QString("2組"));  // the grade before stays
    }

    void openedSpreadsheetGivesTheSheetOfTheSameDataAsTsv_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow(".xlsx") << "class.xlsx";
        // An .ods under a text file's name must still open as a spreadsheet, so the ending cannot
        // be what decides.
        QTest::newRow(".ods, named as text") << "class.txt";
    }
    void openedSpreadsheetGivesTheSheetOfTheSameDataAsTsv() {
        QFETCH(QString, name);
        const QString path = folder_->filePath(name);
        if (name.endsWith(".xlsx"))
            QVERIFY(vorlent::testing::WriteClassXlsx(path.toStdString()));
        else
            QVERIFY(QFile::copy(QStringLiteral(VORLENT_SPREADSHEET_TEST_DATA "/class.ods"), path));
        sheet().TakeTable(QString::fromUtf8(vorlent::testing::kClassTsv));
        const QString expected = WholeSheetTsv();
        // Another table is put in between; otherwise the expected sheet would already be there and
        // the comparison below would pass without the file being read.
        sheet().TakeTable(kClass);
        // The address is kept to compare identity: after a cancelled or failed opening the very
        // same results object must still be in place, not an equal new one.
        const SheetResults* before = sheet().Results();

        // Two sheets: the user is asked; cancelling changes nothing.
        QVERIFY(!sheet().OpenFile(path));
        // No choice was queued, so the question which sheet to open counts as cancelled.
        QCOMPARE(dialogs_->shown().size(), std::size_t{1});
        QCOMPARE(dialogs_->shown().front().kind, Kind::Choice);
        QCOMPARE(dialogs_->shown().front().items, (QStringList{"成績", "二組"}));
        QCOMPARE(sheet().Results(), before);

        dialogs_->Forget();
        dialogs_->QueueChoice(0);
        files_->openAnswers.push_back(path);
        QTest::keyClick(Controls(sheet()).tableView, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs_->TextsOf(Kind::Information), QStringList());
        QCOMPARE(WholeSheetTsv(), expected);
        QAbstractItemModel* notices = Controls(sheet()).noticeList->model();
        QCOMPARE(notices->index(notices->rowCount() - 1, 0).data().toString(),
                 QString("4行目の国語「欠」は数値でないので除きました。"));
        // The 入力 tab shows the sheet as table text, computed again alike.
        Controls(sheet()).tabs->setCurrentIndex(1);
        QCOMPARE(Controls(sheet()).inputEdit->toPlainText(), QString::fromUtf8(vorlent::testing::kClassTsv));
        // The calculation now starts from the text in the input tab, so an equal result shows that
        // this text carries all of the spreadsheet's data.
        QTest::mouseClick(Controls(sheet()).computeButton, Qt::LeftButton);
        QCOMPARE(WholeSheetTsv(), expected);

        // The second sheet, 二組, is chosen this time; its 理科 column shows that the choice decides
        // what is read.
        dialogs_->QueueChoice(1);
        QVERIFY(sheet().OpenFile(path));
        QCOMPARE(Cell(1, "理科偏差値"), QString("57.07"));
    }

    void unreadableSpreadsheetIsNamedWithTheReason() {
        sheet().TakeTable(kClass);
        const SheetResults* before = sheet().Results();
        const QString path = folder_->filePath("broken.ods");
        // Begins like a ZIP archive, the container of .ods files, and goes on with zeros only: it
        // looks like a spreadsheet but cannot be read as one. Both lengths are given, as zeros end
        // a C string.
        Put(path, QByteArray("PK\x03\x04", 4) + QByteArray(100, '\0'));
        QVERIFY(!sheet().OpenFile(path));
        const QStringList said = dialogs_->TextsOf(Kind::Information);
        QCOMPARE(said.size(), 1);
        // Only the start is compared; the reason after the colon comes from the reader and may be
        // worded differently.
        QVERIFY2(said.front().startsWith("ファイル broken.ods を読み込めません："), qPrintable(said.front()));
        QCOMPARE(sheet().Results(), before);
    }

    void savedXlsxReadsBackAsTheSheet() {
        sheet().TakeTable("名前,国語\n佐藤,40\n鈴木,60\n高橋,欠\n");
        const QString path = folder_->filePath("成績.xlsx");
        files_->saveAnswers.push_back(SheetSaveChoice{path, SheetFileFormat::kXlsx});
        QTest::keyClick(Controls(sheet()).tableView, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(dialogs_->shown().empty(), qPrintable(dialogs_->TextsOf(Kind::ErrorReport).join('|')));
        const QByteArray bytes = Slurp(path);
        // The saved bytes go through the program's own reader, so the test checks what the file
        // holds and not how it is packed.
        const SpreadsheetBook book =
            ReadSpreadsheetBook(std::string_view(bytes.constData(), bytes.size()), "成績.xlsx");
        QCOMPARE(book.SheetNames(), (std::vector<std::string>{"成績表", "集計"}));
        const Table table = SheetTable(book.sheets[0]);
        QCOMPARE(table.Cell(0, 2), std::string_view("国語偏差値"));
        QCOMPARE(table.Cell(2, 2), std::string_view("57.07"));
        // Row 0 is the header, so row 3 is 高橋. The score that is no number must come back as its
        // text and not as an empty cell.
        QCOMPARE(table.Cell(3, 1), std::string_view("欠"));

        // A folder that is not there: said, nothing written.
        files_->saveAnswers.push_back(
            SheetSaveChoice{folder_->filePath("missing/成績.xlsx"), SheetFileFormat::kXlsx});
        sheet().Save();
        // The earlier save gave no error, so the single report belongs to the missing folder,
        // which saving does not create.
        QCOMPARE(dialogs_->TextsOf(Kind::ErrorReport).size(), 1);
    }

    void fileThatIsNotTextChangesNothing() {
        sheet().TakeTable(kClass);
        const SheetResults* before = sheet().Results();
        const QString path = folder_->filePath("scores.xls");
        // The length of 8 is given because of the zero bytes, at which a plain C string would end.
        Put(path, QByteArray("\xD0\xCF\x11\xE0\0\0\0\0", 8));
        QVERIFY(!sheet().OpenFile(path));
        QCOMPARE(dialogs_->TextsOf(Kind::Information),
                 QStringList({"scores.xls はテキストファイルではないので開けません。"}));
        QCOMPARE(sheet().Results(), before);
        // A file that does not exist gets a message of its own, unlike the one for a file that is
        // not text.
        QVERIFY(!sheet().OpenFile(folder_->filePath("missing.csv")));
        QCOMPARE(dialogs_->TextsOf(Kind::Information).last(), QString("missing.csv を開けませんでした。"));
    }

    // A table file with a NUL opens, and the table's reader names the cell,
    // as on the command line.
    void controlCharacterInAnOpenedTableIsNamed() {
        const QString path = folder_->filePath("nul.csv");
        // The zero byte would end a C string, so the length is given: 12 bytes for the header
        // line, 6 for the line of A and 8 for the line of B make 26.
        Put(path, QByteArray("名前,点\r\nA,80\r\nB\0x,70\r\n", 26));
        // OpenFile() succeeds although no sheet comes of it: the file was read as text, and it is
        // the table in it that is refused.
        QVERIFY(sheet().OpenFile(path));
        QCOMPARE(dialogs_->TextsOf(Kind::Information),
                 QStringList({"3行目の1列目のセルに制御文字（U+0000）があります。取り除いて下さい。"}));
        QVERIFY(sheet().Results() == nullptr);
    }

    void tableWithoutScoresKeepsThePastedText() {
        const QString pasted = "名前\n佐藤\n鈴木\n";
        PasteWithKeys(pasted);
        QCOMPARE(dialogs_->TextsOf(Kind::Information),
                 QStringList({"点数の列がありません。数値の入った列があるか確認して下さい。"}));
        QVERIFY(sheet().Results() == nullptr);
        QCOMPARE(view().rowCount(), 0);
        // After a refusal the window turns to the input tab, where the pasted text waits to be
        // corrected; a successful calculation turns back to tab 0.
        QCOMPARE(Controls(sheet()).tabs->currentIndex(), 1);
        QCOMPARE(Controls(sheet()).inputEdit->toPlainText(), pasted);
        // Corrected there and computed again.
        Controls(sheet()).inputEdit->setPlainText("名前\t点\n佐藤\t10\n鈴木\t20\n");
        QTest::mouseClick(Controls(sheet()).computeButton, Qt::LeftButton);
        // 10 and 20 have mean 15 and standard deviation 7.07, so 20 gives 50 + 10 × 5 / 7.07 =
        // 57.07.
        QCOMPARE(Cell(1, "点偏差値"), QString("57.07"));
        QCOMPARE(Controls(sheet()).tabs->currentIndex(), 0);
    }

    void unreadableTableTextIsNamedAndFormulasAreGuardedInTheCopy() {
        // The quote before A is never closed, so its cell would run to the end of the text. The
        // message names where the quote begins, not where the text ends.
        PasteWithKeys("名前,点\n\"A,80\nB,70\n");
        QCOMPARE(
            dialogs_->TextsOf(Kind::Information),
            QStringList({"2行目の1列目で始まる引用符（\"）が閉じていません。引用符の対を確認して下さい。"}));
        QVERIFY(sheet().Results() == nullptr);
        QCOMPARE(Controls(sheet()).tabs->currentIndex(), 1);

        // The line break inside the quotes belongs to the name, so three input lines after the
        // header make two pupils.
        sheet().TakeTable("名前,点\n\"佐藤\n太郎\",80\n=1+1,70\n");
        QCOMPARE(view().rowCount(), 2);
        QCOMPARE(Cell(0, "名前"), QString("佐藤\n太郎"));
        QVERIFY(sheet().CopyText().contains("\n\"佐藤\n太郎\"\t80\t"));
        // The apostrophe makes a spreadsheet take the pasted cell as text instead of calculating
        // 1+1. A name without a leading equals sign is copied without it.
        QVERIFY(sheet().CopyText().contains("\n'=1+1\t70\t"));
    }

    void columnWithTooFewValuesIsNamed() {
        sheet().TakeTable("名前\t国語\t数学\nA\t50\t欠\nB\t60\t70\n");
        // Only B has both scores, so the totals have one value too.
        QCOMPARE(dialogs_->TextsOf(Kind::Information),
                 QStringList({"数学：数値が２つ以上ありません。\n合計：数値が２つ以上ありません。"}));
        QCOMPARE(Controls(sheet()).noticeList->model()->index(0, 0).data().toString(),
                 QString("数学：数値が２つ以上ありません。"));
        // A subject with too few values does not hold up the others: 国語 has 50 and 60 and is
        // calculated, while 数学 stays empty even for B, who has a score.
        QCOMPARE(Cell(0, "国語偏差値"), QString("42.93"));
        QCOMPARE(Cell(1, "数学偏差値"), QString());
        // Said once, not again for another precision.
        Controls(sheet()).precisionBox->setCurrentIndex(1);
        QCOMPARE(dialogs_->TextsOf(Kind::Information).size(), 1);
        QCOMPARE(Cell(0, "国語偏差値"), QString("42.9"));
    }

    // 出席番号 is left out by the rule and named in the status line; the
    // header's context menu puts it in and takes a subject out; a new table
    // starts afresh, unsorted.
    void columnMenuChoosesTheSubjects() {
        const QString homeroom = QString::fromUtf8(vorlent::testing::kHomeroomTsv);
        PasteWithKeys(homeroom);
        // The status counts the pupils and the subjects and names a column of numbers that was
        // left out, so the user can see what the totals are made of.
        QVERIFY(Controls(sheet()).statusLabel->text().startsWith("8人、5科目（出席番号は計算しない）。"));
        QCOMPARE(ColumnOf("出席番号偏差値"), -1);
        QCOMPARE(Cell(0, "合計"), QString("324"));

        // Sorted first, so that the check of row 0 after the subjects change can show that the
        // input's order is back.
        ClickHeader("国語");
        // Made without a parent, the menu belongs to the test, which has to delete it. Its actions
        // are triggered directly, as opening a context menu would wait for the user.
        std::unique_ptr<QMenu> menu(sheet().CreateColumnMenu(ColumnOf("出席番号"), nullptr));
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->actions().size(), 5);  // and, after a separator, the column of classes
        QCOMPARE(menu->actions()[0]->text(), QString("出席番号を科目として計算する"));
        // The two entries for a subject are in and out, and the checked one is the present state.
        // Here the rule left the column out, so the second is checked.
        QVERIFY(menu->actions()[1]->isChecked());
        menu->actions()[0]->trigger();
        QVERIFY(Controls(sheet()).statusLabel->text().startsWith("8人、6科目。"));
        // The pupil's number, 1, now counts as a score, which turns the total of 324 into 325.
        QCOMPARE(Cell(0, "合計"), QString("325"));  // the input's order again
        // A calculated column offers no choice of subjects, so there is no menu and callers must
        // be ready for null.
        QVERIFY(sheet().CreateColumnMenu(ColumnOf("合計"), nullptr) == nullptr);

        menu.reset(sheet().CreateColumnMenu(ColumnOf("数学"), nullptr));
        menu->actions()[1]->trigger();
        // Taking 数学 out leaves five of the six subjects. 出席番号 is no longer named, as the earlier
        // choice to count it still holds.
        QVERIFY(Controls(sheet()).statusLabel->text().startsWith("8人、5科目（数学は計算しない）。"));
        QCOMPARE(ColumnOf("数学偏差値"), -1);
        // Computed again with another precision, the choice holds.
        Controls(sheet()).precisionBox->setCurrentIndex(1);
        QCOMPARE(ColumnOf("数学偏差値"), -1);
        QVERIFY(dialogs_->shown().empty());

        ClickHeader("国語");
        QCOMPARE(Cell(0, "氏名"), QString("山本"));
        // The very same text is pasted again, so it is the pasting, not a difference in the data,
        // that drops the user's choices and the sorting.
        PasteWithKeys(homeroom);
        QVERIFY(Controls(sheet()).statusLabel->text().startsWith("8人、5科目（出席番号は計算しない）。"));
        QCOMPARE(Cell(0, "氏名"), QString("佐藤"));
        QCOMPARE(Controls(sheet()).tableView->horizontalHeader()->sortIndicatorSection(), -1);
    }

    // The check box shows the guess; the user's click has the last word, and
    // a new table starts with a guess again.
    void headerBoxHasTheLastWord() {
        QCheckBox* box = Controls(sheet()).headerBox;
        // The first line holds the number 80, so it is taken for a pupil and not for a header, and
        // all three lines count.
        sheet().TakeTable("佐藤\t80\t欠\n鈴木\t70\t60\n高橋\t90\t75\n");
        QVERIFY(box->isEnabled());
        QVERIFY(!box->isChecked());
        QVERIFY(Controls(sheet()).statusLabel->text().startsWith("3人、"));
        box->click();
        QVERIFY(box->isChecked());
        QVERIFY(Controls(sheet()).statusLabel->text().startsWith("2人、"));
        // With the first line as header, its name becomes the column's title and 鈴木 moves up to
        // row 0.
        QCOMPARE(Cell(0, "佐藤"), QString("鈴木"));
        sheet().TakeTable("名前\t国語\nA\t50\nB\t60\n");
        QVERIFY(box->isChecked());
        QVERIFY(Controls(sheet()).statusLabel->text().startsWith("2人、1科目。科目：国語"));
    }

    // The notice list names the first 100 left-out cells and counts the rest.
    void noticesAreListedUpToAHundred() {
        QString table = "名前\t国語\n";
        // Each round adds a pupil with a number and one with 欠: 260 rows, of which 130 have a cell
        // to leave out.
        for (int i = 0; i < 130; ++i) table += QString("A\t%1\nB\t欠\n").arg(i);
        sheet().TakeTable(table);
        // One line for the subjects, 100 for cells and one for the count of the rest make 102. The
        // last, at index 101, stands for 130 - 100 = 30 cells.
        QCOMPARE(Controls(sheet()).noticeList->model()->rowCount(), 102);  // the subjects first
        QCOMPARE(Controls(sheet()).noticeList->model()->index(101, 0).data().toString(),
                 QString("ほか 30 件の数値でないセルを除きました。"));
        sheet().GoToNotice(101);  // points nowhere
        sheet().GoToNotice(100);
        // Notice 100 is the hundredth left-out cell. These cells are in rows 1, 3, 5 and so on, so
        // it is in row 2 × 99 + 1 = 199.
        QCOMPARE(Controls(sheet()).tableView->currentIndex().row(), 199);
    }

    // The homeroom's workbook: its dates and percentages come in as text, so
    // the sheet is the one of the homeroom's table text.
    void openedHomeroomWorkbookHasFiveSubjects() {
        const QString path = folder_->filePath("homeroom.xlsx");
        QVERIFY(vorlent::testing::WriteHomeroomXlsx(path.toStdString()));
        // The expected sheet is made from the text before the workbook is opened, as both are
        // shown in the same window.
        sheet().TakeTable(QString::fromUtf8(vorlent::testing::kHomeroomTsv));
        const QString expected = WholeSheetTsv();
        QVERIFY(sheet().OpenFile(path));
        QCOMPARE(WholeSheetTsv(), expected);
        QVERIFY(Controls(sheet()).statusLabel->text().startsWith("8人、5科目（出席番号は計算しない）。"));
        QCOMPARE(Cell(0, "提出日"), QString("2026/12/15"));
        QCOMPARE(Cell(1, "国語"), QString("81"));  // typed ８１, shown as the number
    }

    void lastSubjectStaysASubject() {
        sheet().TakeTable("名前\t国語\nA\t50\nB\t60\n");
        std::unique_ptr<QMenu> menu(sheet().CreateColumnMenu(ColumnOf("国語"), nullptr));
        // Taking out the one remaining subject is refused with a message, and the deviation column
        // stays in its place after the name and the score.
        menu->actions()[1]->trigger();
        QCOMPARE(dialogs_->shown().size(), std::size_t(1));
        QCOMPARE(ColumnOf("国語偏差値"), 2);
    }

    // The column of classes: guessed from 組 and said, chosen from the
    // header's menu, or none; the table and the summary follow.
    void columnOfClassesFromTheHeaderMenu() {
        sheet().TakeTable("組\t所属\t名前\t国語\n1組\tA\t青木\t70\n2組\tB\t石井\t80\n1組\tA\t上田\t75\n");
        // 上田 has 75 and 青木 70, both in 1組, so they rank first and second there; 石井's 80 in the
        // other class does not count.
        QCOMPARE(Cell(2, "国語組内順位"), QString("1"));
        QCOMPARE(Cell(0, "国語組内順位"), QString("2"));
        // Asks for the model anew at each call, because the number of summary rows changes with
        // the column of classes.
        const auto summaryRows = [this] { return Controls(sheet()).summaryView->model()->rowCount(); };
        // Nine lines for all the pupils, an empty one, then nine for each of the two classes: 28
        // rows. The first class therefore starts at row 10.
        QCOMPARE(summaryRows(), 9 + 1 + 2 * 9);
        QCOMPARE(Controls(sheet()).summaryView->model()->index(10, 0).data().toString(), QString("1組 人数"));

        std::unique_ptr<QMenu> menu(sheet().CreateColumnMenu(ColumnOf("所属"), nullptr));
        QCOMPARE(menu->actions()[3]->text(), QString("この列を組として使う"));
        // The menu was opened on 所属 while 組 is the column of classes, so neither "use this column"
        // nor "no classes" is checked.
        QVERIFY(!menu->actions()[3]->isChecked());
        QVERIFY(!menu->actions()[4]->isChecked());
        menu->actions()[3]->trigger();
        QCOMPARE(Cell(1, "国語組内順位"), QString("1"));
        // 所属 divides the pupils just as 組 did, so the ranks stay the same and only the class's
        // name in the summary shows the change.
        QCOMPARE(Controls(sheet()).summaryView->model()->index(10, 0).data().toString(), QString("A 人数"));

        menu.reset(sheet().CreateColumnMenu(ColumnOf("組"), nullptr));
        QCOMPARE(menu->actions()[4]->text(), QString("組で分けない"));
        menu->actions()[4]->trigger();
        QCOMPARE(ColumnOf("国語組内順位"), -1);
        // Without classes the empty line and the lines for each class go, and the nine lines for
        // all the pupils remain.
        QCOMPARE(summaryRows(), 9);
        QVERIFY(dialogs_->shown().empty());
    }

    void emptyClipboardIsSaidSo() {
        // Blanks and a line break count as an empty clipboard: one message, and no results, as no
        // table was taken in before.
        PasteWithKeys("  \n");
        QCOMPARE(dialogs_->TextsOf(Kind::Information).size(), 1);
        QVERIFY(sheet().Results() == nullptr);
    }
};

// The clipboard, the windows and the key events need a QApplication, which this macro creates
// before the tests run.
QTEST_MAIN(SheetWindowTest)
#include "sheet_window_test.moc"
