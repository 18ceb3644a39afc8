#pragma once
// The class sheet saved as a .xlsx file.

#include <string>
#include <string_view>

#include "class_sheet.h"
#include "errors.h"

namespace vorlent {

// A cell text longer than a .xlsx cell holds (32767 characters).
class XlsxCellTooLongError : public CommandError {
public:
    XlsxCellTooLongError();
};

// Writes `sheet` to the file `path` as a workbook of two worksheets:
//  - 成績表: the sheet's columns (see SheetOutputColumns), the header row bold
//    and frozen; scores, totals and deviation values stored as numbers shown
//    with `precisionIndex` decimals, ranks as whole numbers, every other cell
//    (names, left-out cells such as 欠) as its text;
//  - 集計: the same header, then the summary rows, figures as numbers
//    (人数 whole) and labels as texts.
// `separator` is the decimal separator the sheet's numbers were read with.
// The file is written like every other save (WriteResultFile): nothing is
// left behind on failure, and an existing file stays as it was. Throws
// FileCreationError, StreamWriteError or XlsxCellTooLongError.
void WriteSheetXlsx(const std::string& path, const ClassSheet& sheet, int precisionIndex,
                    std::string_view separator = ".");

}  // namespace vorlent
