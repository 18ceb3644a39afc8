/*
 * Asks for the table file to open and the CSV file to save through Qt's dialogs. Both choosers
 * start in the folder where the last accepted one ended, and a cancelled one leaves that folder as
 * it was.
 */
#include "sheet_file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace vorlent {

namespace {

const QString kUtf8Filter = QStringLiteral("CSV UTF-8 (*.csv)");
const QString kShiftJisFilter = QStringLiteral("CSV Shift-JIS (*.csv)");

}  // namespace

std::optional<QString> QtSheetFileDialogs::OpenTableFile() {
    const QString path =
        QFileDialog::getOpenFileName(parent_, QStringLiteral("表を開く"), folder_,
                                     QStringLiteral("表 (*.csv *.tsv *.txt);;すべてのファイル (*)"));
    if (path.isEmpty()) return std::nullopt;
    folder_ = QFileInfo(path).absolutePath();
    return path;
}

std::optional<SheetSaveChoice> QtSheetFileDialogs::SaveCsvFile(const QString& suggestedName) {
    QFileDialog dialog(parent_, QStringLiteral("CSVで保存"), folder_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({kUtf8Filter, kShiftJisFilter});
    // Added to a name typed without a suffix: `marks` becomes `marks.csv`.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    folder_ = QFileInfo(path).absolutePath();
    // Both filters match *.csv, so the path cannot tell the encoding; only the filter's text does.
    // Anything but the Shift-JIS filter gives UTF-8 with the mark.
    return SheetSaveChoice{path, dialog.selectedNameFilter() == kShiftJisFilter
                                     ? SheetFileEncoding::kShiftJis
                                     : SheetFileEncoding::kUtf8WithMark};
}

}  // namespace vorlent
