// 編集 → データを整える.

#include <optional>
#include <string>

#include "app/tidy_command.h"
#include "ui/main/main_window.h"
#include "ui/shared/dialogs.h"

namespace vorlent {
namespace {

const char* const kOfferSheetQuestion =
    "この表はここではデータにできませんが、成績表で開けます。成績表で開きますか？";

}  // namespace

// The box is read once, so the sheet gets the same text that was checked. Answering No to the
// sheet falls through to the ordinary tidying and its message.
void MainWindow::TidyInput() {
    const std::string text = ui_.dataEdit->Utf8Text();
    const TidyCommandResult tidy = RunTidyCommand(text);
    if (tidy.offerSheet && dialogs_.Confirm(QString::fromUtf8(kOfferSheetQuestion))) {
        OpenInSheet(QString::fromStdString(text));
        return;
    }
    bool removeHeader = false;
    if (tidy.header)
        removeHeader = dialogs_.Confirm(QStringLiteral("1 行目「") + QString::fromStdString(*tidy.header) +
                                        QStringLiteral("」はデータではなく見出しのようです。消しますか？"));
    // Both answers about the header select from a result already computed; without a header,
    // removeHeader stays false.
    const TidyOutcome& outcome = tidy.Outcome(removeHeader);
    // Unchanged text is not put back, which spares the user an undo step that does nothing.
    if (outcome.changed) ui_.dataEdit->ReplaceAllUndoable(outcome.text);
    dialogs_.Information(QString::fromStdString(outcome.message));
    if (outcome.firstUntidyLine) {
        ui_.dataEdit->setFocus();
        ui_.dataEdit->SelectLine(*outcome.firstUntidyLine);
    }
}

}  // namespace vorlent
