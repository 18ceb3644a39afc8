/*
 * Runs the file choosers and turns their answers into paths and a save format. The folder of each
 * accepted choice is kept in folder_, where the next chooser starts, whether it opens or saves; a
 * cancelled one leaves it alone.
 */
#include "ui/sheet/sheet_file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace vorlent {

namespace {

// The save filters are both offered and compared with the one selected, so each text is written
// once.
const QString kUtf8Filter = QStringLiteral("CSV UTF-8 (*.csv)");
const QString kShiftJisFilter = QStringLiteral("CSV Shift-JIS (*.csv)");
const QString kXlsxFilter = QStringLiteral("Excel ブック (*.xlsx)");
const QString kTableFilter = QStringLiteral("表 (*.csv *.tsv *.txt *.xlsx *.ods);;すべてのファイル (*)");

// The name's suffix wins over the filter chosen; the filter tells a CSV's encoding.
SheetFileFormat FormatOf(const QString& path, const QString& filter) {
    // Lower case lets "A.XLSX" count as a workbook.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) return SheetFileFormat::kXlsx;
    if (filter == kShiftJisFilter) return SheetFileFormat::kCsvShiftJis;
    // With the Excel filter, "a.txt" is saved as a workbook but "a.csv" as UTF-8 CSV.
    if (filter == kXlsxFilter && suffix != QLatin1String("csv")) return SheetFileFormat::kXlsx;
    return SheetFileFormat::kCsvUtf8WithMark;
}

}  // namespace

// Wraps the single chooser's path in a list of one, so a subclass need only override this to offer
// several.
std::optional<QStringList> SheetFileDialogs::OpenTableFiles() {
    const std::optional<QString> path = OpenTableFile();
    if (!path) return std::nullopt;
    return QStringList{*path};
}

std::optional<QString> QtSheetFileDialogs::OpenTableFile() {
    const QString path =
        QFileDialog::getOpenFileName(parent_, QStringLiteral("表を開く"), folder_, kTableFilter);
    if (path.isEmpty()) return std::nullopt;
    folder_ = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QStringList> QtSheetFileDialogs::OpenTableFiles() {
    const QStringList paths =
        QFileDialog::getOpenFileNames(parent_, QStringLiteral("表を開く"), folder_, kTableFilter);
    if (paths.isEmpty()) return std::nullopt;
    // The first path stands for the folder of them all.
    folder_ = QFileInfo(paths.front()).absolutePath();
    return paths;
}

std::optional<SheetSaveChoice> QtSheetFileDialogs::SaveSheetFile(const QString& suggestedName) {
    QFileDialog dialog(parent_, QStringLiteral("成績表を保存"), folder_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({kUtf8Filter, kShiftJisFilter, kXlsxFilter});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The default suffix follows the filter: "marks" becomes "marks.xlsx" under the Excel filter,
    // "marks.csv" under the others. It starts as csv to match the first filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == kXlsxFilter ? QStringLiteral("xlsx") : QStringLiteral("csv"));
    });
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    folder_ = QFileInfo(path).absolutePath();
    return SheetSaveChoice{path, FormatOf(path, dialog.selectedNameFilter())};
}

}  // namespace vorlent
