#pragma once
// The main window: the input box, the command buttons, the precision choice,
// the result list, the two name fields and the menu.

#include <QMainWindow>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_choices.h"
#include "app/command_result.h"
#include "app/result_files.h"
#include "ui_main_window.h"

class QActionGroup;
class QButtonGroup;

namespace vorlent {

class AboutWindow;
class ChartWindow;
class Dialogs;
class ResultListModel;
class BoxPlotWindow;
class SheetWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `about`, `chart` and `sheet` are the windows that the About, chart and
    // 成績表 commands open; they must outlive this window.
    MainWindow(Dialogs& dialogs, AboutWindow& about, ChartWindow& chart, SheetWindow& sheet);

    // The result list, one entry per line, UTF-8.
    const std::vector<std::string>& ResultLines() const;
    // The chosen precision, 0 (whole numbers) to 5 (five decimals).
    int PrecisionIndex() const;
    // How the save command stores the file's bytes; tests put in one that fails.
    void SetSaveWriter(ByteWriter writer) { saveWriter_ = std::move(writer); }

    // Empties the result list, switches the controls off, runs `compute` and
    // shows what it wrote. The controls are switched on again however
    // `compute` ends; the save and chart buttons only when it completes. An
    // exception is passed on after that.
    void RunAnalysis(const std::function<void(std::vector<std::string>&)>& compute);
    // Whether the result list holds a complete result: the save button,
    // 名前を付けて保存 and the list's 保存 are on exactly then.
    bool HasResult() const { return hasResult_; }

public slots:
    void RunDeviation();
    void SaveResults();
    void RunPairStatistics();
    void ClearAll();
    void ShowScatterChart();
    // 箱ひげ図 of the data lines: one box, after the deviation command's check.
    void ShowBoxPlot();
    void FillWritingExample();
    void ShowAbout();
    // ファイル → 開く…: a file chosen in the file dialog into the input box.
    void Open();
    // ファイル → 名前を付けて保存…: the result list into a chosen file, in
    // Shift-JIS with CR LF or in UTF-8.
    void SaveAs();
    // 編集 → データを整える.
    void TidyInput();
    // 表示 → 入力順の表で見る（成績表）: the input box's lines as one score
    // column (named by DATA1, if given) in the 成績表 window, in input order.
    void ShowInputAsSheet();

public:
    // Puts the text of the file `path` into the input box, replacing what is
    // there (one step Ctrl+Z takes back). A file that cannot be read, is
    // not text or is too large gets a message and changes nothing. True when opened.
    bool OpenFile(const QString& path);
    // The divisor of the variances and standard deviations, chosen in 設定.
    Divisor ChosenDivisor() const { return divisor_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The result file's bytes in Shift-JIS, or in UTF-8 when the user takes
    // it for characters Shift-JIS cannot hold.
    std::string ShiftJisOrUtf8Bytes();
    void ApplyLook();
    void CreateMenus();
    void SetDivisor(Divisor divisor);
    // The chart button, once on, stays on.
    void SetHasResult(bool hasResult);
    // The controls at their places for the window's present size: at the
    // default size where the form puts them, larger the input box, the result
    // list and the name fields take the extra room.
    void PlaceControls();
    // The precision, divisor and decimal separator the commands use now.
    CommandChoices Choices() const;
    // Shows a failed check's messages (the comma fault first) and points at
    // its line; true when the check failed.
    bool ShownCheckFailure(const CommandResult& result);
    // The result's lines in the list (RunAnalysis); its error is passed on.
    void ShowResult(const CommandResult& result);
    // Selects the line a failed check objects to, if there is one, so the
    // user sees where to correct.
    void PointAtLine(std::optional<std::size_t> line);
    // Shows the 成績表 window with `table` in it, computed with this window's
    // precision and divisor.
    void OpenInSheet(const QString& table);

    Ui::MainWindow ui_;
    Dialogs& dialogs_;
    AboutWindow& about_;
    ChartWindow& chart_;
    SheetWindow& sheet_;
    BoxPlotWindow* boxPlot_ = nullptr;  // made when first asked for
    ResultListModel* resultModel_;
    QButtonGroup* precisionButtons_;
    ByteWriter saveWriter_ = WriteToDescriptor;
    Divisor divisor_ = Divisor::kSampleMinusOne;
    QActionGroup* divisorChoice_;
    std::vector<QAction*> saveAsActions_;
    bool hasResult_ = false;
    std::vector<std::pair<QWidget*, QRect>> formGeometry_;
};

}  // namespace vorlent
