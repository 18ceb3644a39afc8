/*
 * Points the configuration folder at a temporary directory and empties it on request.
 */
#include "settings_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorlent::testing {
namespace {

// A function-local static is built on first use, so kIsolated can call this during static
// initialization; its destructor removes the folder.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// Set before main() runs, ahead of anything that reads it.
const bool kIsolated = [] {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder().path()));
    return true;
}();

}  // namespace

QString SettingsFolder() { return Folder().path(); }

void ForgetSettings() {
    QDir folder(Folder().path());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

}  // namespace vorlent::testing
