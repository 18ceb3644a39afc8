/*
 * Lays a class sheet out as columns and produces the text or number of each cell, for tables held
 * in memory and for text written out in pieces. SheetOutputColumns works out which column stands
 * at a place, by index or by iterator, and the resulting SheetOutputColumn carries the pointers
 * that the cell functions use to fetch figures from the sheet. Body and summary cells have a plain
 * form and a report form, the second built on the first. WriteSheetRows drives both through
 * callbacks and one shared text buffer, so a returned view holds only until the next cell is made.
 */
#include "analysis/sheet_layout.h"

#include <algorithm>
#include <charconv>

#include "analysis/number_cell.h"
#include "analysis/number_text.h"
#include "analysis/score_columns.h"
#include "analysis/table_text_writer.h"

namespace vorlent {

// The order is part of the logic: SummaryFigureOfRow returns indexes into this array, and
// ReportSummaryCellOf picks the figures to pad by index, so moving a label means changing both
// uses.
const char* const kSummaryLabels[9] = {"人数",   "平均値",      "標準偏差",    "最高点",    "最低点",
                                       "中央値", "第1四分位数", "第3四分位数", "四分位範囲"};

namespace {

// The digits are copied into `buffer` because the local array ends with the call. The largest
// 32-bit rank has 10 digits, so 16 places are enough and the conversion cannot fail.
std::string_view RankText(std::uint32_t rank, std::string& buffer) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, rank).ptr;
    buffer.assign(digits, end);
    return buffer;
}

}  // namespace

// Each member is computed from the ones before it, so the order of declaration in the class
// matters. With input columns name, A and B, scores in A and B, totals and no classes: labels_ is
// 0, added_ is 2, totalsStart_ is 0 + 3 + 2 * 2 = 7 and size_ is 7 + 3 = 10. Looking only at the
// front score column for input column 0 relies on the score columns being in ascending order.
SheetOutputColumns::SheetOutputColumns(const ClassSheet& sheet)
    : sheet_(&sheet),
      labels_(!sheet.scoreColumns.empty() && sheet.scoreColumns.front().inputColumn == 0 ? 1 : 0),
      added_(sheet.groups ? 3 : 2),
      totalsStart_(labels_ + sheet.table.ColumnCount() + added_ * sheet.scoreColumns.size()),
      size_(totalsStart_ + (sheet.total ? 1 + added_ : 0)) {}

// `c` must be below size(): past the end, the totals branch would read an absent total or run off
// its array of kinds.
SheetOutputColumn SheetOutputColumns::operator[](std::size_t c) const {
    if (c < labels_) return {SheetColumnKind::kLabel, 0, nullptr, sheet_};
    if (c >= totalsStart_) {
        const SheetColumnKind kinds[] = {SheetColumnKind::kTotal, SheetColumnKind::kDeviation,
                                         SheetColumnKind::kRank, SheetColumnKind::kGroupRank};
        return {kinds[c - totalsStart_], 0, &*sheet_->total, sheet_};
    }
    // Score column k's input column stands at labels_ + its column + added_ * k.
    const std::vector<ScoreColumn>& scores = sheet_->scoreColumns;
    // Finds how many score columns start at or before `c`. In the example of name, A and B, A
    // starts at 1 and B at 0 + 2 + 2 * 1 = 4, so c = 5 leaves low at 2 and the column belongs to
    // B.
    std::size_t low = 0, high = scores.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (labels_ + scores[middle].inputColumn + added_ * middle <= c)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0) return {SheetColumnKind::kInput, c - labels_, nullptr, sheet_};
    const ScoreColumn& score = scores[low - 1];
    // The distance from the score column itself: 0 is the scores, 1 up to added_ are its added
    // columns. For c = 5 and B at 4 it is 1, the deviation values.
    const std::size_t past = c - (labels_ + score.inputColumn + added_ * (low - 1));
    // Beyond the added columns come input columns without scores. With name, A, note and two added
    // columns, c = 4 is 3 past A, which gives input column 1 + 3 - 2 = 2, the note.
    if (past > added_) return {SheetColumnKind::kInput, score.inputColumn + past - added_, nullptr, sheet_};
    const SheetColumnKind kinds[] = {SheetColumnKind::kInput, SheetColumnKind::kDeviation,
                                     SheetColumnKind::kRank, SheetColumnKind::kGroupRank};
    return {kinds[past], past == 0 ? score.inputColumn : 0, &score, sheet_};
}

std::size_t SheetOutputColumns::OutputOf(std::size_t inputColumn) const {
    if (inputColumn == ScoreColumn::kTotal) return totalsStart_;
    const std::vector<ScoreColumn>& scores = sheet_->scoreColumns;
    // Counts the score columns strictly before `inputColumn`, as only those push it to the right;
    // a score column's own added columns stand after it. For name, A and B, input column 2 has one
    // before it and lands at 2 + 2 * 1 = 4.
    const auto before = std::lower_bound(
        scores.begin(), scores.end(), inputColumn,
        [](const ScoreColumn& score, std::size_t column) { return score.inputColumn < column; });
    return labels_ + inputColumn + added_ * static_cast<std::size_t>(before - scores.begin());
}

SheetOutputColumns::operator std::vector<SheetOutputColumn>() const {
    std::vector<SheetOutputColumn> columns;
    columns.reserve(size_);
    for (const SheetOutputColumn& column : *this) columns.push_back(column);
    return columns;
}

SheetOutputColumns::Iterator::Iterator(const SheetOutputColumns& columns, std::size_t index)
    : columns_(&columns), index_(index) {
    // An end iterator needs no column. Returning here also keeps a default-made SheetOutputColumns
    // usable in a loop, since its sheet pointer is null and its size 0.
    if (index_ >= columns.size_) return;
    if (columns.labels_ == 1)
        current_ = {SheetColumnKind::kLabel, 0, nullptr, columns.sheet_};
    else
        ShowInput(0);
}

// Shows an input column, or the totals once the input columns are used up. The totals are
// dereferenced without a check because callers come here only while index_ is below size_, and
// places after the last input column and its added columns exist only when there are totals.
void SheetOutputColumns::Iterator::ShowInput(std::size_t inputColumn) {
    const ClassSheet& sheet = *columns_->sheet_;
    if (inputColumn >= sheet.table.ColumnCount()) {
        current_ = {SheetColumnKind::kTotal, 0, &*sheet.total, &sheet};
        return;
    }
    // Comparing with one score column is enough, as score_ points at the next one not yet passed
    // and input columns are visited in ascending order. This is what keeps a step at constant
    // time.
    const bool scored =
        score_ < sheet.scoreColumns.size() && sheet.scoreColumns[score_].inputColumn == inputColumn;
    current_ = {SheetColumnKind::kInput, inputColumn, scored ? &sheet.scoreColumns[score_] : nullptr, &sheet};
}

SheetOutputColumns::Iterator& SheetOutputColumns::Iterator::operator++() {
    // At the end current_ keeps its last column, which does no harm to the loop because iterators
    // are compared by index_ alone.
    if (++index_ >= columns_->size_) return *this;
    const bool total = current_.score != nullptr && current_.score->inputColumn == ScoreColumn::kTotal;
    switch (current_.kind) {
        case SheetColumnKind::kLabel:
            ShowInput(0);
            break;
        case SheetColumnKind::kInput:
            // A scored input column is followed by its own deviation values, and score_ stays in
            // place until its last rank column has been shown.
            if (current_.score != nullptr)
                current_ = {SheetColumnKind::kDeviation, 0, current_.score, current_.sheet};
            else
                ShowInput(current_.inputColumn + 1);
            break;
        case SheetColumnKind::kTotal:
            current_.kind = SheetColumnKind::kDeviation;
            break;
        case SheetColumnKind::kDeviation:
            current_.kind = SheetColumnKind::kRank;
            break;
        case SheetColumnKind::kRank:
            // Without classes the rank is the last added column, so control falls through to the
            // step that moves on to the next input column.
            if (columns_->added_ == 3) {
                current_.kind = SheetColumnKind::kGroupRank;
                break;
            }
            [[fallthrough]];
        case SheetColumnKind::kGroupRank:
            if (!total) {
                // Taken from the score column, because current_.inputColumn was set to 0 when the
                // deviation values were shown.
                const std::size_t next = current_.score->inputColumn + 1;
                ++score_;
                ShowInput(next);
            }
            break;
    }
    return *this;
}

std::string SheetColumnHeader(const ClassSheet& sheet, const SheetOutputColumn& column) {
    std::string buffer;
    // Copied into a new string, since the view may point into the local buffer.
    return std::string(SheetColumnHeader(sheet, column, buffer));
}

std::string_view SheetColumnHeader(const ClassSheet& sheet, const SheetOutputColumn& column,
                                   std::string& buffer) {
    if (column.kind == SheetColumnKind::kLabel) return {};
    // Added columns and totals carry no input column of their own, so the name comes from their
    // score column. For the totals that is the marker kTotal, which must be tested before it is
    // used as a column index.
    const std::size_t input =
        column.kind == SheetColumnKind::kInput ? column.inputColumn : column.score->inputColumn;
    if (input == ScoreColumn::kTotal)
        buffer.assign(kTotalColumnName);
    else
        AssignColumnName(sheet.table, sheet.hasHeader, input, buffer);
    if (column.kind == SheetColumnKind::kDeviation) buffer += "偏差値";
    if (column.kind == SheetColumnKind::kRank) buffer += "順位";
    if (column.kind == SheetColumnKind::kGroupRank) buffer += "組内順位";
    return buffer;
}

std::string_view SheetCellText(const ClassSheet& sheet, const SheetOutputColumn& column, std::size_t bodyRow,
                               std::string& buffer) {
    switch (column.kind) {
        case SheetColumnKind::kLabel:
            return {};
        case SheetColumnKind::kInput:
            return sheet.InputCell(bodyRow, column.inputColumn);
        case SheetColumnKind::kGroupRank: {
            const std::optional<std::uint32_t> rank = sheet.GroupRankAt(*column.score, bodyRow);
            return rank ? RankText(*rank, buffer) : std::string_view();
        }
        case SheetColumnKind::kTotal:
        case SheetColumnKind::kDeviation:
        case SheetColumnKind::kRank:
            break;
    }
    // Class ranks were answered above, so this shortcut affects just the scores' total, deviation
    // values and rank.
    if (!column.score->HasFigures()) {
        // A single number: no deviation value, rank 1, and it is no total.
        if (bodyRow != column.score->SingleRow() || column.kind != SheetColumnKind::kRank) return {};
        return "1";
    }
    const std::optional<ScoreCell> s = sheet.ScoreAt(*column.score, bodyRow);
    if (!s) return {};
    if (column.kind == SheetColumnKind::kDeviation) return s->deviationText;
    if (column.kind == SheetColumnKind::kRank) return RankText(s->rank, buffer);
    return s->valueText;
}

std::optional<Extended> SheetCellNumber(const ClassSheet& sheet, const SheetOutputColumn& column,
                                        std::size_t bodyRow, std::string_view separator) {
    if (column.kind == SheetColumnKind::kLabel) return std::nullopt;
    if (column.kind == SheetColumnKind::kGroupRank) {
        const std::optional<std::uint32_t> rank = sheet.GroupRankAt(*column.score, bodyRow);
        return rank ? std::optional<Extended>(*rank) : std::nullopt;
    }
    // Only input columns without scores are parsed here. A scored one goes through ScoreAt below,
    // so sorting uses the sheet's own value for it.
    if (column.kind == SheetColumnKind::kInput && column.score == nullptr) {
        const auto number = ReadNumberCell(sheet.InputCell(bodyRow, column.inputColumn), separator);
        return number ? std::optional<Extended>(number->value) : std::nullopt;
    }
    const std::optional<ScoreCell> s = sheet.ScoreAt(*column.score, bodyRow);
    if (!s) return std::nullopt;
    switch (column.kind) {
        case SheetColumnKind::kDeviation:
            return column.score->HasDeviationValues() ? std::optional<Extended>(s->deviation) : std::nullopt;
        case SheetColumnKind::kRank:
            return s->rank;
        default:
            return s->value;
    }
}

namespace {

constexpr std::size_t kFigures = std::size(kSummaryLabels);

// Rows 0 to 8 are the whole sheet's figures, row 9 is empty, and each class then takes nine rows.
// Row 21 is (21 - 9 - 1) / 9 = 1, the second class, and its figure is 11 % 9 = 2, 標準偏差.
std::string_view SummaryCellOf(const SheetOutputColumn& column, bool first, std::size_t row,
                               std::string& buffer) {
    const std::optional<std::size_t> figure = SummaryFigureOfRow(row);
    if (!figure) return {};
    const bool ofGroup = row > kFigures;
    const std::size_t group = ofGroup ? (row - kFigures - 1) / kFigures : 0;
    // The label takes precedence over the column's own content. An input column 0 with scores has
    // a label column put before it, so its figures are not covered.
    if (first) {
        if (!ofGroup) return kSummaryLabels[*figure];
        buffer.assign(column.sheet->groups->names[group]).append(" ").append(kSummaryLabels[*figure]);
        return buffer;
    }
    const bool figures = (column.kind == SheetColumnKind::kInput && column.score != nullptr) ||
                         column.kind == SheetColumnKind::kTotal;
    if (!figures) return {};
    if (!ofGroup) return column.sheet->SummaryFigure(*column.score, *figure, buffer);
    return column.sheet->GroupSummaryFigure(*column.score, group, *figure, buffer);
}

}  // namespace

// Two classes give 9 + 1 + 9 * 2 = 28 rows.
std::size_t SheetSummaryRowCount(const ClassSheet& sheet) {
    return kFigures + (sheet.groups ? 1 + kFigures * sheet.groups->names.size() : 0);
}

// There is no upper limit here, as the number of classes is not known; callers keep `row` below
// SheetSummaryRowCount.
std::optional<std::size_t> SummaryFigureOfRow(std::size_t row) {
    if (row < kFigures) return row;
    if (row == kFigures) return std::nullopt;
    return (row - kFigures - 1) % kFigures;
}

std::string_view SheetSummaryCell(const std::vector<SheetOutputColumn>& columns, std::size_t row,
                                  std::size_t c, std::string& buffer) {
    return SummaryCellOf(columns[c], c == 0, row, buffer);
}

// Looks the column up by binary search on each call, where the vector overload indexes directly.
std::string_view SheetSummaryCell(const SheetOutputColumns& columns, std::size_t row, std::size_t c,
                                  std::string& buffer) {
    return SummaryCellOf(columns[c], c == 0, row, buffer);
}

std::vector<std::vector<std::string>> SheetSummaryRows(const std::vector<SheetOutputColumn>& columns) {
    // Without columns there is no sheet to ask for its classes, so the result is nine rows without
    // cells.
    std::vector<std::vector<std::string>> rows(
        columns.empty() ? kFigures : SheetSummaryRowCount(*columns.front().sheet),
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
void WriteSheetRows(const ClassSheet& sheet, TableTextWriter& out, CellText cellText,
                    SummaryCell summaryCell) {
    const SheetOutputColumns columns(sheet);
    std::string buffer;
    // Every cell reuses `buffer`, so each view has to be handed to the writer before the next one
    // is made.
    for (const SheetOutputColumn& column : columns) out.Cell(SheetColumnHeader(sheet, column, buffer));
    out.EndRow();
    for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r) {
        for (const SheetOutputColumn& column : columns) out.Cell(cellText(column, r, buffer));
        out.EndRow();
    }
    out.EndRow();
    for (std::size_t r = 0; r < SheetSummaryRowCount(sheet); ++r) {
        // The row between the summaries is ended without cells, which leaves a truly empty line
        // instead of a line of separators.
        if (!SummaryFigureOfRow(r)) {
            out.EndRow();
            continue;
        }
        bool first = true;
        // Going through the columns by iterator avoids a binary search for each cell; `first`
        // takes the place of the index that SummaryCellOf would otherwise be given.
        for (const SheetOutputColumn& column : columns) {
            out.Cell(summaryCell(column, first, r, buffer));
            first = false;
        }
        out.EndRow();
    }
    // Has to come last, so that text still waiting in the writer reaches `write`.
    out.Flush();
}

}  // namespace

void WriteSheetText(const ClassSheet& sheet, const TableTextStyle& style,
                    const std::function<void(std::string_view)>& write) {
    TableTextWriter out(style, write);
    WriteSheetRows(
        sheet, out,
        [&](const SheetOutputColumn& column, std::size_t r, std::string& buffer) {
            return SheetCellText(sheet, column, r, buffer);
        },
        SummaryCellOf);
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
    // Besides leaving exponent forms alone, this stops a negative `decimals` before the casts
    // below, where it would become a huge count.
    if (decimals <= 0 || text.empty() || text.find_first_of("Ee") != std::string::npos) return text;
    const std::size_t point = text.find(separator);
    // The separator's full length is subtracted, so one of several bytes works too. "59.6" has 4 -
    // 2 - 1 = 1 decimal and gets one zero for two decimals; "67" has none and gets the separator
    // and two zeros.
    const std::size_t have = point == std::string::npos ? 0 : text.size() - point - separator.size();
    if (point == std::string::npos) text += separator;
    if (have < static_cast<std::size_t>(decimals))
        text.append(static_cast<std::size_t>(decimals) - have, '0');
    return text;
}

std::string_view ReportCellText(const ClassSheet& sheet, const SheetOutputColumn& column, std::size_t bodyRow,
                                std::string& buffer, const ReportForm& form) {
    const std::string_view text = SheetCellText(sheet, column, bodyRow, buffer);
    // Only scored input cells are rewritten. Totals, ranks and input columns without scores leave
    // this function exactly as SheetCellText gave them.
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

namespace {

std::string_view ReportSummaryCellOf(const SheetOutputColumn& column, bool first, std::size_t row,
                                     std::string& buffer, const ReportForm& form) {
    const std::string_view text = SummaryCellOf(column, first, row, buffer);
    // 平均値, 標準偏差, 中央値 and the quartiles are rounded figures; 人数,
    // 最高点 and 最低点 are not.
    const std::size_t figure = SummaryFigureOfRow(row).value_or(0);
    const bool rounded = figure == 1 || figure == 2 || figure >= 5;
    // The label must be let through before padding: in the row of figure 1 it would otherwise come
    // out as "平均値.00".
    if (first || !rounded || text.empty()) return text;
    // `text` may be a view into `buffer`; FixedDecimalsText builds a separate string first, so the
    // assignment does not overwrite what it reads.
    buffer = FixedDecimalsText(text, form.decimals, form.separator);
    return buffer;
}

}  // namespace

std::string_view ReportSummaryCell(const std::vector<SheetOutputColumn>& columns, std::size_t row,
                                   std::size_t c, std::string& buffer, const ReportForm& form) {
    return ReportSummaryCellOf(columns[c], c == 0, row, buffer, form);
}

std::string_view ReportSummaryCell(const SheetOutputColumns& columns, std::size_t row, std::size_t c,
                                   std::string& buffer, const ReportForm& form) {
    return ReportSummaryCellOf(columns[c], c == 0, row, buffer, form);
}

std::vector<std::vector<std::string>> ReportSummaryRows(const std::vector<SheetOutputColumn>& columns,
                                                        const ReportForm& form) {
    // Same shape as SheetSummaryRows, including the nine rows without cells when there are no
    // columns.
    std::vector<std::vector<std::string>> rows(
        columns.empty() ? kFigures : SheetSummaryRowCount(*columns.front().sheet),
        std::vector<std::string>(columns.size()));
    std::string buffer;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns.size(); ++c)
            rows[r][c] = ReportSummaryCell(columns, r, c, buffer, form);
    return rows;
}

// The callbacks hold `sheet` and `form` by reference, which is enough because all rows are written
// before the call returns.
void WriteReportSheetText(const ClassSheet& sheet, const TableTextStyle& style, const ReportForm& form,
                          const std::function<void(std::string_view)>& write) {
    TableTextWriter out(style, write);
    WriteSheetRows(
        sheet, out,
        [&](const SheetOutputColumn& column, std::size_t r, std::string& buffer) {
            return ReportCellText(sheet, column, r, buffer, form);
        },
        [&](const SheetOutputColumn& column, bool first, std::size_t r, std::string& buffer) {
            return ReportSummaryCellOf(column, first, r, buffer, form);
        });
}

}  // namespace vorlent
