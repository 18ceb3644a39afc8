#include "sheet_layout.h"

#include <charconv>

#include "number_cell.h"
#include "number_text.h"
#include "table_text_writer.h"

namespace vorlent {

const char* const kSummaryLabels[6] = {"人数", "平均値", "標準偏差", "最高点", "最低点", "中央値"};

namespace {

void AddScoreColumns(const ScoreColumn& score, std::vector<SheetOutputColumn>& columns) {
    columns.push_back({SheetColumnKind::kDeviation, 0, &score});
    columns.push_back({SheetColumnKind::kRank, 0, &score});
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
    columns.reserve(1 + sheet.table.ColumnCount() + 2 * sheet.scoreColumns.size() + 3);
    if (first != nullptr && first->inputColumn == 0) columns.push_back({SheetColumnKind::kLabel, 0, nullptr});
    auto score = sheet.scoreColumns.begin();
    for (std::size_t c = 0; c < sheet.table.ColumnCount(); ++c) {
        const bool holdsScores = score != sheet.scoreColumns.end() && score->inputColumn == c;
        columns.push_back({SheetColumnKind::kInput, c, holdsScores ? &*score : nullptr});
        if (holdsScores) AddScoreColumns(*score++, columns);
    }
    if (sheet.total) {
        columns.push_back({SheetColumnKind::kTotal, 0, &*sheet.total});
        AddScoreColumns(*sheet.total, columns);
    }
    return columns;
}

std::string SheetColumnHeader(const ClassSheet& sheet, const SheetOutputColumn& column) {
    switch (column.kind) {
        case SheetColumnKind::kLabel:
            return {};
        case SheetColumnKind::kInput:
            return sheet.columnNames[column.inputColumn];
        case SheetColumnKind::kTotal:
            return column.score->name;
        case SheetColumnKind::kDeviation:
            return column.score->name + "偏差値";
        case SheetColumnKind::kRank:
            break;
    }
    return column.score->name + "順位";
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

std::optional<Extended> SheetCellNumber(const ClassSheet& sheet, const SheetOutputColumn& column,
                                        std::size_t bodyRow, std::string_view separator) {
    if (column.kind == SheetColumnKind::kLabel) return std::nullopt;
    if (column.kind == SheetColumnKind::kInput && column.score == nullptr) {
        const auto number = ReadNumberCell(sheet.InputCell(bodyRow, column.inputColumn), separator);
        return number ? std::optional<Extended>(number->value) : std::nullopt;
    }
    const SheetScore* s = column.score->ScoreOf(bodyRow);
    if (s == nullptr) return std::nullopt;
    switch (column.kind) {
        case SheetColumnKind::kDeviation:
            return column.score->HasDeviationValues() ? std::optional<Extended>(s->deviation) : std::nullopt;
        case SheetColumnKind::kRank:
            return s->rank;
        default:
            return s->value;
    }
}

std::string_view SheetSummaryCell(const std::vector<SheetOutputColumn>& columns, std::size_t row,
                                  std::size_t c, std::string& buffer) {
    if (c == 0) return kSummaryLabels[row];
    const SheetOutputColumn& column = columns[c];
    const bool figures = (column.kind == SheetColumnKind::kInput && column.score != nullptr) ||
                         column.kind == SheetColumnKind::kTotal;
    if (!figures) return {};
    const SheetSummary& s = column.score->summary;
    switch (row) {
        case 0:
            buffer = std::to_string(s.count);
            return buffer;
        case 1:
            return s.mean;
        case 2:
            return s.standardDeviation;
        case 3:
            return s.highest;
        case 4:
            return s.lowest;
        default:
            return s.median;
    }
}

std::vector<std::vector<std::string>> SheetSummaryRows(const std::vector<SheetOutputColumn>& columns) {
    std::vector<std::vector<std::string>> rows(std::size(kSummaryLabels),
                                               std::vector<std::string>(columns.size()));
    std::string buffer;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns.size(); ++c) rows[r][c] = SheetSummaryCell(columns, r, c, buffer);
    return rows;
}

namespace {

// The header, the body rows, an empty line and the summary rows, each cell
// as `cellText` and `summaryCell` give it.
template <typename CellText, typename SummaryCell>
void WriteSheetRows(const ClassSheet& sheet, const std::vector<SheetOutputColumn>& columns,
                    TableTextWriter& out, CellText cellText, SummaryCell summaryCell) {
    for (const SheetOutputColumn& column : columns) out.Cell(SheetColumnHeader(sheet, column));
    out.EndRow();
    std::string buffer;
    for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r) {
        for (const SheetOutputColumn& column : columns) out.Cell(cellText(column, r, buffer));
        out.EndRow();
    }
    out.EndRow();
    for (std::size_t r = 0; r < std::size(kSummaryLabels); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) out.Cell(summaryCell(r, c, buffer));
        out.EndRow();
    }
    out.Flush();
}

}  // namespace

void WriteSheetText(const ClassSheet& sheet, const TableTextStyle& style,
                    const std::function<void(std::string_view)>& write) {
    const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
    TableTextWriter out(style, write);
    WriteSheetRows(
        sheet, columns, out,
        [&](const SheetOutputColumn& column, std::size_t r, std::string& buffer) {
            return SheetCellText(sheet, column, r, buffer);
        },
        [&](std::size_t r, std::size_t c, std::string& buffer) {
            return SheetSummaryCell(columns, r, c, buffer);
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

std::string_view ReportSummaryCell(const std::vector<SheetOutputColumn>& columns, std::size_t row,
                                   std::size_t c, std::string& buffer, const ReportForm& form) {
    const std::string_view text = SheetSummaryCell(columns, row, c, buffer);
    // 平均値, 標準偏差 and 中央値 are rounded figures; 人数, 最高点 and 最低点 are not.
    const bool rounded = row == 1 || row == 2 || row == 5;
    if (c == 0 || !rounded || text.empty()) return text;
    buffer = FixedDecimalsText(text, form.decimals, form.separator);
    return buffer;
}

std::vector<std::vector<std::string>> ReportSummaryRows(const std::vector<SheetOutputColumn>& columns,
                                                        const ReportForm& form) {
    std::vector<std::vector<std::string>> rows(std::size(kSummaryLabels),
                                               std::vector<std::string>(columns.size()));
    std::string buffer;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns.size(); ++c)
            rows[r][c] = ReportSummaryCell(columns, r, c, buffer, form);
    return rows;
}

void WriteReportSheetText(const ClassSheet& sheet, const TableTextStyle& style, const ReportForm& form,
                          const std::function<void(std::string_view)>& write) {
    const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
    TableTextWriter out(style, write);
    WriteSheetRows(
        sheet, columns, out,
        [&](const SheetOutputColumn& column, std::size_t r, std::string& buffer) {
            return ReportCellText(sheet, column, r, buffer, form);
        },
        [&](std::size_t r, std::size_t c, std::string& buffer) {
            return ReportSummaryCell(columns, r, c, buffer, form);
        });
}

}  // namespace vorlent
