#include "deviation.h"

#include <algorithm>
#include <cstdint>

#include "column_figures.h"
#include "number_text.h"
#include "parse_number.h"
#include "rounding.h"
#include "value_counts.h"

namespace vorlent {
namespace {

struct Values {
    std::vector<long double> x;
    ColumnSum sum;
};

// Converts every line in order; the first rejected text ends the run here.
Values ConvertAll(const DataLines& lines, std::string_view separator) {
    Values v;
    v.x.reserve(lines.size());
    for (const auto& line : lines) {
        const long double x = ParseNumber(line, separator);
        v.sum.Add(x);
        v.x.push_back(x);
    }
    return v;
}

// A distinct value, how often it occurs, and its number text.
struct Distinct {
    long double x;
    std::size_t count;
    std::string text;
};

// Equal values give identical lines, so each line is formed once per distinct
// value (measurements repeat a lot) and written as often as the value occurs.
std::vector<Distinct> DistinctValues(const std::vector<long double>& x, std::string_view separator,
                                     std::size_t& width) {
    std::vector<ValueCount> counts = CountDistinctValues(x);
    // Numeric order brings the lines close to their final order, which the
    // sort of the lines below then finishes quickly.
    std::sort(counts.begin(), counts.end(),
              [](const ValueCount& a, const ValueCount& b) { return a.value > b.value; });
    std::vector<Distinct> distinct;
    distinct.reserve(counts.size());
    for (const ValueCount& c : counts) {
        distinct.push_back({c.value, c.count, NumberText(c.value, separator)});
        width = std::max(width, distinct.back().text.size());
    }
    return distinct;
}

std::string PerValueLine(const std::string& valueText, std::size_t width, long double rounded,
                         std::string_view separator) {
    std::string line;
    line.reserve(width + 24);
    line.append(width - valueText.size(), ' ');
    line += valueText;
    line += "（";
    line += NumberText(rounded, separator);
    line += "）";
    return line;
}

}  // namespace

void ComputeDeviationResult(const DataLines& lines, int precisionIndex, ResultList& result,
                            std::string_view separator, Divisor divisor) {
    Values v = ConvertAll(lines, separator);
    const ColumnFigures figures = ComputeColumnFigures(v.x, v.sum, divisor);
    const std::int32_t factor = PrecisionFactor(precisionIndex);

    std::size_t width = 0;
    std::vector<Distinct> distinct = DistinctValues(v.x, separator, width);
    std::vector<std::pair<std::string, std::size_t>> perValue;
    perValue.reserve(distinct.size());
    for (Distinct& d : distinct) {
        const long double g = DeviationValue(d.x, figures);
        perValue.emplace_back(PerValueLine(d.text, width, RoundToFactor(g, factor), separator), d.count);
    }
    distinct = {};
    // Descending byte order of the lines: blank < "-" < "." < digits < "E".
    std::sort(perValue.begin(), perValue.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::size_t n = v.x.size();
    result.reserve(result.size() + n + 7);
    for (auto& [line, times] : perValue) {
        result.insert(result.end(), times - 1, line);
        result.push_back(std::move(line));
    }

    result.emplace_back("------------------");
    result.push_back("　　総計：" + NumberText(figures.total, separator));
    result.push_back("　標本数：" + std::to_string(n));

    // Rounded in this order; a figure that cannot be rounded ends the run here.
    const long double meanShown = RoundToFactor(figures.mean, factor);
    const long double sdShown = RoundToFactor(figures.standardDeviation, factor);
    const long double varianceShown = RoundToFactor(figures.variance, factor);
    const long double variationShown = RoundToFactor(figures.variation, factor);

    const bool population = divisor == Divisor::kPopulation;
    result.push_back("　　平均：" + NumberText(meanShown, separator));
    result.push_back("　　変動：" + NumberText(variationShown, separator));
    result.push_back((population ? "　母分散：" : "　　分散：") + NumberText(varianceShown, separator));
    result.push_back((population ? "母標準偏差：" : "標準偏差：") + NumberText(sdShown, separator));
}

}  // namespace vorlent
