/*
 * Picks at most two score columns, then turns the body rows into input text one by one. A row is
 * built in a scratch line and joins the result only when each picked column gave a number, so a
 * partly read row adds nothing but its count.
 */
#include "analysis/number_columns.h"

#include <algorithm>
#include <optional>

#include "analysis/class_sheet.h"
#include "analysis/number_cell.h"
#include "analysis/score_columns.h"

namespace vorlent {

NumberColumnsInput TakeNumberColumns(const Table& table, std::string_view separator) {
    ScoreColumnLayout layout = FindScoreColumns(table, separator);
    if (layout.scoreColumns.empty()) throw NoScoreColumnError();
    std::vector<std::size_t>& taken = layout.scoreColumns;
    taken.resize(std::min<std::size_t>(2, taken.size()));

    NumberColumnsInput input;
    for (const std::size_t c : taken) input.names.push_back(ColumnName(table, layout.hasHeader, c));
    std::string line;
    for (std::size_t r = layout.hasHeader ? 1 : 0; r < table.RowCount(); ++r) {
        line.clear();
        bool complete = true;
        for (std::size_t i = 0; i < taken.size() && complete; ++i) {
            const std::optional<NumberCell> number = ReadNumberCell(table.Cell(r, taken[i]), separator);
            if (!number)
                complete = false;
            else
                line += (i > 0 ? "," : "") + number->text;
        }
        if (!complete) {
            ++input.rowsLeftOut;
            continue;
        }
        // The break goes before each line but the first, so the text has no trailing one.
        if (input.lineCount++ > 0) input.lines += '\n';
        input.lines += line;
    }
    return input;
}

}  // namespace vorlent
