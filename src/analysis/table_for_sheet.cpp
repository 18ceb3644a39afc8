#include "table_for_sheet.h"

#include <algorithm>
#include <vector>

#include "score_columns.h"
#include "table_text.h"

namespace vorlent {
namespace {

void AppendCell(std::string_view text, std::string& out) {
    const bool quoted = text.find_first_of(",\"") != std::string_view::npos;
    if (quoted) out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c == '\t' ? ' ' : c;
    }
    if (quoted) out += '"';
}

}  // namespace

const char* const kDefaultScoreColumnName = "データ";

std::string OneColumnTable(std::string_view name, const DataLines& lines) {
    std::string text;
    std::size_t size = name.size() + 16;
    for (const std::string& line : lines) size += line.size() + 3;
    text.reserve(size);
    AppendCell(name.empty() ? std::string_view(kDefaultScoreColumnName) : name, text);
    text += '\n';
    for (const std::string& line : lines) {
        AppendCell(line, text);
        text += '\n';
    }
    return text;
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
        for (std::size_t row = layout.hasHeader ? 1 : 0; row < table.RowCount(); ++row)
            if (!table.Cell(row, column).empty()) return true;
    }
    return false;
}

}  // namespace vorlent
