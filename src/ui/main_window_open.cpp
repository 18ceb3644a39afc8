// Putting a file's text into the input box: ファイル → 開く…, a file dropped
// on the window, and the file named on the command line.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <optional>
#include <string>

#include "dialogs.h"
#include "main_window.h"
#include "opened_text_file.h"
#include "window_settings.h"

namespace vorlent {
namespace {

// The first local file among the dragged URLs, or an empty text.
QString DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

void MainWindow::Open() {
    const std::optional<QString> path = dialogs_.OpenFileName(RememberedFolder());
    if (path) OpenFile(*path);
}

bool MainWindow::OpenFile(const QString& path) {
    const std::optional<std::string> text = ReadOpenedTextFile(path, dialogs_);
    if (!text) return false;
    dataEdit->ReplaceAllUndoable(*text);
    dataEdit->setCursorPosition(0, 0);
    RememberFolder(QFileInfo(path).absolutePath());
    return true;
}

// The input box would take a dragged file as text (its name); a file goes to
// the window instead, wherever it is dropped.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == saveButton) {
        if (event->type() == QEvent::EnabledChange)
            for (QAction* action : saveAsActions_) action->setEnabled(saveButton->isEnabledTo(this));
        return QMainWindow::eventFilter(watched, event);
    }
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
