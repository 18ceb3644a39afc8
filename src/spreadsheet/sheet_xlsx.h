#pragma once
// The class sheet saved as a .xlsx file.

#include <string>
#include <string_view>

#include "analysis/class_sheet.h"
#include "analysis/errors.h"

namespace vorlent {

// A cell text longer than a .xlsx cell holds (32767 characters).
class XlsxCellTooLongError : public CommandError {
public:
    XlsxCellTooLongError();
};

// Writes `sheet` to the file `path` as a workbook of two worksheets:
//  - 成績表: the sheet's columns (see SheetOutputColumns), the header row bold
//    and frozen, each column wide enough for its header (and its first
//    rows); scores and totals stored as numbers (a full-width ４６ as 46) in
//    a whole-number format when all of the column's values are whole,
//    otherwise with `precisionIndex` decimals, deviation values with those
//    decimals, ranks whole, every other cell (names, left-out cells such as
//    欠) as its text;
//  - 集計: the same header, then the summary rows, figures as numbers
//    (人数 whole, 最高点 and 最低点 as their column's scores, the others with
//    the decimals) and labels as texts.
// `separator` is the decimal separator the sheet's numbers were read with.
// The file is written like every other save (WriteResultFile): nothing is
// left behind on failure, and an existing file stays as it was. Throws
// FileCreationError, StreamWriteError or XlsxCellTooLongError.
void WriteSheetXlsx(const std::string& path, const ClassSheet& sheet, int precisionIndex,
                    std::string_view separator = ".");

}  // namespace vorlent
