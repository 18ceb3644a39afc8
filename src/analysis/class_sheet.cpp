#include "class_sheet.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "extended.h"
#include "extended_bits.h"
#include "number_cell.h"
#include "number_text.h"
#include "rounding.h"
#include "score_columns.h"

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

// 0 and -0 are one value, as in the deviation command's count of values.
struct ValueHash {
    std::size_t operator()(Extended v) const { return HashOf(v); }
};

// Collects a column's values in row order and then computes its figures.
class ColumnBuilder {
public:
    ColumnBuilder(ScoreColumn& column, std::size_t rows) : column_(column) {
        column_.scoreOf.Assign(rows);
        values_.reserve(rows);
    }

    void Add(std::size_t row, Extended value) {
        values_.push_back(value);
        if (!column_.error) {
            try {
                sum_.Add(value);
            } catch (const CommandError& e) {
                column_.error = e.fault();
            }
        }
        const auto [it, inserted] =
            index_.try_emplace(value, static_cast<std::uint32_t>(column_.scores.size()));
        if (inserted)
            column_.scores.push_back({value, 0, {}, {}, 0, 1, static_cast<std::uint32_t>(row)});
        else
            ++column_.scores[it->second].count;
        column_.scoreOf.Set(row, it->second);
    }

    // `typed(score)` gives the text a value was typed as, for the highest and lowest.
    template <typename Typed>
    void Finish(const SheetOptions& options, Typed typed) {
        index_ = {};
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
        summary.count = values_.size();
        if (!order.empty()) {
            summary.highest = typed(column_.scores[order.front()]);
            summary.lowest = typed(column_.scores[order.back()]);
        }
        const std::int32_t factor = PrecisionFactor(options.precisionIndex);
        summary.median = MedianText(order, factor, options.separator);
        if (!column_.error && values_.size() < 2) column_.error = ComputationFault::kTooFewNumbers;
        if (!column_.error) ComputeDeviationValues(order, factor, options);
        values_ = {};
    }

private:
    // The deviation command's steps after the sum, in its order.
    void ComputeDeviationValues(const std::vector<std::uint32_t>& order, std::int32_t factor,
                                const SheetOptions& options) {
        try {
            const ColumnFigures figures = ComputeColumnFigures(values_, sum_, options.divisor);
            for (const std::uint32_t i : order) {
                SheetScore& s = column_.scores[i];
                s.deviation = RoundToFactor(DeviationValue(s.value, figures), factor);
            }
            const Extended mean = RoundToFactor(figures.mean, factor);
            const Extended sd = RoundToFactor(figures.standardDeviation, factor);
            RoundToFactor(figures.variance, factor);
            RoundToFactor(figures.variation, factor);
            column_.summary.mean = NumberText(mean, options.separator);
            column_.summary.standardDeviation = NumberText(sd, options.separator);
        } catch (const CommandError& e) {
            column_.error = e.fault();
            for (SheetScore& s : column_.scores) s.deviation = 0;
            return;
        }
        // Equal values share one text, formed once.
        for (SheetScore& s : column_.scores) s.deviationText = NumberText(s.deviation, options.separator);
    }

    // Position k (from 0) of the values in ascending order.
    Extended Ascending(const std::vector<std::uint32_t>& descending, std::size_t k) const {
        std::size_t fromTop = values_.size() - 1 - k;
        for (const std::uint32_t i : descending) {
            if (fromTop < column_.scores[i].count) return column_.scores[i].value;
            fromTop -= column_.scores[i].count;
        }
        return 0;  // not reached for k < count
    }

    std::string MedianText(const std::vector<std::uint32_t>& descending, std::int32_t factor,
                           std::string_view separator) const {
        const std::size_t n = values_.size();
        if (n == 0) return {};
        try {
            const Extended low = Ascending(descending, (n - 1) / 2);
            const Extended high = Ascending(descending, n / 2);
            const Extended median = n % 2 == 1 ? low : ext::Div(ext::Add(low, high), 2);
            return NumberText(RoundToFactor(median, factor), separator);
        } catch (const CommandError&) {
            return {};
        }
    }

    ScoreColumn& column_;
    std::vector<Extended> values_;
    ColumnSum sum_;
    std::unordered_map<Extended, std::uint32_t, ValueHash> index_;
};

void ComputeScoreColumn(ClassSheet& sheet, ScoreColumn& column, const SheetOptions& options) {
    const std::size_t rows = sheet.BodyRowCount();
    ColumnBuilder builder(column, rows);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string_view cell = sheet.InputCell(r, column.inputColumn);
        if (cell.empty()) continue;
        if (const auto number = ReadNumberCell(cell, options.separator))
            builder.Add(r, number->value);
        else
            sheet.leftOut.push_back({sheet.table.LineNumber(sheet.TableRow(r)), r, column.inputColumn});
    }
    builder.Finish(options, [&](const SheetScore& s) {
        return ReadNumberCell(sheet.InputCell(s.firstRow, column.inputColumn), options.separator)->text;
    });
}

// Each row's scores added from left to right, for rows that have all of them.
ScoreColumn ComputeTotals(const ClassSheet& sheet, const SheetOptions& options) {
    ScoreColumn total;
    total.name = kTotalColumnName;
    const std::size_t rows = sheet.BodyRowCount();
    ColumnBuilder builder(total, rows);
    for (std::size_t r = 0; r < rows; ++r) {
        Extended sum = 0;
        bool complete = true;
        try {
            for (std::size_t i = 0; i < sheet.scoreColumns.size() && complete; ++i) {
                const SheetScore* s = sheet.scoreColumns[i].ScoreOf(r);
                if (s == nullptr)
                    complete = false;
                else
                    sum = i == 0 ? s->value : ext::Add(sum, s->value);
            }
        } catch (const CommandError& e) {
            if (!total.error) total.error = e.fault();
            complete = false;
        }
        if (complete) builder.Add(r, sum);
    }
    for (SheetScore& s : total.scores) s.valueText = NumberText(s.value, options.separator);
    builder.Finish(options, [](const SheetScore& s) { return s.valueText; });
    return total;
}

}  // namespace

ClassSheet ComputeClassSheet(Table table, const SheetOptions& options) {
    PrecisionFactor(options.precisionIndex);  // a wrong index fails before any work
    ClassSheet sheet;
    sheet.table = std::move(table);
    ScoreColumnLayout layout = FindScoreColumns(sheet.table, options.separator, options.picks);
    if (layout.scoreColumns.empty()) throw NoScoreColumnError();
    sheet.hasHeader = layout.hasHeader;
    sheet.notScored = std::move(layout.notScored);
    sheet.columnNames = std::move(layout.columnNames);
    const std::vector<std::size_t>& scoreColumns = layout.scoreColumns;

    sheet.scoreColumns.resize(scoreColumns.size());
    for (std::size_t i = 0; i < scoreColumns.size(); ++i) {
        ScoreColumn& column = sheet.scoreColumns[i];
        column.inputColumn = scoreColumns[i];
        column.name = sheet.columnNames[column.inputColumn];
        ComputeScoreColumn(sheet, column, options);
    }
    std::stable_sort(sheet.leftOut.begin(), sheet.leftOut.end(),
                     [](const LeftOutCell& a, const LeftOutCell& b) { return a.lineNumber < b.lineNumber; });
    if (sheet.scoreColumns.size() >= 2) sheet.total = ComputeTotals(sheet, options);
    return sheet;
}

std::string ShortenedText(std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
        if (characters++ == maxCharacters) return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

}  // namespace vorlent
