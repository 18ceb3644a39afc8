#pragma once
// The class sheet laid out as a table of texts: what a table view shows and
// what the TSV and CSV texts hold, cell by cell, without computing anything again.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "class_sheet.h"

namespace vorlent {

// Labels of the summary rows, in their order.
extern const char* const kSummaryLabels[6];  // 人数, 平均値, 標準偏差, 最高点, 最低点, 中央値

enum class SheetColumnKind {
    kLabel,      // the summary labels, before the input's first column when that holds scores
    kInput,      // a column of the table as it was read
    kTotal,      // the per-row totals
    kDeviation,  // deviation values of a score column or of the totals
    kRank,       // ranks of a score column or of the totals
};

struct SheetOutputColumn {
    SheetColumnKind kind;
    std::string header;
    std::size_t inputColumn = 0;         // for kInput
    const ScoreColumn* score = nullptr;  // the score column or the totals, for all but kLabel and
                                         // kInput of a column without scores
};

// The columns in order: each input column in place, each score column C
// followed by C偏差値 and C順位, then 合計, 合計偏差値 and 合計順位 when
// there are totals. The summary labels stand in the first column; when that
// column holds scores, a column with an empty header comes first to hold them.
// Headers are the column names (列1, 列2, … without a header row).
// The columns point into `sheet`, which must outlive them.
std::vector<SheetOutputColumn> SheetOutputColumns(const ClassSheet& sheet);

// The text of a body cell: the input cell as read (trimmed), the total, the
// deviation value, the rank, or an empty text where there is none. Returns a
// view into `sheet` or into `buffer`.
std::string_view SheetCellText(const ClassSheet& sheet, const SheetOutputColumn& column, std::size_t bodyRow,
                               std::string& buffer);

// The number a body cell shows, for sorting: the score, total, rounded
// deviation value or rank; for other input cells the number it reads as.
std::optional<Extended> SheetCellNumber(const ClassSheet& sheet, const SheetOutputColumn& column,
                                        std::size_t bodyRow, std::string_view separator = ".");

// The six summary rows, one text per output column: the label in the first
// column, each figure under its score column (or under 合計); empty elsewhere.
std::vector<std::vector<std::string>> SheetSummaryRows(const std::vector<SheetOutputColumn>& columns);

enum class SheetFormat { kTsv, kCsv };

// Writes the sheet as text: the header row, the body rows in input order, an
// empty line, the summary rows; each line ends with `lineEnd`. TSV cells are
// separated by tabs, CSV cells by commas; a cell holding the separator, a
// double quote (for TSV: at its start) or a line break is quoted, with ""
// for each quote inside. `write` receives the text in pieces of about 64 KiB.
//   名前\t国語\t国語偏差値\t国語順位\n佐藤\t45\t42.2\t4\n…\n\n人数\t5\t\t\n平均値\t60\t\t\n…
void WriteSheetText(const ClassSheet& sheet, SheetFormat format,
                    const std::function<void(std::string_view)>& write, std::string_view lineEnd = "\n");

}  // namespace vorlent
