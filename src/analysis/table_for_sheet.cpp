/*
 * Builds one-column table text from data lines, and judges by a text's columns whether it is a
 * table for the class sheet or just a list or pairs.
 */
#include "analysis/table_for_sheet.h"

#include <algorithm>
#include <vector>

#include "analysis/score_columns.h"
#include "analysis/table_as_text.h"
#include "analysis/table_text.h"

namespace vorlent {

const char* const kDefaultScoreColumnName = "データ";

std::string OneColumnTable(std::string_view name, const DataLines& lines) {
    Table table;
    table.Reserve(lines.size() + 1, lines.size() + 1);
    table.AddRow(1);
    table.AddCell(name.empty() ? std::string_view(kDefaultScoreColumnName) : name);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        table.AddRow(i + 2);
        table.AddCell(lines[i]);
    }
    return TableAsText(table);
}

bool IsScoreTable(std::string_view text) {
    const Table table = ReadTableText(text);
    if (table.ColumnCount() < 2) return false;
    const ScoreColumnLayout layout = FindScoreColumns(table, ".");
    const std::vector<std::size_t>& scores = layout.scoreColumns;
    if (scores.empty()) return false;
    if (scores.size() >= 3) return true;
    // A column of text (names) beside the scores; two score columns alone are pairs.
    for (std::size_t column = 0; column < table.ColumnCount(); ++column) {
        if (std::find(scores.begin(), scores.end(), column) != scores.end()) continue;
        // The header row is skipped, so a column with a name but only empty cells below doesn't
        // count; rows too short for the column read as empty.
        for (std::size_t row = layout.hasHeader ? 1 : 0; row < table.RowCount(); ++row)
            if (!table.Cell(row, column).empty()) return true;
    }
    return false;
}

}  // namespace vorlent
