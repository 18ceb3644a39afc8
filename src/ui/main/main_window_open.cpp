// Putting a file's text into the input box: ファイル → 開く…, a file dropped
// on the window, and the file named on the command line. From a spreadsheet
// file, its first one or two number columns.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <optional>
#include <string>

#include "app/workbook_sheet.h"
#include "platform/locale_separator.h"
#include "ui/main/main_window.h"
#include "ui/main/opened_text_file.h"
#include "ui/shared/dialogs.h"
#include "ui/shared/window_settings.h"
#include "ui/shared/work_beside_events.h"

namespace vorlent {
namespace {

// The first local file among the dragged URLs, or an empty text.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

// "成績.xlsx の列「国語」と「数学」を読み込みます（38組）。"
QString TakenColumnsMessage(const QString& fileName, const NumberColumnsInput& input) {
    QStringList names;
    for (const std::string& name : input.names)
        names << QStringLiteral("「%1」").arg(QString::fromStdString(name));
    QString message =
        fileName + QStringLiteral(" の列%1を読み込みます（%2%3）。")
                       .arg(names.join(QStringLiteral("と")))
                       .arg(input.lineCount)
                       .arg(input.names.size() == 2 ? QStringLiteral("組") : QStringLiteral("個"));
    if (input.rowsLeftOut > 0)
        message += QStringLiteral("\n数値でないセルや空のセルがある%1行は除きます。").arg(input.rowsLeftOut);
    return message;
}

}  // namespace

void MainWindow::Open() {
    const std::optional<QString> path = dialogs_.OpenFileName(RememberedFolder());
    if (path) OpenFile(*path);
}

bool MainWindow::OpenFile(const QString& path) {
    std::optional<OpenedFile> file = ReadOpenedFile(this, path, dialogs_);
    if (!file) return false;
    if (file->sheet) {
        const QString name = QFileInfo(path).fileName();
        const std::string separator = LocaleDecimalSeparator();
        std::optional<NumberColumnsInput> input =
            WorkBesideEvents([&] { return TakeWorkbookNumberColumns(std::move(*file->sheet), separator); });
        if (!input) {
            dialogs_.Information(name + QStringLiteral(" のシートには数値の列がありません。"));
            return false;
        }
        dialogs_.Information(TakenColumnsMessage(name, *input));
        file->text = std::move(input->lines);
    }
    ui_.dataEdit->ReplaceAllUndoable(file->text);
    ui_.dataEdit->setCursorPosition(0, 0);
    RememberFolder(QFileInfo(path).absolutePath());
    return true;
}

// The input box would take a dragged file as text (its name); a file goes to
// the window instead, wherever it is dropped.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = DroppedFile(drop->mimeData());
            if (path.isEmpty()) break;
            drop->acceptProposedAction();
            if (event->type() == QEvent::Drop) OpenFile(path);
            return true;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    OpenFile(path);
}

}  // namespace vorlent
