#include <optional>

#include "command.h"
#include "dialogs.h"
#include "main_window.h"
#include "result_file_bytes.h"
#include "result_file_name.h"

namespace vorlent {

// Each save writes the result list as it is now, once: nothing is kept from
// an earlier save. A cancelled name dialog ends the command like a No.
void MainWindow::SaveResults() {
    RunCommand(dialogs_, [this] {
        if (!dialogs_.Confirm(QStringLiteral("このデータをテキスト形式として保存しますか？"))) return;
        const std::optional<QString> typed = dialogs_.InputText(
            QStringLiteral("テキスト形式で保存"),
            QStringLiteral("ファイル名を入力 （「.txt」はいりません。）"), QStringLiteral("data"), 255);
        if (!typed) return;
        const std::string name = ResultFileName(typed->toStdString());
        if (ResultFileExists(name) &&
            !dialogs_.Confirm(QString::fromStdString(name) +
                              QStringLiteral("はすでに存在します。上書きしますか？")))
            return;
        WriteResultFile(name, ResultFileBytes(ResultLines()), saveWriter_);
    });
}

}  // namespace vorlent
