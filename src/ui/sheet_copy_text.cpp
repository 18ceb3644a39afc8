/*
 * Builds tab-separated text for a computed sheet: a header line, the given rows and, when asked, a
 * blank line and the summary, with rows and columns in the order the caller lists them.
 */
#include "sheet_copy_text.h"

#include <string_view>

#include "sheet_results.h"

namespace vorlent {

namespace {

// A cell that starts with a quote or holds a tab or line break is quoted, with inner quotes
// doubled: `"a` becomes `"""a"`. A quote further in, as in `5"x`, needs none and goes out as it
// is.
void AppendCell(std::string& out, std::string_view cell) {
    bool quoted = !cell.empty() && cell.front() == '"';
    for (const char c : cell)
        if (c == '\t' || c == '\r' || c == '\n') quoted = true;
    if (!quoted) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string SheetCopyText(const SheetResults& results, std::span<const std::size_t> rows,
                          std::span<const std::size_t> columns, bool withSummary) {
    std::string out;
    auto appendLine = [&](auto cellOf) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) out += '\t';
            AppendCell(out, cellOf(columns[i]));
        }
        out += '\n';
    };
    // Declared outside the lambda because the returned view points into it; AppendCell copies the
    // text before the next column overwrites it.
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
        out += '\n';
        for (std::size_t r = 0; r < std::size(kSummaryLabels); ++r)
            appendLine([&](std::size_t c) { return SheetSummaryCell(results.columns, r, c, buffer); });
    }
    return out;
}

}  // namespace vorlent
