// 編集 → データを整える.

#include <optional>
#include <string>

#include "dialogs.h"
#include "main_window.h"
#include "tidy_data.h"

namespace vorlent {

// The header question is settled before tidying, so both changes reach the input box as one
// replacement. Without a header line nothing is asked and removeHeader stays false.
void MainWindow::TidyInput() {
    const std::string text = dataEdit->Utf8Text();
    bool removeHeader = false;
    if (const std::optional<std::string> header = HeaderLine(text))
        removeHeader = dialogs_.Confirm(QStringLiteral("1 行目「") + QString::fromStdString(*header) +
                                        QStringLiteral("」はデータではなく見出しのようです。消しますか？"));
    const TidyResult result = TidyData(text, removeHeader);
    // Text that is already tidy is not written back, though the message still appears.
    if (result.text != text) dataEdit->ReplaceAllUndoable(result.text);
    dialogs_.Information(QString::fromStdString(TidyMessage(result)));
    if (result.firstUntidyLine) {
        dataEdit->setFocus();
        dataEdit->SelectLine(*result.firstUntidyLine);
    }
}

}  // namespace vorlent
