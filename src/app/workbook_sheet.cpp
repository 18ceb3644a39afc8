/*
 * Takes one sheet out of a workbook handed over by value, either as table text or as number
 * columns.
 */
#include "app/workbook_sheet.h"

#include <utility>

#include "analysis/class_sheet.h"

namespace vorlent {

std::size_t OpeningSheetIndex(const SpreadsheetBook& book) { return DefaultSheet(book).index; }

std::string TakeWorkbookSheetText(ChosenWorkbookSheet sheet, std::string_view separator) {
    // The index is not checked here; it must be below the number of sheets.
    return SheetTableText(sheet.book.sheets[sheet.index], separator);
}

std::optional<NumberColumnsInput> TakeWorkbookNumberColumns(ChosenWorkbookSheet sheet,
                                                            std::string_view separator) {
    const Table table = SheetTable(sheet.book.sheets[sheet.index], separator);
    sheet.book = SpreadsheetBook();  // the table holds the cells now
    try {
        return TakeNumberColumns(table, separator);
    } catch (const NoScoreColumnError&) {
        // Only a missing number column becomes nullopt; other errors reach the caller.
        return std::nullopt;
    }
}

}  // namespace vorlent
