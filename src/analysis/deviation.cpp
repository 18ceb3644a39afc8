#include "analysis/deviation.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "analysis/column_figures.h"
#include "analysis/decimal_number_text.h"
#include "analysis/decimal_value_lines.h"
#include "analysis/distinct_deviation.h"
#include "analysis/encoded_column.h"
#include "analysis/errors.h"
#include "analysis/halves.h"
#include "analysis/number_text.h"
#include "analysis/parse_number.h"
#include "analysis/rounding.h"
#include "analysis/sort_keys.h"
#include "analysis/value_counts.h"

namespace vorlent {
namespace {

// Converts every line in order; the first rejected text ends the run here.
void ConvertAll(const DataLines& lines, std::string_view separator, std::vector<Extended>& x,
                ColumnSum& sum) {
    x.reserve(lines.size());
    for (const auto& line : lines) {
        const Extended v = ParseNumber(line, separator);
        sum.Add(v);
        x.push_back(v);
    }
}

// Each distinct value once with how often it occurs, in descending numeric
// order (0 and -0 are one value). Numeric order brings the lines close to
// their final order, which the sort of the lines then mostly finds done.
ValueCounts SortedDistinct(ValueCounts distinct, const HalvesRunner& runner) {
    const std::size_t half = runner.SideBySide() ? distinct.size() / 2 : 0;
    const auto middle = distinct.begin() + static_cast<std::ptrdiff_t>(half);
    runner.Run([&](int h) {
        if (h == 0)
            SortDescendingByValue({distinct.data(), half});
        else
            SortDescendingByValue({distinct.data() + half, distinct.size() - half});
    });
    // The two sorted halves merged; equal values meet and become one.
    std::inplace_merge(distinct.begin(), middle, distinct.end(),
                       [](const ValueCount& a, const ValueCount& b) { return a.value > b.value; });
    auto kept = distinct.begin();
    for (auto v = distinct.begin(); v != distinct.end(); ++v) {
        if (kept != distinct.begin() && std::prev(kept)->value == v->value)
            std::prev(kept)->count += v->count;
        else
            *kept++ = *v;
    }
    distinct.erase(kept, distinct.end());
    return distinct;
}

// "<value text>（<deviation value>）" for some of the distinct values, one
// after another, with the length of each value text.
struct UnpaddedLines {
    pmr::string text;
    pmr::vector<std::size_t> lineEnd;  // where each line ends in `text`
    pmr::vector<std::uint32_t> valueLength;
};

UnpaddedLines FormLines(std::span<const ValueCount> distinct, const ColumnFigures& figures,
                        std::int32_t factor, std::string_view separator) {
    UnpaddedLines lines;
    lines.text.reserve(distinct.size() * 28);
    lines.lineEnd.reserve(distinct.size());
    lines.valueLength.reserve(distinct.size());
    std::string number;
    for (const ValueCount& d : distinct) {
        number.clear();
        AppendNumberText(number, d.value, separator);
        lines.text += number;
        lines.valueLength.push_back(static_cast<std::uint32_t>(number.size()));
        const Extended g = DeviationValue(d.value, figures);
        lines.text += "（";
        number.clear();
        AppendRoundedFigureText(number, RoundedMultiple(g, factor), factor, separator);
        lines.text += number;
        lines.text += "）";
        lines.lineEnd.push_back(lines.text.size());
    }
    return lines;
}

// Descending byte order of the lines: blank < "-" < "." < digits < "E". No
// line holds a zero byte, so the prefix keys decide wherever they differ.
// The entries are put in that order in place, so that only the keys take
// memory of their own.
void SortLinesDescending(PerValueLines& lines, const HalvesRunner& runner) {
    const std::string_view text(lines.text);
    struct Keyed {
        PrefixKey key;
        std::size_t entry;
    };
    pmr::vector<PerValueLines::Entry>& entries = lines.entries;
    pmr::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        keyed.push_back({PrefixKeyOf(text.substr(entries[i].offset, entries[i].length)), i});
    const auto later = [&](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) return a.key > b.key;
        return lines.Line(entries[a.entry]) > lines.Line(entries[b.entry]);
    };
    if (std::is_sorted(keyed.begin(), keyed.end(), later)) return;
    const auto middle =
        keyed.begin() + static_cast<std::ptrdiff_t>(runner.SideBySide() ? keyed.size() / 2 : 0);
    runner.Run([&](int h) {
        if (h == 0)
            std::sort(keyed.begin(), middle, later);
        else
            std::sort(middle, keyed.end(), later);
    });
    std::inplace_merge(keyed.begin(), middle, keyed.end(), later);
    // Entry i moves to where keyed says; each cycle of the permutation is
    // followed once, and a visited place is marked by pointing at itself.
    for (std::size_t start = 0; start < keyed.size(); ++start) {
        if (keyed[start].entry == start) continue;
        const PerValueLines::Entry first = entries[start];
        std::size_t place = start;
        while (keyed[place].entry != start) {
            const std::size_t from = keyed[place].entry;
            entries[place] = entries[from];
            keyed[place].entry = place;
            place = from;
        }
        entries[place] = first;
        keyed[place].entry = place;
    }
}

PerValueLines PerValue(ValueCounts unsorted, const ColumnFigures& figures, std::int32_t factor,
                       std::string_view separator, const HalvesRunner& runner) {
    ValueCounts distinct = SortedDistinct(std::move(unsorted), runner);
    const std::size_t middle = runner.SideBySide() ? distinct.size() / 2 : distinct.size();
    const std::span<const ValueCount> all(distinct);
    UnpaddedLines halves[2];
    runner.Run([&](int h) {
        halves[h] = FormLines(h == 0 ? all.first(middle) : all.subspan(middle), figures, factor, separator);
    });
    // Only the counts are needed from here on; the values go before the
    // padded lines are made.
    pmr::vector<std::size_t> counts;
    counts.reserve(distinct.size());
    for (const ValueCount& d : distinct) counts.push_back(d.count);
    distinct = ValueCounts();

    // Value texts are right-aligned to the longest.
    std::size_t width = 0;
    std::size_t unpadded = 0;
    for (const UnpaddedLines& half : halves) {
        for (const std::uint32_t length : half.valueLength) width = std::max<std::size_t>(width, length);
        unpadded += half.text.size();
    }
    std::size_t padding = 0;
    for (const UnpaddedLines& half : halves)
        for (const std::uint32_t length : half.valueLength) padding += width - length;
    PerValueLines lines;
    lines.text.reserve(unpadded + padding);
    lines.entries.reserve(counts.size());
    std::size_t next = 0;
    for (UnpaddedLines& half : halves) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < half.lineEnd.size(); ++i, ++next) {
            const std::size_t offset = lines.text.size();
            lines.text.append(width - half.valueLength[i], ' ');
            lines.text.append(half.text, start, half.lineEnd[i] - start);
            start = half.lineEnd[i];
            lines.entries.push_back({offset, lines.text.size() - offset, counts[next]});
        }
        half = {};
    }
    counts = {};

    SortLinesDescending(lines, runner);
    return lines;
}

}  // namespace

void AddDeviationSummary(DeviationLines& lines, const ColumnFigures& figures, std::int32_t factor,
                         std::string_view separator, Divisor divisor) {
    auto& summary = lines.summary;
    summary.emplace_back("------------------");
    summary.push_back("　　総計：" + NumberText(figures.total, separator));
    summary.push_back("　標本数：" + std::to_string(figures.count));
    try {
        // Rounded in this order; a figure that cannot be rounded ends the run here.
        const Extended meanShown = RoundToFactor(figures.mean, factor);
        const Extended sdShown = RoundToFactor(figures.standardDeviation, factor);
        const Extended varianceShown = RoundToFactor(figures.variance, factor);
        const Extended variationShown = RoundToFactor(figures.variation, factor);

        const bool population = divisor == Divisor::kPopulation;
        summary.push_back("　　平均：" + NumberText(meanShown, separator));
        summary.push_back("　　変動：" + NumberText(variationShown, separator));
        summary.push_back((population ? "　母分散：" : "　　分散：") + NumberText(varianceShown, separator));
        summary.push_back((population ? "母標準偏差：" : "標準偏差：") + NumberText(sdShown, separator));
    } catch (const CommandError&) {
        lines.error = std::current_exception();
    }
}

DeviationLines ComputeDeviationLines(const ColumnFigures& figures, ValueCounts distinct, int precisionIndex,
                                     std::string_view separator, Divisor divisor,
                                     const HalvesRunner& runner) {
    const std::int32_t factor = PrecisionFactor(precisionIndex);
    DeviationLines result;
    result.perValue = PerValue(std::move(distinct), figures, factor, separator, runner);
    AddDeviationSummary(result, figures, factor, separator, divisor);
    return result;
}

DeviationLines ComputeDeviationLines(const ColumnFigures& figures, EncodedColumn values, int precisionIndex,
                                     std::string_view separator, Divisor divisor,
                                     const HalvesRunner& runner) {
    const std::int32_t factor = PrecisionFactor(precisionIndex);
    std::optional<PerValueLines> byText = DecimalValueLines(values, figures, factor, separator);
    if (!byText) {
        ValueCounts distinct = values.Distinct();
        values = {};  // the lines below need only the distinct values
        return ComputeDeviationLines(figures, std::move(distinct), precisionIndex, separator, divisor,
                                     runner);
    }
    DeviationLines result;
    result.perValue = std::move(*byText);
    AddDeviationSummary(result, figures, factor, separator, divisor);
    return result;
}

void PerValueLines::ForEach(const PerValueLineVisitor& f) const {
    for (const Entry& e : entries) f(Line(e), e.count);
    if (distinct) distinct->ForEach(f);
}

std::size_t PerValueLines::LineCount() const {
    std::size_t count = distinct ? distinct->LineCount() : 0;
    for (const Entry& e : entries) count += e.count;
    return count;
}

void ComputeDeviationResult(const DataLines& lines, int precisionIndex, ResultList& result,
                            std::string_view separator, Divisor divisor) {
    std::vector<Extended> x;
    ColumnSum sum;
    ConvertAll(lines, separator, x, sum);
    const ColumnFigures figures = ComputeColumnFigures(x, sum, divisor);
    DeviationLines computed =
        ComputeDeviationLines(figures, CountDistinctValues(x), precisionIndex, separator, divisor);
    x = {};
    result.reserve(result.size() + lines.size() + 7);
    computed.perValue.ForEach([&result](std::string_view line, std::size_t times) {
        result.insert(result.end(), times, std::string(line));
    });
    for (std::string& line : computed.summary) result.push_back(std::move(line));
    if (computed.error) std::rethrow_exception(computed.error);
}

}  // namespace vorlent
