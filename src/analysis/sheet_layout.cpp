#include "sheet_layout.h"

#include <charconv>

#include "number_cell.h"
#include "number_text.h"
#include "table_text_writer.h"

namespace vorlent {

const char* const kSummaryLabels[6] = {"人数", "平均値", "標準偏差", "最高点", "最低点", "中央値"};

namespace {

void AddScoreColumns(const ScoreColumn& score, std::vector<SheetOutputColumn>& columns) {
    columns.push_back({SheetColumnKind::kDeviation, score.name + "偏差値", 0, &score});
    columns.push_back({SheetColumnKind::kRank, score.name + "順位", 0, &score});
}

std::string_view RankText(std::uint32_t rank, std::string& buffer) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, rank).ptr;
    buffer.assign(digits, end);
    return buffer;
}

}  // namespace

std::vector<SheetOutputColumn> SheetOutputColumns(const ClassSheet& sheet) {
    std::vector<SheetOutputColumn> columns;
    const ScoreColumn* first = sheet.scoreColumns.empty() ? nullptr : &sheet.scoreColumns.front();
    if (first != nullptr && first->inputColumn == 0)
        columns.push_back({SheetColumnKind::kLabel, "", 0, nullptr});
    auto score = sheet.scoreColumns.begin();
    for (std::size_t c = 0; c < sheet.table.ColumnCount(); ++c) {
        const bool holdsScores = score != sheet.scoreColumns.end() && score->inputColumn == c;
        columns.push_back(
            {SheetColumnKind::kInput, sheet.columnNames[c], c, holdsScores ? &*score : nullptr});
        if (holdsScores) AddScoreColumns(*score++, columns);
    }
    if (sheet.total) {
        columns.push_back({SheetColumnKind::kTotal, sheet.total->name, 0, &*sheet.total});
        AddScoreColumns(*sheet.total, columns);
    }
    return columns;
}

std::string_view SheetCellText(const ClassSheet& sheet, const SheetOutputColumn& column, std::size_t bodyRow,
                               std::string& buffer) {
    switch (column.kind) {
        case SheetColumnKind::kLabel:
            return {};
        case SheetColumnKind::kInput:
            return sheet.InputCell(bodyRow, column.inputColumn);
        case SheetColumnKind::kTotal:
        case SheetColumnKind::kDeviation:
        case SheetColumnKind::kRank:
            break;
    }
    const SheetScore* s = column.score->ScoreOf(bodyRow);
    if (s == nullptr) return {};
    if (column.kind == SheetColumnKind::kDeviation) return s->deviationText;
    if (column.kind == SheetColumnKind::kRank) return RankText(s->rank, buffer);
    return s->valueText;
}

std::optional<long double> SheetCellNumber(const ClassSheet& sheet, const SheetOutputColumn& column,
                                           std::size_t bodyRow, std::string_view separator) {
    if (column.kind == SheetColumnKind::kLabel) return std::nullopt;
    if (column.kind == SheetColumnKind::kInput && column.score == nullptr) {
        const auto number = ReadNumberCell(sheet.InputCell(bodyRow, column.inputColumn), separator);
        return number ? std::optional<long double>(number->value) : std::nullopt;
    }
    const SheetScore* s = column.score->ScoreOf(bodyRow);
    if (s == nullptr) return std::nullopt;
    switch (column.kind) {
        case SheetColumnKind::kDeviation:
            return column.score->HasDeviationValues() ? std::optional<long double>(s->deviation)
                                                      : std::nullopt;
        case SheetColumnKind::kRank:
            return s->rank;
        default:
            return s->value;
    }
}

std::vector<std::vector<std::string>> SheetSummaryRows(const std::vector<SheetOutputColumn>& columns) {
    std::vector<std::vector<std::string>> rows(std::size(kSummaryLabels),
                                               std::vector<std::string>(columns.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i][0] = kSummaryLabels[i];
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const SheetOutputColumn& column = columns[c];
        const bool figures = (column.kind == SheetColumnKind::kInput && column.score != nullptr) ||
                             column.kind == SheetColumnKind::kTotal;
        if (!figures) continue;
        const SheetSummary& s = column.score->summary;
        const std::string* texts[] = {nullptr,    &s.mean,   &s.standardDeviation,
                                      &s.highest, &s.lowest, &s.median};
        rows[0][c] = std::to_string(s.count);
        for (std::size_t i = 1; i < rows.size(); ++i) rows[i][c] = *texts[i];
    }
    return rows;
}

namespace {

// The header, the body rows, an empty line and the summary rows, each cell
// as `cellText` gives it.
template <typename CellText>
void WriteSheetRows(const ClassSheet& sheet, const std::vector<SheetOutputColumn>& columns,
                    const std::vector<std::vector<std::string>>& summary, TableTextWriter& out,
                    CellText cellText) {
    for (const SheetOutputColumn& column : columns) out.Cell(column.header);
    out.EndRow();
    std::string buffer;
    for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r) {
        for (const SheetOutputColumn& column : columns) out.Cell(cellText(column, r, buffer));
        out.EndRow();
    }
    out.EndRow();
    for (const auto& row : summary) {
        for (const std::string& cell : row) out.Cell(cell);
        out.EndRow();
    }
    out.Flush();
}

}  // namespace

void WriteSheetText(const ClassSheet& sheet, const TableTextStyle& style,
                    const std::function<void(std::string_view)>& write) {
    const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
    TableTextWriter out(style, write);
    WriteSheetRows(sheet, columns, SheetSummaryRows(columns), out,
                   [&](const SheetOutputColumn& column, std::size_t r, std::string& buffer) {
                       return SheetCellText(sheet, column, r, buffer);
                   });
}

TableTextStyle SheetCsvStyle(std::string_view decimalSeparator) {
    return {.separator = ',', .lineEnd = "\r\n", .guardFormulas = true, .decimalSeparator = decimalSeparator};
}

void WriteSheetText(const ClassSheet& sheet, SheetFormat format,
                    const std::function<void(std::string_view)>& write, std::string_view lineEnd) {
    WriteSheetText(sheet, {.separator = format == SheetFormat::kTsv ? '\t' : ',', .lineEnd = lineEnd}, write);
}

std::string FixedDecimalsText(std::string_view numberText, int decimals, std::string_view separator) {
    std::string text(numberText);
    if (decimals <= 0 || text.empty() || text.find_first_of("Ee") != std::string::npos) return text;
    const std::size_t point = text.find(separator);
    const std::size_t have = point == std::string::npos ? 0 : text.size() - point - separator.size();
    if (point == std::string::npos) text += separator;
    if (have < static_cast<std::size_t>(decimals))
        text.append(static_cast<std::size_t>(decimals) - have, '0');
    return text;
}

std::string_view ReportCellText(const ClassSheet& sheet, const SheetOutputColumn& column, std::size_t bodyRow,
                                std::string& buffer, const ReportForm& form) {
    const std::string_view text = SheetCellText(sheet, column, bodyRow, buffer);
    if (column.kind == SheetColumnKind::kInput && column.score != nullptr) {
        // The typed text with full-width characters made ASCII.
        if (const auto number = ReadNumberCell(text, form.separator)) {
            buffer = number->text;
            return buffer;
        }
        return text;
    }
    if (column.kind == SheetColumnKind::kDeviation && !text.empty()) {
        buffer = FixedDecimalsText(text, form.decimals, form.separator);
        return buffer;
    }
    return text;
}

std::vector<std::vector<std::string>> ReportSummaryRows(const std::vector<SheetOutputColumn>& columns,
                                                        const ReportForm& form) {
    std::vector<std::vector<std::string>> rows = SheetSummaryRows(columns);
    // 平均値, 標準偏差 and 中央値 are rounded figures; 人数, 最高点 and 最低点 are not.
    for (const std::size_t figureRow : {std::size_t{1}, std::size_t{2}, std::size_t{5}})
        for (std::size_t c = 1; c < rows[figureRow].size(); ++c)
            if (!rows[figureRow][c].empty())
                rows[figureRow][c] = FixedDecimalsText(rows[figureRow][c], form.decimals, form.separator);
    return rows;
}

void WriteReportSheetText(const ClassSheet& sheet, const TableTextStyle& style, const ReportForm& form,
                          const std::function<void(std::string_view)>& write) {
    const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
    TableTextWriter out(style, write);
    WriteSheetRows(sheet, columns, ReportSummaryRows(columns, form), out,
                   [&](const SheetOutputColumn& column, std::size_t r, std::string& buffer) {
                       return ReportCellText(sheet, column, r, buffer, form);
                   });
}

}  // namespace vorlent
