// 編集 → データを整える.

#include <optional>
#include <string>

#include "analysis/table_for_sheet.h"
#include "analysis/tidy_data.h"
#include "app/messages/message_catalog.h"
#include "ui/main/main_window.h"
#include "ui/shared/dialogs.h"

namespace vorlent {
namespace {

const char* const kOfferSheetQuestion =
    "この表はここではデータにできませんが、成績表で開けます。成績表で開きますか？";

}  // namespace

void MainWindow::TidyInput() {
    const std::string text = ui_.dataEdit->Utf8Text();
    // Names beside scores, or more columns than a pair: the class sheet takes such a table as it is.
    if (TidyData(text, false).untidyLines > 0 && IsScoreTable(text) &&
        dialogs_.Confirm(QString::fromUtf8(kOfferSheetQuestion))) {
        OpenInSheet(QString::fromStdString(text));
        return;
    }
    bool removeHeader = false;
    if (const std::optional<std::string> header = HeaderLine(text))
        removeHeader = dialogs_.Confirm(QStringLiteral("1 行目「") + QString::fromStdString(*header) +
                                        QStringLiteral("」はデータではなく見出しのようです。消しますか？"));
    const TidyResult result = TidyData(text, removeHeader);
    if (result.text != text) ui_.dataEdit->ReplaceAllUndoable(result.text);
    dialogs_.Information(QString::fromStdString(TidyMessage(result)));
    if (result.firstUntidyLine) {
        ui_.dataEdit->setFocus();
        ui_.dataEdit->SelectLine(*result.firstUntidyLine);
    }
}

}  // namespace vorlent
