// 表示 → 入力順の表で見る（成績表）, and the class sheet offered by データを整える.

#include "app/input_table.h"
#include "ui/main/main_window.h"
#include "ui/sheet/sheet_window.h"

namespace vorlent {

void MainWindow::ShowInputAsSheet() {
    OpenInSheet(QString::fromStdString(
        InputAsTable(ui_.xNameEdit->text().trimmed().toStdString(), ui_.dataEdit->Utf8Text())));
}

void MainWindow::OpenInSheet(const QString& table) {
    // The sheet's figures match the result list's: the same precision and divisor.
    sheet_.SetChoices(PrecisionIndex(), divisor_);
    sheet_.show();
    sheet_.raise();
    sheet_.activateWindow();
    sheet_.TakeTable(table);
}

}  // namespace vorlent
