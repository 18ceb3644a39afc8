#include "score_columns.h"

#include "number_cell.h"

namespace vorlent {
namespace {

// How many non-empty cells and numbers a column holds.
struct CellTally {
    std::size_t nonEmpty = 0;
    std::size_t numbers = 0;

    void Add(std::string_view cell, std::string_view separator) {
        if (cell.empty()) return;
        ++nonEmpty;
        if (ReadNumberCell(cell, separator)) ++numbers;
    }
    bool HoldsScores() const { return numbers > 0 && 2 * numbers >= nonEmpty; }
};

std::vector<std::string> ColumnNames(const Table& table, bool hasHeader) {
    std::vector<std::string> names(table.ColumnCount());
    for (std::size_t c = 0; c < names.size(); ++c) {
        const std::string_view header = hasHeader ? table.Cell(0, c) : std::string_view();
        names[c] = header.empty() ? "列" + std::to_string(c + 1) : std::string(header);
    }
    return names;
}

}  // namespace

ScoreColumnLayout FindScoreColumns(const Table& table, std::string_view separator) {
    const std::size_t columns = table.ColumnCount();
    std::vector<CellTally> below(columns);  // the rows after the first
    for (std::size_t r = 1; r < table.RowCount(); ++r)
        for (std::size_t c = 0; c < table.CellCount(r); ++c) below[c].Add(table.Cell(r, c), separator);

    ScoreColumnLayout layout;
    for (std::size_t c = 0; c < columns && table.RowCount() > 0; ++c) {
        const std::string_view first = table.Cell(0, c);
        if (below[c].HoldsScores() && !first.empty() && !ReadNumberCell(first, separator))
            layout.hasHeader = true;
    }
    if (!layout.hasHeader && table.RowCount() > 0)
        for (std::size_t c = 0; c < table.CellCount(0); ++c) below[c].Add(table.Cell(0, c), separator);

    for (std::size_t c = 0; c < columns; ++c)
        if (below[c].HoldsScores()) layout.scoreColumns.push_back(c);
    layout.columnNames = ColumnNames(table, layout.hasHeader);
    return layout;
}

}  // namespace vorlent
