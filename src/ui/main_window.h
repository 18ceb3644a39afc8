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

class Dialogs;
class ResultListModel;
class AboutWindow;
class ChartWindow;

class MainWindow : public QMainWindow, public Ui::MainWindow {
    Q_OBJECT

public:
    explicit MainWindow(Dialogs& dialogs);

    // The About and chart windows, created after this one.
    void AttachWindows(AboutWindow* about, ChartWindow* chart);

    // The result list, one entry per line, UTF-8.
    const std::vector<std::string>& ResultLines() const;
    // The chosen precision, 0 (whole numbers) to 5 (five decimals).
    int PrecisionIndex() const;
    ChartWindow* Chart() const { return chartWindow_; }
    Dialogs& UserDialogs() const { return dialogs_; }
    // How the save command stores the file's bytes; tests put in one that fails.
    void SetSaveWriter(ByteWriter writer) { saveWriter_ = std::move(writer); }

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
    // Empties the result list, switches the controls off, runs `compute`,
    // shows what it wrote and switches the controls on again.
    void RunAnalysis(const std::function<void(std::vector<std::string>&)>& compute);
    // The data lines as they stand in the input box now.
    DataLines InputLines() const;
    // The paired-line check of the input box; on a fault its messages are shown
    // (the comma fault first) and nothing is returned.
    std::optional<PairCheck> CheckedPairs();

    Dialogs& dialogs_;
    ResultListModel* resultModel_;
    QButtonGroup* precisionButtons_;
    AboutWindow* aboutWindow_ = nullptr;
    ChartWindow* chartWindow_ = nullptr;
    ByteWriter saveWriter_ = WriteToDescriptor;
};

}  // namespace vorlent
