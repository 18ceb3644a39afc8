#pragma once
// The class sheet's UTF-8 CSV file, as the sheet window saves it.

#include <functional>
#include <string_view>

#include "analysis/class_sheet.h"
#include "analysis/sheet_layout.h"

namespace vorlent {

// A UTF-8 byte-order mark, by which spreadsheets tell the file from
// Shift-JIS, then the sheet's CSV text in the report's form (WriteReportSheetText, SheetCsvStyle: formulas
// guarded) with CR LF after every row. `write` receives the bytes in pieces.
//   EF BB BF "名前,国語,国語偏差値,国語順位\r\n佐藤,40,42.93,2\r\n…\r\n\r\n人数,2,,\r\n…"
void WriteSheetCsvFile(const ClassSheet& sheet, const ReportForm& form,
                       const std::function<void(std::string_view)>& write);

}  // namespace vorlent
