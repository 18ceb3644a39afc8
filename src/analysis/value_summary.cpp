/*
 * Builds the summary one labelled line at a time, from figures computed beforehand and from the
 * counted values in ascending order. Each figure is formatted in full before its line is appended,
 * so a CommandError leaves complete lines in the result and is stored beside them.
 */
#include "analysis/value_summary.h"

#include <array>
#include <string>

#include "analysis/errors.h"
#include "analysis/number_text.h"
#include "analysis/quartiles.h"
#include "analysis/rounding.h"

namespace vorlent {

namespace {

// The labels with the full-width spaces that line their colons up: each
// padded to the six characters of 第1四分位数.
constexpr std::array<std::string_view, 11> kLabels = {
    "　　　標本数：", "　　　　平均：", "　　　最小値：", "第1四分位数：",  "　　　中央値：", "第3四分位数：",
    "　　　最大値：", "　　　　範囲：", "　四分位範囲：", "　四分位偏差：", "　　　最頻値：",
};

// An empty list of modes is what selects the fixed text for values that each occur once.
std::string ModesText(std::span<const ValueCount> ascending, std::string_view separator) {
    const std::vector<Extended> modes = MostFrequentValues(ascending);
    if (modes.empty()) return "なし（すべて1回）";
    std::string text;
    for (const Extended& mode : modes) {
        if (!text.empty()) text += "、";
        AppendNumberText(text, mode, separator);
    }
    return text;
}

}  // namespace

ValueSummaryLines ComputeValueSummaryLines(const ColumnFigures& figures,
                                           std::span<const ValueCount> ascending, std::int32_t factor,
                                           std::string_view separator) {
    ValueSummaryLines result;
    std::vector<std::string>& lines = result.lines;
    const auto add = [&](std::size_t label, std::string figure) {
        lines.push_back(std::string(kLabels[label]) + figure);
    };
    const auto rounded = [&](Extended v) { return NumberText(RoundToFactor(v, factor), separator); };
    // Outside the try block, so the count line is there even when the mean fails.
    add(0, std::to_string(figures.count));
    try {
        add(1, rounded(figures.mean));
        const TextbookQuartiles q = QuartilesOf(ascending);
        add(2, NumberText(q.minimum, separator));
        add(3, rounded(q.q1));
        add(4, rounded(q.median));
        add(5, rounded(q.q3));
        add(6, NumberText(q.maximum, separator));
        add(7, rounded(ext::Sub(q.maximum, q.minimum)));
        // Kept unrounded for both lines below. To whole units, Q1 = 1.4 and Q3 = 2.6 print as 1
        // and 3, yet the range 1.2 prints as 1, not 2.
        const Extended interquartile = ext::Sub(q.q3, q.q1);
        add(8, rounded(interquartile));
        add(9, rounded(ext::Div(interquartile, 2)));
        add(10, ModesText(ascending, separator));
    } catch (const CommandError&) {
        // Other exception types pass through to the caller, and the lines are lost with them.
        result.error = std::current_exception();
    }
    return result;
}

}  // namespace vorlent
