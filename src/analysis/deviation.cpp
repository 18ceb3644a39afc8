#include "deviation.h"

#include <algorithm>
#include <cstdint>

#include "column_figures.h"
#include "errors.h"
#include "number_text.h"
#include "parse_number.h"
#include "rounding.h"
#include "two_halves.h"
#include "value_counts.h"

namespace vorlent {
namespace {

// Converts every line in order; the first rejected text ends the run here.
void ConvertAll(const DataLines& lines, std::string_view separator, std::vector<long double>& x,
                ColumnSum& sum) {
    x.reserve(lines.size());
    for (const auto& line : lines) {
        const long double v = ParseNumber(line, separator);
        sum.Add(v);
        x.push_back(v);
    }
}

bool Greater(const ValueCount& a, const ValueCount& b) { return a.value > b.value; }

// Each distinct value once with how often it occurs, in descending numeric
// order (0 and -0 are one value). Numeric order brings the lines close to
// their final order, which the sort of the lines then mostly finds done.
std::vector<ValueCount> SortedDistinct(std::vector<ValueCount> distinct, int threads) {
    const auto middle =
        distinct.begin() + static_cast<std::ptrdiff_t>(threads >= 2 ? distinct.size() / 2 : 0);
    RunTwoHalves(threads, [&](int h) {
        if (h == 0)
            std::sort(distinct.begin(), middle, Greater);
        else
            std::sort(middle, distinct.end(), Greater);
    });
    std::inplace_merge(distinct.begin(), middle, distinct.end(), Greater);
    // Equal values stand side by side now.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (kept > 0 && distinct[kept - 1].value == distinct[i].value)
            distinct[kept - 1].count += distinct[i].count;
        else
            distinct[kept++] = distinct[i];
    }
    distinct.resize(kept);
    return distinct;
}

// "<value text>（<deviation value>）" for some of the distinct values, one
// after another, with the length of each value text.
struct UnpaddedLines {
    std::string text;
    std::vector<std::size_t> lineEnd;  // where each line ends in `text`
    std::vector<std::uint32_t> valueLength;
};

UnpaddedLines FormLines(std::span<const ValueCount> distinct, const ColumnFigures& figures,
                        std::int32_t factor, std::string_view separator) {
    UnpaddedLines lines;
    lines.text.reserve(distinct.size() * 28);
    lines.lineEnd.reserve(distinct.size());
    lines.valueLength.reserve(distinct.size());
    for (const ValueCount& d : distinct) {
        const std::size_t start = lines.text.size();
        lines.text += NumberText(d.value, separator);
        lines.valueLength.push_back(static_cast<std::uint32_t>(lines.text.size() - start));
        const long double g = DeviationValue(d.value, figures);
        lines.text += "（";
        lines.text += NumberText(RoundToFactor(g, factor), separator);
        lines.text += "）";
        lines.lineEnd.push_back(lines.text.size());
    }
    return lines;
}

PerValueLines PerValue(std::vector<ValueCount> unsorted, const ColumnFigures& figures, std::int32_t factor,
                       std::string_view separator, int threads) {
    const std::vector<ValueCount> distinct = SortedDistinct(std::move(unsorted), threads);
    const std::size_t middle = threads >= 2 ? distinct.size() / 2 : distinct.size();
    const std::span<const ValueCount> all(distinct);
    UnpaddedLines halves[2];
    RunTwoHalves(threads, [&](int h) {
        halves[h] = FormLines(h == 0 ? all.first(middle) : all.subspan(middle), figures, factor, separator);
    });

    // Value texts are right-aligned to the longest.
    std::size_t width = 0;
    for (const UnpaddedLines& half : halves)
        for (const std::uint32_t length : half.valueLength) width = std::max<std::size_t>(width, length);
    PerValueLines lines;
    lines.text.reserve(halves[0].text.size() + halves[1].text.size() + distinct.size() * width);
    lines.entries.reserve(distinct.size());
    std::size_t next = 0;
    for (UnpaddedLines& half : halves) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < half.lineEnd.size(); ++i, ++next) {
            const std::size_t offset = lines.text.size();
            lines.text.append(width - half.valueLength[i], ' ');
            lines.text.append(half.text, start, half.lineEnd[i] - start);
            start = half.lineEnd[i];
            lines.entries.push_back({offset, lines.text.size() - offset, distinct[next].count});
        }
        half = {};
    }

    // Descending byte order of the lines: blank < "-" < "." < digits < "E".
    const std::string_view text(lines.text);
    const auto later = [&](const PerValueLines::Entry& a, const PerValueLines::Entry& b) {
        return text.substr(a.offset, a.length) > text.substr(b.offset, b.length);
    };
    auto& entries = lines.entries;
    if (!std::is_sorted(entries.begin(), entries.end(), later)) {
        const auto sortMiddle =
            entries.begin() + static_cast<std::ptrdiff_t>(threads >= 2 ? entries.size() / 2 : 0);
        RunTwoHalves(threads, [&](int h) {
            if (h == 0)
                std::sort(entries.begin(), sortMiddle, later);
            else
                std::sort(sortMiddle, entries.end(), later);
        });
        std::inplace_merge(entries.begin(), sortMiddle, entries.end(), later);
    }
    return lines;
}

}  // namespace

DeviationLines ComputeDeviationLines(const ColumnFigures& figures, std::vector<ValueCount> distinct,
                                     int precisionIndex, std::string_view separator, Divisor divisor,
                                     int threads) {
    const std::int32_t factor = PrecisionFactor(precisionIndex);
    DeviationLines result;
    result.perValue = PerValue(std::move(distinct), figures, factor, separator, threads);

    auto& summary = result.summary;
    summary.emplace_back("------------------");
    summary.push_back("　　総計：" + NumberText(figures.total, separator));
    summary.push_back("　標本数：" + std::to_string(figures.count));
    try {
        // Rounded in this order; a figure that cannot be rounded ends the run here.
        const long double meanShown = RoundToFactor(figures.mean, factor);
        const long double sdShown = RoundToFactor(figures.standardDeviation, factor);
        const long double varianceShown = RoundToFactor(figures.variance, factor);
        const long double variationShown = RoundToFactor(figures.variation, factor);

        const bool population = divisor == Divisor::kPopulation;
        summary.push_back("　　平均：" + NumberText(meanShown, separator));
        summary.push_back("　　変動：" + NumberText(variationShown, separator));
        summary.push_back((population ? "　母分散：" : "　　分散：") + NumberText(varianceShown, separator));
        summary.push_back((population ? "母標準偏差：" : "標準偏差：") + NumberText(sdShown, separator));
    } catch (const CommandError&) {
        result.error = std::current_exception();
    }
    return result;
}

void ComputeDeviationResult(const DataLines& lines, int precisionIndex, ResultList& result,
                            std::string_view separator, Divisor divisor) {
    std::vector<long double> x;
    ColumnSum sum;
    ConvertAll(lines, separator, x, sum);
    const ColumnFigures figures = ComputeColumnFigures(x, sum, divisor);
    DeviationLines computed =
        ComputeDeviationLines(figures, CountDistinctValues(x), precisionIndex, separator, divisor);
    x = {};
    result.reserve(result.size() + lines.size() + 7);
    for (const PerValueLines::Entry& e : computed.perValue.entries)
        result.insert(result.end(), e.count, std::string(computed.perValue.Line(e)));
    for (std::string& line : computed.summary) result.push_back(std::move(line));
    if (computed.error) std::rethrow_exception(computed.error);
}

}  // namespace vorlent
