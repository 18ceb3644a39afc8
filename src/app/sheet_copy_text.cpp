/*
 * Writes the chosen columns through a tab-separated writer that appends its pieces to one string:
 * headers, body rows, then the optional summary. With rows {2, 0} and columns {1}, that is column
 * 1's header, its cell in row 2, then its cell in row 0.
 */
#include "app/sheet_copy_text.h"

#include <string_view>

#include "analysis/table_text_writer.h"
#include "app/sheet_results.h"

namespace vorlent {

std::string SheetCopyText(const SheetResults& results, std::span<const std::size_t> rows,
                          std::span<const std::size_t> columns, bool withSummary) {
    std::string text;
    TableTextWriter out(
        {.separator = '\t', .guardFormulas = true, .decimalSeparator = results.options.separator},
        [&text](std::string_view piece) { text += piece; });
    std::string buffer;
    for (const std::size_t c : columns)
        out.Cell(SheetColumnHeader(results.sheet, results.columns[c], buffer));
    out.EndRow();
    for (const std::size_t row : rows) {
        for (const std::size_t c : columns)
            out.Cell(SheetCellText(results.sheet, results.columns[c], row, buffer));
        out.EndRow();
    }
    if (withSummary) {
        out.EndRow();
        for (std::size_t r = 0; r < SheetSummaryRowCount(results.sheet); ++r) {
            // A summary row without a figure gets no cells and becomes an empty line.
            if (SummaryFigureOfRow(r))
                for (const std::size_t c : columns) out.Cell(SheetSummaryCell(results.columns, r, c, buffer));
            out.EndRow();
        }
    }
    // Must come before the return, so that nothing stays behind in the writer.
    out.Flush();
    return text;
}

}  // namespace vorlent
