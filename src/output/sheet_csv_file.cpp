/*
 * Sends a class sheet to `write` as CSV, with the UTF-8 byte-order mark ahead of the text.
 */
#include "sheet_csv_file.h"

#include "sheet_layout.h"

namespace vorlent {

void WriteSheetCsvFile(const ClassSheet& sheet, std::string_view decimalSeparator,
                       const std::function<void(std::string_view)>& write) {
    write("\xEF\xBB\xBF");
    WriteSheetText(sheet, SheetCsvStyle(decimalSeparator), write);
}

}  // namespace vorlent
