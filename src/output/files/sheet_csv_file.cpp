/*
 * Writes the sheet as CSV in pieces, the byte-order mark first because it counts only at the very
 * start.
 */
#include "output/files/sheet_csv_file.h"

#include "analysis/byte_order_mark.h"
#include "analysis/sheet_layout.h"

namespace vorlent {

void WriteSheetCsvFile(const ClassSheet& sheet, const ReportForm& form,
                       const std::function<void(std::string_view)>& write) {
    write(kUtf8ByteOrderMark);
    WriteReportSheetText(sheet, SheetCsvStyle(form.separator), form, write);
}

}  // namespace vorlent
