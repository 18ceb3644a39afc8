#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <string>

#include "app/messages/message_catalog.h"
#include "app/result_bytes.h"
#include "app/result_files.h"
#include "ui/main/main_window.h"
#include "ui/shared/command.h"
#include "ui/shared/dialogs.h"
#include "ui/shared/window_settings.h"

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
        WriteResultFile(name, ShiftJisOrUtf8Bytes(), saveWriter_);
    });
}

// Characters that Shift-JIS lacks would silently become "?": the user is
// told which and may take UTF-8 instead.
std::string MainWindow::ShiftJisOrUtf8Bytes() {
    const std::vector<std::string> lines = ResultLines();
    std::vector<std::string> unsaved;
    std::string bytes = ResultFileBytes(lines, &unsaved);
    if (!unsaved.empty() && dialogs_.Confirm(QString::fromStdString(ShiftJisQuestion(unsaved))))
        return ResultLinesBytes(lines, LineBytesForm::kUtf8Lf);
    return bytes;
}

// Written like 保存 (temporary file, then rename); the folder is remembered
// for the next open or save.
void MainWindow::SaveAs() {
    RunCommand(dialogs_, [this] {
        if (!HasResult()) return;
        const std::optional<SaveChoice> choice =
            dialogs_.SaveFileName(QDir(RememberedFolder()).filePath(QStringLiteral("data.txt")));
        if (!choice) return;
        const QString path = choice->path;
        if (QFileInfo::exists(path) &&
            !dialogs_.Confirm(QFileInfo(path).fileName() +
                              QStringLiteral("はすでに存在します。上書きしますか？")))
            return;
        RememberFolder(QFileInfo(path).absolutePath());
        const std::string bytes = choice->encoding == SaveEncoding::kUtf8
                                      ? ResultLinesBytes(ResultLines(), LineBytesForm::kUtf8Lf)
                                      : ShiftJisOrUtf8Bytes();
        WriteResultFile(QFile::encodeName(path).toStdString(), bytes, saveWriter_);
    });
}

}  // namespace vorlent
