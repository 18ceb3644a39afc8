#include "sheet_layout.h"

#include <charconv>

#include "number_cell.h"
#include "number_text.h"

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

class SheetTextWriter {
public:
    SheetTextWriter(SheetFormat format, const std::function<void(std::string_view)>& write,
                    std::string_view lineEnd)
        : separator_(format == SheetFormat::kTsv ? '\t' : ','), write_(write), lineEnd_(lineEnd) {
        text_.reserve(kPiece + 4096);
    }
    void Cell(std::size_t column, std::string_view cell) {
        if (column > 0) text_ += separator_;
        if (NeedsQuotes(cell)) {
            text_ += '"';
            for (const char c : cell) {
                if (c == '"') text_ += '"';
                text_ += c;
            }
            text_ += '"';
        } else {
            text_ += cell;
        }
    }
    void EndLine() {
        text_ += lineEnd_;
        if (text_.size() >= kPiece) Flush();
    }
    void Flush() {
        if (!text_.empty()) write_(text_);
        text_.clear();
    }

private:
    static constexpr std::size_t kPiece = 64 * 1024;

    bool NeedsQuotes(std::string_view cell) const {
        if (separator_ == '\t' && !cell.empty() && cell.front() == '"') return true;
        for (const char c : cell)
            if (c == separator_ || c == '\r' || c == '\n' || (separator_ == ',' && c == '"')) return true;
        return false;
    }

    char separator_;
    const std::function<void(std::string_view)>& write_;
    std::string_view lineEnd_;
    std::string text_;
};

}  // namespace

void WriteSheetText(const ClassSheet& sheet, SheetFormat format,
                    const std::function<void(std::string_view)>& write, std::string_view lineEnd) {
    const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
    SheetTextWriter out(format, write, lineEnd);
    for (std::size_t c = 0; c < columns.size(); ++c) out.Cell(c, columns[c].header);
    out.EndLine();
    std::string buffer;
    for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            out.Cell(c, SheetCellText(sheet, columns[c], r, buffer));
        out.EndLine();
    }
    out.EndLine();
    for (const auto& row : SheetSummaryRows(columns)) {
        for (std::size_t c = 0; c < row.size(); ++c) out.Cell(c, row[c]);
        out.EndLine();
    }
    out.Flush();
}

}  // namespace vorlent
