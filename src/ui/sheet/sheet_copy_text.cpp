/*
 * Builds tab-separated text from the chosen rows and columns: a header line, the rows in the order
 * given and, if asked for, the summary. One lambda writes every line and differs only in the
 * function that supplies a cell. Each entry of `columns` must be a valid index into
 * results.columns.
 */
#include "ui/sheet/sheet_copy_text.h"

#include <string_view>

#include "analysis/table_text_writer.h"
#include "app/sheet_results.h"

namespace vorlent {

std::string SheetCopyText(const SheetResults& results, std::span<const std::size_t> rows,
                          std::span<const std::size_t> columns, bool withSummary) {
    std::string out;
    const TableTextStyle style{
        .separator = '\t', .guardFormulas = true, .decimalSeparator = results.options.separator};
    auto appendLine = [&](auto cellOf) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) out += '\t';
            AppendTableCell(cellOf(columns[i]), style, out);
        }
        out += '\n';
    };
    // Declared outside the lambda because the returned view points into it until the cell is
    // appended.
    std::string header;
    appendLine([&](std::size_t c) -> std::string_view {
        header = SheetColumnHeader(results.sheet, results.columns[c]);
        return header;
    });
    std::string buffer;
    for (const std::size_t row : rows)
        appendLine(
            [&](std::size_t c) { return SheetCellText(results.sheet, results.columns[c], row, buffer); });
    if (withSummary) {
        // An empty line parts the summary from the rows.
        out += '\n';
        for (std::size_t r = 0; r < std::size(kSummaryLabels); ++r)
            appendLine([&](std::size_t c) { return SheetSummaryCell(results.columns, r, c, buffer); });
    }
    return out;
}

}  // namespace vorlent
