#include "analysis/class_sheet.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <unordered_map>

#include "analysis/exact_decimal_sum.h"
#include "analysis/extended.h"
#include "analysis/extended_bits.h"
#include "analysis/header_words.h"
#include "analysis/number_cell.h"
#include "analysis/number_text.h"
#include "analysis/quartiles.h"
#include "analysis/rounding.h"
#include "analysis/score_columns.h"
#include "analysis/visible_text.h"

namespace vorlent {

const char* const kTotalColumnName = "合計";

void ScoreIndex::Assign(std::size_t rows) {
    wide_ = {};
    narrow_.assign(rows, kNarrowNone);
}

void ScoreIndex::Set(std::size_t row, std::uint32_t index) {
    if (wide_.empty() && index < kNarrowNone) {
        narrow_[row] = static_cast<std::uint16_t>(index);
        return;
    }
    if (wide_.empty()) {
        wide_.reserve(narrow_.size());
        for (const std::uint16_t i : narrow_) wide_.push_back(i == kNarrowNone ? kNone : i);
        narrow_ = {};
    }
    wide_[row] = index;
}

std::uint32_t ScoreIndex::operator[](std::size_t row) const {
    if (!wide_.empty()) return wide_[row];
    return narrow_[row] == kNarrowNone ? kNone : narrow_[row];
}

namespace {

// NumberText in a string of no more room than it needs: a short figure
// stays inside the string, as a table of one long line keeps some for each
// of its cells.
std::string SheetNumberText(Extended x, std::string_view separator) {
    std::string text;
    AppendNumberText(text, x, separator);
    return text;
}

// 0 and -0 are one value, as in the deviation command's count of values.
struct ValueHash {
    std::size_t operator()(Extended v) const { return HashOf(v); }
};

// Takes a column's values in row order and then computes its figures. The
// values are not kept: the rows' indexes into the distinct values give them
// again in row order, as the variation adds them.
class ColumnBuilder {
public:
    ColumnBuilder(ScoreFigures& column, std::size_t rows) : column_(column) {
        column_.scoreOf.Assign(rows);
        column_.scores.reserve(std::min(rows, kFewValues));
    }

    void Add(std::size_t row, Extended value) { Add(row, value, row); }

    // `row` is the place in `scoreOf`; `bodyRow` the table's row, for the
    // figures of one class, whose `scoreOf` holds only the class's numbers.
    void Add(std::size_t row, Extended value, std::size_t bodyRow) {
        ++count_;
        if (!column_.error) {
            try {
                sum_.Add(value);
            } catch (const CommandError& e) {
                column_.error = e.fault();
                column_.errorRow = static_cast<std::uint32_t>(bodyRow);
            }
        }
        const std::uint32_t i = IndexOf(value);
        if (i == column_.scores.size())
            column_.scores.push_back({value, 0, {}, {}, 0, 1, static_cast<std::uint32_t>(bodyRow)});
        else
            ++column_.scores[i].count;
        column_.scoreOf.Set(row, i);
    }

    // `typed(score)` gives the text a value was typed as, for the highest and lowest.
    template <typename Typed>
    void Finish(const SheetOptions& options, Typed typed) {
        index_ = {};
        column_.scores.shrink_to_fit();  // a column of a few numbers keeps no spare room
        std::vector<std::uint32_t> order(column_.scores.size());
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
            return column_.scores[a].value > column_.scores[b].value;
        });
        std::uint32_t greater = 0;
        for (const std::uint32_t i : order) {
            column_.scores[i].rank = greater + 1;
            greater += column_.scores[i].count;
        }

        SheetSummary& summary = column_.summary;
        summary.count = count_;
        if (!order.empty()) {
            summary.highest = typed(column_.scores[order.front()]);
            summary.lowest = typed(column_.scores[order.back()]);
        }
        const std::int32_t factor = PrecisionFactor(options.precisionIndex);
        summary.median = MedianText(order, factor, options.separator);
        AddQuartileTexts(summary, order, factor, options.separator);
        if (!column_.error && count_ < 2) column_.error = ComputationFault::kTooFewNumbers;
        if (!column_.error) ComputeDeviationValues(order, factor, options);
    }

private:
    // Up to this many distinct values are looked up one by one, without a
    // hash table: a table of one long line has a column of a few for each
    // of its cells.
    static constexpr std::size_t kFewValues = 16;

    // The index of `value` among the distinct values, or their count for a new one.
    std::uint32_t IndexOf(Extended value) {
        auto& scores = column_.scores;
        if (index_.empty()) {
            for (std::size_t i = 0; i < scores.size(); ++i)
                if (scores[i].value == value) return static_cast<std::uint32_t>(i);
            if (scores.size() < kFewValues) return static_cast<std::uint32_t>(scores.size());
            for (std::size_t i = 0; i < scores.size(); ++i)
                index_.emplace(scores[i].value, static_cast<std::uint32_t>(i));
        }
        return index_.try_emplace(value, static_cast<std::uint32_t>(scores.size())).first->second;
    }

    // The deviation command's steps after the sum, in its order.
    void ComputeDeviationValues(const std::vector<std::uint32_t>& order, std::int32_t factor,
                                const SheetOptions& options) {
        try {
            const ScoreIndex& rows = column_.scoreOf;
            const ColumnFigures figures =
                ComputeColumnFiguresOf(count_, sum_, options.divisor, [&](auto&& add) {
                    for (std::size_t r = 0; r < rows.size(); ++r)
                        if (const std::uint32_t i = rows[r]; i != ScoreIndex::kNone)
                            add(column_.scores[i].value);
                });
            for (const std::uint32_t i : order) {
                SheetScore& s = column_.scores[i];
                s.deviation = RoundToFactor(DeviationValue(s.value, figures), factor);
            }
            const Extended mean = RoundToFactor(figures.mean, factor);
            const Extended sd = RoundToFactor(figures.standardDeviation, factor);
            RoundToFactor(figures.variance, factor);
            RoundToFactor(figures.variation, factor);
            column_.summary.mean = SheetNumberText(mean, options.separator);
            column_.summary.standardDeviation = SheetNumberText(sd, options.separator);
        } catch (const CommandError& e) {
            column_.error = e.fault();
            column_.errorRow = LargestInSizeRow();
            for (SheetScore& s : column_.scores) s.deviation = 0;
            return;
        }
        // Equal values share one text, formed once.
        for (SheetScore& s : column_.scores)
            s.deviationText = SheetNumberText(s.deviation, options.separator);
    }

    std::optional<std::uint32_t> LargestInSizeRow() const {
        const SheetScore* largest = nullptr;
        for (const SheetScore& s : column_.scores)
            if (largest == nullptr || ext::Abs(s.value) > ext::Abs(largest->value)) largest = &s;
        if (largest == nullptr) return std::nullopt;
        return largest->firstRow;
    }

    // Position k (from 0) of the values in ascending order.
    Extended Ascending(const std::vector<std::uint32_t>& descending, std::size_t k) const {
        std::size_t fromTop = count_ - 1 - k;
        for (const std::uint32_t i : descending) {
            if (fromTop < column_.scores[i].count) return column_.scores[i].value;
            fromTop -= column_.scores[i].count;
        }
        return 0;  // not reached for k < count
    }

    std::string MedianText(const std::vector<std::uint32_t>& descending, std::int32_t factor,
                           std::string_view separator) const {
        if (count_ == 0) return {};
        try {
            const Extended median =
                MedianByRank(0, count_, [&](std::size_t k) { return Ascending(descending, k); });
            return SheetNumberText(RoundToFactor(median, factor), separator);
        } catch (const CommandError&) {
            return {};
        }
    }

    // 第1四分位数, 第3四分位数 and 四分位範囲, rounded; none of them when one
    // cannot be computed or rounded.
    void AddQuartileTexts(SheetSummary& summary, const std::vector<std::uint32_t>& descending,
                          std::int32_t factor, std::string_view separator) const {
        if (count_ == 0) return;
        try {
            const TextbookQuartiles q =
                QuartilesByRank(count_, [&](std::size_t k) { return Ascending(descending, k); });
            const Extended q1 = RoundToFactor(q.q1, factor);
            const Extended q3 = RoundToFactor(q.q3, factor);
            const Extended range = RoundToFactor(ext::Sub(q.q3, q.q1), factor);
            summary.q1 = SheetNumberText(q1, separator);
            summary.q3 = SheetNumberText(q3, separator);
            summary.interquartileRange = SheetNumberText(range, separator);
        } catch (const CommandError&) {
        }
    }

    ScoreFigures& column_;
    std::size_t count_ = 0;
    ColumnSum sum_;
    std::unordered_map<Extended, std::uint32_t, ValueHash> index_;
};

// The median of a single value: the value rounded, or nothing when it cannot be.
std::string SingleMedianText(Extended value, std::int32_t factor, std::string_view separator) {
    // A whole score, by far the most common, rounds to itself (far inside
    // the rounding's range) and is written as its digits.
    constexpr std::int64_t kWholeBound = 10'000'000'000'000;  // times the largest factor, inside int64
    if (value > 0 && value < static_cast<Extended>(kWholeBound) && ext::Floor(value) == value) {
        char digits[24];
        return std::string(digits,
                           std::to_chars(digits, digits + sizeof digits, ext::RoundToInt64(value)).ptr);
    }
    try {
        return NumberText(RoundToFactor(value, factor), separator);
    } catch (const CommandError&) {
        return {};
    }
}

void ComputeScoreColumn(ClassSheet& sheet, ScoreColumn& column, const SheetOptions& options) {
    const std::size_t rows = sheet.BodyRowCount();
    // The figures are made from the second number on: a column with a
    // single number keeps only its row.
    std::optional<ColumnBuilder> builder;
    std::uint32_t firstRow = ScoreColumn::kNoScore;
    Extended firstValue = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string_view cell = sheet.InputCell(r, column.inputColumn);
        if (cell.empty()) continue;
        const auto number = ReadNumberCell(cell, options.separator);
        if (!number) {
            sheet.leftOut.push_back({sheet.table.LineNumber(sheet.TableRow(r)), r, column.inputColumn});
            continue;
        }
        if (number->fullWidth) ++sheet.reading.fullWidthNumbers;
        if (builder) {
            builder->Add(r, number->value);
        } else if (firstRow == ScoreColumn::kNoScore) {
            firstRow = static_cast<std::uint32_t>(r);
            firstValue = number->value;
        } else {
            builder.emplace(column.MakeFigures(), rows);
            builder->Add(firstRow, firstValue);
            builder->Add(r, number->value);
        }
    }
    if (!builder && firstRow != ScoreColumn::kNoScore) {
        column.SetSingle(firstRow);
        return;
    }
    if (!builder) builder.emplace(column.MakeFigures(), rows);
    builder->Finish(options, [&](const SheetScore& s) {
        return ReadNumberCell(sheet.InputCell(s.firstRow, column.inputColumn), options.separator)->text;
    });
}

// A score's exact decimal text: the cell itself when it is ASCII.
std::string_view DecimalText(std::string_view cell, std::string_view separator, std::string& buffer) {
    for (const char c : cell)
        if ((c & 0x80) != 0) {
            buffer = ReadNumberCell(cell, separator)->text;
            return buffer;
        }
    return cell;
}

// A row's scores added exactly from their decimals, or from left to right in
// Extended where one is no plain decimal; nothing when a score is missing.
std::optional<Extended> RowTotal(const ClassSheet& sheet, std::size_t row, std::string_view separator,
                                 std::string& buffer) {
    ExactDecimalSum exact;
    for (const ScoreColumn& column : sheet.scoreColumns) {
        if (!sheet.ScoreAt(column, row)) return std::nullopt;
        if (exact.Usable())
            exact.Add(DecimalText(sheet.InputCell(row, column.inputColumn), separator, buffer), separator);
    }
    if (exact.Usable()) {
        try {
            return exact.Value();
        } catch (const CommandError&) {
            // out of range: the Extended additions say how
        }
    }
    Extended sum = 0;
    for (std::size_t i = 0; i < sheet.scoreColumns.size(); ++i) {
        const Extended value = sheet.ScoreAt(sheet.scoreColumns[i], row)->value;
        sum = i == 0 ? value : ext::Add(sum, value);
    }
    return sum;
}

// Each row's total, for rows that have every score.
ScoreColumn ComputeTotals(const ClassSheet& sheet, const SheetOptions& options) {
    ScoreColumn total;
    ScoreFigures& figures = total.MakeFigures();
    const std::size_t rows = sheet.BodyRowCount();
    ColumnBuilder builder(figures, rows);
    std::string buffer;
    for (std::size_t r = 0; r < rows; ++r) {
        try {
            if (const std::optional<Extended> sum = RowTotal(sheet, r, options.separator, buffer))
                builder.Add(r, *sum);
        } catch (const CommandError& e) {
            if (!figures.error) {
                figures.error = e.fault();
                figures.errorRow = static_cast<std::uint32_t>(r);
            }
        }
    }
    for (SheetScore& s : figures.scores) s.valueText = SheetNumberText(s.value, options.separator);
    builder.Finish(options, [](const SheetScore& s) { return s.valueText; });
    return total;
}

// The classes of the body rows, named by the cells of `column`.
SheetGroups ReadGroups(const ClassSheet& sheet, std::size_t column, bool guessed) {
    SheetGroups groups;
    groups.column = column;
    groups.guessed = guessed;
    const std::size_t rows = sheet.BodyRowCount();
    groups.groupOf.Assign(rows);
    std::unordered_map<std::string_view, std::uint32_t> index;
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string_view cell = sheet.InputCell(r, column);
        if (cell.empty()) continue;
        const auto [found, added] = index.try_emplace(cell, static_cast<std::uint32_t>(groups.names.size()));
        if (added) groups.names.emplace_back(cell);
        groups.groupOf.Set(r, found->second);
    }
    return groups;
}

// Each class's summary and ranks of a column with figures: a ColumnBuilder
// per class takes the class's numbers in row order, as the column's own
// took all of them, and is let go once its figures are kept.
template <typename Typed>
void ComputeGroupFigures(const SheetGroups& groups, ScoreFigures& figures, const SheetOptions& options,
                         Typed typed) {
    const std::size_t count = groups.names.size();
    const ScoreIndex& scoreOf = figures.scoreOf;
    std::vector<std::uint32_t> sizes(count);
    for (std::size_t r = 0; r < scoreOf.size(); ++r)
        if (const std::uint32_t g = groups.groupOf[r];
            g != ScoreIndex::kNone && scoreOf[r] != ScoreIndex::kNone)
            ++sizes[g];
    std::vector<ScoreFigures> parts(count);
    std::vector<ColumnBuilder> builders;
    builders.reserve(count);
    for (std::size_t g = 0; g < count; ++g) builders.emplace_back(parts[g], sizes[g]);
    std::vector<std::uint32_t> next(count);
    for (std::size_t r = 0; r < scoreOf.size(); ++r) {
        const std::uint32_t g = groups.groupOf[r];
        const std::uint32_t i = scoreOf[r];
        if (g != ScoreIndex::kNone && i != ScoreIndex::kNone)
            builders[g].Add(next[g]++, figures.scores[i].value, r);
    }
    figures.groups.resize(count);
    for (std::size_t g = 0; g < count; ++g) {
        builders[g].Finish(options, typed);
        GroupFigures& kept = figures.groups[g];
        kept.summary = std::move(parts[g].summary);
        kept.ranks.reserve(parts[g].scores.size());
        for (const SheetScore& s : parts[g].scores) kept.ranks.push_back({scoreOf[s.firstRow], s.rank});
        std::sort(kept.ranks.begin(), kept.ranks.end(),
                  [](const GroupRank& a, const GroupRank& b) { return a.score < b.score; });
        parts[g] = {};
    }
}

// One of a summary's figures, in SummaryFigure's order.
std::string_view FigureText(const SheetSummary& s, std::size_t figure, std::string& buffer) {
    switch (figure) {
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
        case 5:
            return s.median;
        case 6:
            return s.q1;
        case 7:
            return s.q3;
        default:
            return s.interquartileRange;
    }
}

// Leaves out the rows at the bottom whose first non-empty cell labels a
// summary of the rows above (never the first row).
std::vector<SummaryRow> DropSummaryRows(Table& table) {
    std::vector<SummaryRow> dropped;
    std::size_t rows = table.RowCount();
    while (rows > 1) {
        std::string_view label;
        for (std::size_t c = 0; c < table.CellCount(rows - 1) && label.empty(); ++c)
            label = table.Cell(rows - 1, c);
        if (label.empty() || !IsSummaryLabel(label)) break;
        dropped.push_back({table.LineNumber(rows - 1), std::string(label)});
        --rows;
    }
    table.DropLastRows(dropped.size());
    std::reverse(dropped.begin(), dropped.end());
    return dropped;
}

// The table without the columns this program added to its own output.
Table WithoutOwnOutputColumns(const Table& table, const std::vector<NotScoredColumn>& notScored) {
    std::vector<bool> added(table.ColumnCount());
    for (const NotScoredColumn& column : notScored)
        if (column.reason == NotScoredReason::kOwnOutput) added[column.column] = true;
    Table kept;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        kept.AddRow(table.LineNumber(r));
        for (std::size_t c = 0; c < table.CellCount(r); ++c)
            if (!added[c]) kept.AddCell(table.Cell(r, c));
    }
    return kept;
}

// The cells that run over several lines of the input.
std::vector<MultiLineCell> FindMultiLineCells(const Table& table) {
    std::vector<MultiLineCell> cells;
    for (std::size_t r = 0; r < table.RowCount(); ++r)
        for (std::size_t c = 0; c < table.CellCount(r); ++c) {
            const std::string_view cell = table.Cell(r, c);
            if (cell.find('\n') == std::string_view::npos) continue;
            const auto breaks = static_cast<std::size_t>(std::count(cell.begin(), cell.end(), '\n'));
            cells.push_back({table.LineNumber(r), table.LineNumber(r) + breaks});
        }
    return cells;
}

}  // namespace

ClassSheet ComputeClassSheet(Table table, const SheetOptions& options) {
    PrecisionFactor(options.precisionIndex);  // a wrong index fails before any work
    ClassSheet sheet;
    sheet.table = std::move(table);
    sheet.reading.summaryRows = DropSummaryRows(sheet.table);
    sheet.reading.multiLineCells = FindMultiLineCells(sheet.table);
    const ColumnChoices choices{options.picks, options.onlyPicked, options.header, options.groups,
                                options.groupColumn};
    ScoreColumnLayout layout = FindScoreColumns(sheet.table, options.separator, choices);
    if (layout.ownOutput) {
        // Read again without the columns this program added: the sheet is
        // then the one the original table gives.
        sheet.table = WithoutOwnOutputColumns(sheet.table, layout.notScored);
        layout = FindScoreColumns(sheet.table, options.separator, choices);
        layout.ownOutput = true;
    }
    if (layout.scoreColumns.empty()) throw NoScoreColumnError(!options.picks.empty());
    sheet.hasHeader = layout.hasHeader;
    sheet.reading.headerGuessedOverNumbers = layout.headerGuessedOverNumbers;
    sheet.reading.ownOutput = layout.ownOutput;
    sheet.notScored = std::move(layout.notScored);
    sheet.precisionFactor = PrecisionFactor(options.precisionIndex);
    sheet.separator = options.separator;

    sheet.scoreColumns.reserve(layout.scoreColumns.size());
    for (const std::size_t c : layout.scoreColumns) {
        ScoreColumn& column = sheet.scoreColumns.emplace_back(c);
        ComputeScoreColumn(sheet, column, options);
    }
    layout.scoreColumns = {};
    std::stable_sort(sheet.leftOut.begin(), sheet.leftOut.end(),
                     [](const LeftOutCell& a, const LeftOutCell& b) { return a.lineNumber < b.lineNumber; });
    if (sheet.scoreColumns.size() >= 2) sheet.total = ComputeTotals(sheet, options);
    if (layout.groupColumn) {
        sheet.groups = ReadGroups(sheet, *layout.groupColumn, layout.groupGuessed);
        for (ScoreColumn& column : sheet.scoreColumns) {
            if (!column.HasFigures()) continue;
            ComputeGroupFigures(*sheet.groups, column.Figures(), options, [&](const SheetScore& s) {
                return ReadNumberCell(sheet.InputCell(s.firstRow, column.inputColumn), options.separator)
                    ->text;
            });
        }
        if (sheet.total)
            ComputeGroupFigures(*sheet.groups, sheet.total->Figures(), options, [&](const SheetScore& s) {
                return SheetNumberText(s.value, options.separator);
            });
    }
    return sheet;
}

ScoreFigures& ScoreColumn::MakeFigures() {
    singleRow_ = kNoScore;
    figures_ = std::make_unique<ScoreFigures>();
    return *figures_;
}

std::string ClassSheet::ColumnName(std::size_t column) const {
    return vorlent::ColumnName(table, hasHeader, column);
}

std::string ClassSheet::NameOf(const ScoreColumn& column) const {
    return column.inputColumn == ScoreColumn::kTotal ? std::string(kTotalColumnName)
                                                     : ColumnName(column.inputColumn);
}

std::optional<ScoreCell> ClassSheet::ScoreAt(const ScoreColumn& column, std::size_t bodyRow) const {
    if (column.HasFigures()) {
        const SheetScore* s = column.ScoreOf(bodyRow);
        if (s == nullptr) return std::nullopt;
        return ScoreCell{s->value, s->deviation, s->deviationText, s->valueText, s->rank, s->count};
    }
    if (bodyRow != column.SingleRow()) return std::nullopt;
    const Extended value = ReadNumberCell(InputCell(bodyRow, column.inputColumn), separator)->value;
    return ScoreCell{value, 0, {}, {}, 1, 1};
}

ComputationFault ClassSheet::ErrorOf(const ScoreColumn& column) const {
    return column.HasFigures() && column.Figures().error ? *column.Figures().error
                                                         : ComputationFault::kTooFewNumbers;
}

SheetSummary ClassSheet::SummaryOf(const ScoreColumn& column) const {
    if (column.HasFigures()) return column.Figures().summary;
    SheetSummary summary;
    std::string buffer;
    summary.count = 1;
    summary.highest = SummaryFigure(column, 3, buffer);
    summary.lowest = summary.highest;
    summary.median = SummaryFigure(column, 5, buffer);
    summary.q1 = summary.q3 = summary.median;
    summary.interquartileRange = SummaryFigure(column, 8, buffer);
    return summary;
}

std::string_view ClassSheet::SummaryFigure(const ScoreColumn& column, std::size_t figure,
                                           std::string& buffer) const {
    if (column.HasFigures()) return FigureText(column.Figures().summary, figure, buffer);
    // A single number: counted once, highest and lowest as typed, its own
    // median and quartiles, no spread between them.
    switch (figure) {
        case 0:
            return "1";
        case 1:
        case 2:
            return {};
        case 8:
            return "0";
        default:
            break;
    }
    const std::string_view cell = InputCell(column.SingleRow(), column.inputColumn);
    // As typed: an ASCII cell is its own number text.
    const bool rounded = figure >= 5;  // the median and the quartiles
    if (!rounded && std::all_of(cell.begin(), cell.end(), [](char c) { return (c & 0x80) == 0; }))
        return cell;
    const NumberCell number = *ReadNumberCell(cell, separator);
    buffer = rounded ? SingleMedianText(number.value, precisionFactor, separator) : number.text;
    return buffer;
}

std::optional<std::uint32_t> ClassSheet::GroupRankAt(const ScoreColumn& column, std::size_t bodyRow) const {
    if (!groups || groups->groupOf[bodyRow] == ScoreIndex::kNone) return std::nullopt;
    if (!column.HasFigures())
        return bodyRow == column.SingleRow() ? std::optional<std::uint32_t>(1) : std::nullopt;
    const ScoreFigures& figures = column.Figures();
    const std::uint32_t score = figures.scoreOf[bodyRow];
    if (score == ScoreIndex::kNone) return std::nullopt;
    const std::vector<GroupRank>& ranks = figures.groups[groups->groupOf[bodyRow]].ranks;
    const auto found = std::lower_bound(ranks.begin(), ranks.end(), score,
                                        [](const GroupRank& r, std::uint32_t s) { return r.score < s; });
    return found->rank;
}

std::string_view ClassSheet::GroupSummaryFigure(const ScoreColumn& column, std::size_t group,
                                                std::size_t figure, std::string& buffer) const {
    if (!column.HasFigures()) {
        // A single number counts in its row's class alone.
        const bool holds =
            column.SingleRow() != ScoreColumn::kNoScore && groups->groupOf[column.SingleRow()] == group;
        if (holds) return SummaryFigure(column, figure, buffer);
        return figure == 0 ? "0" : std::string_view();
    }
    return FigureText(column.Figures().groups[group].summary, figure, buffer);
}

std::string ShortenedText(std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (characters++ == maxCharacters) return VisibleText(text.substr(0, i)) + "…";
    }
    return VisibleText(text);
}

}  // namespace vorlent
