#pragma once
// The class sheet saved as a file, as table text or as a .xlsx workbook: the
// sheet window's 保存 and `vorlent-cli sheet --output FILE` alike.

#include <functional>
#include <string>
#include <vector>

#include "analysis/class_sheet.h"
#include "analysis/sheet_layout.h"
#include "app/sheet_bytes.h"
#include "output/files/write_result_file.h"

namespace vorlent {

struct SheetFileForm {
    bool workbook = false;                           // a .xlsx workbook
    SheetBytesForm text = SheetBytesForm::kCsvFile;  // otherwise table text in this form
};

struct SheetFileWriting {
    // For table text; a workbook is written to a regular file only.
    OtherFiles others = OtherFiles::kRefused;
    ByteWriter writer = WriteToDescriptor;
    // For kCsvShiftJis: asked, with the characters Shift-JIS cannot hold,
    // whether to write the UTF-8 CSV file (kCsvFile) instead; otherwise, and
    // without it, they are written as "?".
    std::function<bool(const std::vector<std::string>& unsaved)> utf8Instead;
};

// Writes `sheet` to the file `path` in `form`, with the report's decimals
// and separator, replacing the file only once complete (see WriteResultFile):
// table text as WriteSheetBytes gives it, a workbook as WriteSheetXlsx
// writes it. Throws FileCreationError, StreamWriteError, or
// XlsxCellTooLongError (a CommandError) for a cell too long for a workbook.
void SaveSheetFile(const std::string& path, const ClassSheet& sheet, const SheetFileForm& form,
                   const ReportForm& report, const SheetFileWriting& writing = {});

}  // namespace vorlent
