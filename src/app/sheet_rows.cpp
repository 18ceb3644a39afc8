/*
 * Flattens a computed sheet into strings and doubles that no longer depend on it. One list of
 * output columns drives the header, the body and the summary, so an index means the same column in
 * each of them.
 */
#include "app/sheet_rows.h"

#include <limits>
#include <optional>

namespace vorlent {

SheetRows SheetReportRows(const SheetResults& results) {
    const ClassSheet& sheet = results.sheet;
    const ReportForm form = results.Form();
    const std::vector<SheetOutputColumn> columns = results.columns;
    SheetRows rows;
    rows.hasHeader = sheet.hasHeader;
    rows.students = sheet.BodyRowCount();
    rows.subjects = sheet.scoreColumns.size();
    rows.header.reserve(columns.size());
    for (const SheetOutputColumn& column : columns) {
        rows.header.push_back(SheetColumnHeader(sheet, column));
        // Computed columns are passed over here; an input column counts as a subject when it has a
        // score behind it.
        if (column.kind == SheetColumnKind::kInput)
            rows.inputColumns.push_back({sheet.ColumnName(column.inputColumn), column.score != nullptr});
    }
    // Shared by the cells to save allocations; emplace_back gives each cell a string of its own
    // before the next call reuses it.
    std::string buffer;
    rows.body.resize(rows.students);
    rows.bodyNumbers.resize(rows.students);
    for (std::size_t row = 0; row < rows.students; ++row) {
        rows.body[row].reserve(columns.size());
        rows.bodyNumbers[row].reserve(columns.size());
        for (const SheetOutputColumn& column : columns) {
            rows.body[row].emplace_back(ReportCellText(sheet, column, row, buffer, form));
            const std::optional<Extended> number = SheetCellNumber(sheet, column, row, form.separator);
            // NaN keeps the row as long as its texts. It compares false even with itself, so a
            // sort must set it apart first.
            rows.bodyNumbers[row].push_back(number ? static_cast<double>(*number)
                                                   : std::numeric_limits<double>::quiet_NaN());
        }
    }
    rows.summary = ReportSummaryRows(columns, form);
    return rows;
}

}  // namespace vorlent
