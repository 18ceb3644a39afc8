#pragma once
// The class sheet, or a part of it, as TSV for the clipboard.

#include <cstddef>
#include <span>
#include <string>

namespace vorlent {

struct SheetResults;

// The headers of `columns`, then for each body row of `rows` (in the order
// given) its cells in those columns; with `withSummary`, an empty line and
// the summary rows in those columns. Cells are separated by tabs, lines end
// with LF; cells are quoted as AppendTableCell quotes them, and formulas
// guarded, as the text goes to a spreadsheet.
std::string SheetCopyText(const SheetResults& results, std::span<const std::size_t> rows,
                          std::span<const std::size_t> columns, bool withSummary);

}  // namespace vorlent
