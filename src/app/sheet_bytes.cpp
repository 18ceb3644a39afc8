/*
 * Chooses the table writer and style for a form and lets it write to the caller's function, except
 * for Shift-JIS, where the whole text is collected and encoded before a single write. SheetBytes
 * runs the same path with a function that joins the pieces.
 */
#include "app/sheet_bytes.h"

#include "output/encoding/cp932_encoder.h"
#include "output/files/sheet_csv_file.h"

namespace vorlent {

void WriteSheetBytes(const ClassSheet& sheet, SheetBytesForm form, const ReportForm& report,
                     const std::function<void(std::string_view)>& write, std::vector<std::string>* unsaved) {
    // Cleared for all forms, so that a list reused from an earlier call keeps no old characters
    // when this form replaces none.
    if (unsaved != nullptr) unsaved->clear();
    switch (form) {
        case SheetBytesForm::kTsv:
            // The report's decimals and separator play no part in this form.
            WriteSheetText(sheet, {.separator = '\t', .lineEnd = "\n"}, write);
            return;
        case SheetBytesForm::kTsvReport:
            WriteReportSheetText(sheet, {.separator = '\t', .lineEnd = "\n"}, report, write);
            return;
        case SheetBytesForm::kCsvLines: {
            TableTextStyle style = SheetCsvStyle(report.separator);
            style.lineEnd = "\n";
            WriteReportSheetText(sheet, style, report, write);
            return;
        }
        case SheetBytesForm::kCsvFile:
            WriteSheetCsvFile(sheet, report, write);
            return;
        case SheetBytesForm::kCsvShiftJis: {
            std::string text;
            WriteReportSheetText(sheet, SheetCsvStyle(report.separator), report,
                                 [&text](std::string_view piece) { text += piece; });
            std::string bytes;
            // Enough room: kana and kanji take 3 bytes in UTF-8 and at most 2 in CP932, ASCII
            // takes 1 in both.
            bytes.reserve(text.size());
            Cp932Encoder encoder;
            encoder.Append(text, bytes);
            if (unsaved != nullptr) *unsaved = encoder.Unsaved();
            write(bytes);
            return;
        }
    }
}

std::string SheetBytes(const ClassSheet& sheet, SheetBytesForm form, const ReportForm& report,
                       std::vector<std::string>* unsaved) {
    std::string bytes;
    WriteSheetBytes(
        sheet, form, report, [&bytes](std::string_view piece) { bytes += piece; }, unsaved);
    return bytes;
}

}  // namespace vorlent
