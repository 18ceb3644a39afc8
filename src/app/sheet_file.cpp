/*
 * Saves the sheet along one of three paths: a workbook, Shift-JIS text encoded whole, or other
 * text written piece by piece. On both text paths Commit follows the last write, so an exception
 * before it leaves the file uncommitted.
 */
#include "app/sheet_file.h"

#include <stdexcept>

#include "platform/locale_separator.h"
#if VORLENT_SPREADSHEET
#include "spreadsheet/sheet_xlsx.h"
#endif

namespace vorlent {

void SaveSheetFile(const std::string& path, const ClassSheet& sheet, const SheetFileForm& form,
                   const ReportForm& report, const SheetFileWriting& writing) {
    if (form.workbook) {
#if VORLENT_SPREADSHEET
        // Named, so that it lives until the workbook is written.
        const FullStopNumbersInThisThread fullStop;
        WriteSheetXlsx(path, sheet, report.decimals, report.separator);
        return;
#else
        throw std::invalid_argument("this build writes no .xlsx files");
#endif
    }
    if (form.text == SheetBytesForm::kCsvShiftJis) {
        // Encoded whole first: what Shift-JIS cannot hold is known only then.
        std::vector<std::string> unsaved;
        std::string bytes = SheetBytes(sheet, form.text, report, &unsaved);
        // Asked before the file is opened; without a callback, or when it declines, the bytes with
        // "?" are kept.
        if (!unsaved.empty() && writing.utf8Instead && writing.utf8Instead(unsaved))
            bytes = SheetBytes(sheet, SheetBytesForm::kCsvFile, report);
        ResultFileWriter file(path, writing.others, writing.writer);
        file.Write(bytes);
        file.Commit();
        return;
    }
    ResultFileWriter file(path, writing.others, writing.writer);
    WriteSheetBytes(sheet, form.text, report, [&file](std::string_view piece) { file.Write(piece); });
    file.Commit();
}

}  // namespace vorlent
