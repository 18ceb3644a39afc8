#pragma once
// The main window: the input box, the command buttons, the precision choice,
// the result list, the two name fields and the menu.

#include <QMainWindow>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data_lines.h"
#include "pair_check.h"
#include "ui_main_window.h"
#include "write_result_file.h"

class QButtonGroup;

namespace vorlent {

class AboutWindow;
class ChartWindow;
class Dialogs;
class ResultListModel;
class SheetWindow;

class MainWindow : public QMainWindow, public Ui::MainWindow {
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

public slots:
    void RunDeviation();
    void SaveResults();
    void RunPairStatistics();
    void ClearAll();
    void ShowScatterChart();
    void FillWritingExample();
    void ShowAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyLook();
    // The data lines as they stand in the input box now.
    DataLines InputLines() const;
    // The paired-line check of the input box; on a fault its messages are
    // shown (the comma fault first) and nothing is returned.
    std::optional<PairCheck> CheckedPairs();

    Dialogs& dialogs_;
    AboutWindow& about_;
    ChartWindow& chart_;
    SheetWindow& sheet_;
    ResultListModel* resultModel_;
    QButtonGroup* precisionButtons_;
    ByteWriter saveWriter_ = WriteToDescriptor;
};

}  // namespace vorlent
