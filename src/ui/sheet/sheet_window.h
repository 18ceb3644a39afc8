#pragma once
// The class-sheet window (成績表): a table pasted, opened or dropped in, the
// same table back with deviation values, ranks, totals and a summary, to be
// copied or saved as CSV or .xlsx. The text that was put in is kept in the 入力 tab.

#include <QMainWindow>
#include <memory>
#include <optional>
#include <vector>

#include "app/result_files.h"
#include "app/sheet_command.h"
#include "platform/input_file.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vorlent {

class Dialogs;
class BoxPlotWindow;
class DistributionWindow;
class SheetFileDialogs;
class SheetNoticeModel;
class SheetSortProxy;
class SheetSummaryModel;
class SheetTableModel;

class SheetWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit SheetWindow(Dialogs& dialogs);
    ~SheetWindow() override;

    // Tests put in scripted file choosers and writers that fail.
    void SetFileDialogs(SheetFileDialogs& files) { files_ = &files; }
    void SetSaveWriter(ByteWriter writer) { saveWriter_ = std::move(writer); }

    // The sheet shown now; nullptr before the first table and after a table
    // that could not be read.
    const SheetResults* Results() const { return results_.get(); }
    DistributionWindow& Distribution() { return *distribution_; }
    BoxPlotWindow& BoxPlotOfSubjects() { return *boxPlot_; }

    // Takes `text` as the table: kept in the 入力 tab (replacing what was
    // there, one step Ctrl+Z there takes back) and computed.
    void TakeTable(const QString& text);
    // Reads the file `path` as the table: text, or a sheet of a .xlsx or .ods
    // file (the user chooses when there are several), put in the 入力 tab as
    // table text. A file that cannot be read gets a message and changes
    // nothing. True when read.
    bool OpenFile(const QString& path);
    // Reads the files `paths` as a grade's classes, one class a file named
    // after it (JoinGradeFiles), and takes their joined table. A file that
    // cannot be read, or files whose headers differ, get a message and
    // change nothing. True when read.
    bool OpenGradeFiles(const QStringList& paths);
    // What Copy puts on the clipboard: the selected cells' rows and columns,
    // or the whole sheet with its summary when nothing is selected; the rows
    // in input order unless 表示の順でコピー is on.
    QString CopyText() const;
    // The context menu of the table's column header `outputColumn`:
    // 科目として計算する／計算しない for the input column it shows.
    QMenu* CreateColumnMenu(int outputColumn, QWidget* parent);

    // Sets the precision and divisor boxes without computing: a table taken
    // in next is computed with them.
    void SetChoices(int precisionIndex, Divisor divisor);

public slots:
    void Paste();
    void Copy();
    void Open();
    // Saves the sheet as CSV or as a .xlsx workbook; never over the file
    // the table was opened from (a message says so).
    void Save();
    // Computes again from the text in the 入力 tab.
    void ComputeInput();
    void ShowDistribution();
    // 箱ひげ図: one box per subject of the sheet shown.
    void ShowBoxPlot();
    void ShowBoxPlotOfResults();
    // Selects and shows the cell (or column) the notice in row `notice` is about.
    void GoToNotice(int notice);
    // Computes the table again with the input column shown in `outputColumn`
    // as a subject, or not; the choice holds until another table comes in.
    void SetColumnScored(int outputColumn, bool scored);
    // The column at `outputColumn` (an input column) as the rows' classes
    // (組), or, for -1, no column of classes.
    void SetGroupColumn(int outputColumn);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The distribution window goes with this one (not when it is only minimised).
    void hideEvent(QHideEvent* event) override;

private:
    void CreateMenus();
    // Computes and shows the sheet of `text`; with `sayColumnErrors`, the
    // columns without deviation values are named in a message too.
    void Compute(std::string text, bool sayColumnErrors = true);
    // Shows the computed sheet, or none when `result` holds no results.
    void Show(SheetCommandResult result);
    void FillInputEdit();
    // A new table: the user's choice of columns and the sorting start afresh.
    void StartNewTable();

    // The controls, made in the constructor; the tests find them by these names.
    struct Controls {
        QComboBox* precisionBox;
        QComboBox* divisorBox;
        QCheckBox* headerBox;  // 1行目は見出し: shows the guess, and the user's word is final
        QLabel* statusLabel;
        QTabWidget* tabs;
        QTableView* tableView;
        QTableView* summaryView;
        QListView* noticeList;
        QPlainTextEdit* inputEdit;
        QPushButton* computeButton;
        QPushButton* boxPlotButton;
        QAction* viewOrderCopyAction;
    };

    Controls ui_{};
    Dialogs& dialogs_;
    std::unique_ptr<SheetFileDialogs> ownFiles_;
    SheetFileDialogs* files_;
    ByteWriter saveWriter_ = WriteToDescriptor;
    std::unique_ptr<DistributionWindow> distribution_;
    std::unique_ptr<BoxPlotWindow> boxPlot_;
    std::unique_ptr<const SheetResults> results_;
    SheetTableModel* model_;
    SheetSummaryModel* summaryModel_;
    SheetSortProxy* proxy_;
    SheetNoticeModel* notices_;
    // Text taken in but not yet put into the 入力 tab: a large table is slow
    // to lay out there, so that waits until the tab is shown.
    std::optional<QString> pendingInput_;
    std::vector<ColumnPick> picks_;               // the user's choice of subjects for this table
    HeaderChoice header_ = HeaderChoice::kGuess;  // the user's word on the first row, for this table
    GroupChoice groups_ = GroupChoice::kGuess;    // the user's word on the column of classes (組)
    ColumnPick groupColumn_;                      // with GroupChoice::kColumn
    // The file the table was opened from, which 保存 never writes over.
    std::vector<FileIdentity> openedFiles_;
};

}  // namespace vorlent
