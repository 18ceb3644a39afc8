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
#include "ui_Unit1.h"
#include "write_result_file.h"

class QButtonGroup;

namespace vorlent {

class Dialogs;
class ResultListModel;
class TForm2;
class TForm4;

class TForm1 : public QMainWindow, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(Dialogs& dialogs);

    // The About and chart windows, created after this one.
    void AttachWindows(TForm2* form2, TForm4* form4);

    // The result list, one entry per line, UTF-8.
    const std::vector<std::string>& ResultLines() const;
    // The chosen item of RadioGroup1, 0 (whole numbers) to 5 (five decimals).
    int PrecisionIndex() const;
    TForm4* Form4() const { return form4_; }
    Dialogs& UserDialogs() const { return dialogs_; }
    // How the save command stores the file's bytes; tests put in one that fails.
    void SetSaveWriter(ByteWriter writer) { saveWriter_ = std::move(writer); }

public slots:
    void FormCreate();
    void Button1Click();  // deviation values
    void Button2Click();  // save the result list
    void Button3Click();  // two-variable statistics
    void Button4Click();  // clear
    void Button5Click();  // scatter chart
    void N1Click();       // writing example
    void N2Click();       // about
    void Exit1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyLook();
    // Empties the result list, switches the controls off, runs `compute`,
    // shows what it wrote and switches the controls on again.
    void RunAnalysis(const std::function<void(std::vector<std::string>&)>& compute);
    // The data lines as they stand in Memo1 now.
    DataLines MemoLines() const;
    // The paired-line check of Memo1; on a fault its messages are shown
    // (the comma fault first) and nothing is returned.
    std::optional<TPairCheck> CheckedPairs();

    Dialogs& dialogs_;
    ResultListModel* resultModel_;
    QButtonGroup* precisionGroup_;
    TForm2* form2_ = nullptr;
    TForm4* form4_ = nullptr;
    ByteWriter saveWriter_ = WriteToDescriptor;
};

}  // namespace vorlent
