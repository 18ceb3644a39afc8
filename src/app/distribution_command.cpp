/*
 * Prepares a frequency distribution of one subject of a class sheet: it lists the subjects,
 * collects the chosen one's scores, settles the range and computes the table with its texts.
 * Ranges, whether typed or default, pass through RangeAsBoxesHoldIt first, so the table is
 * computed from the same two-decimal numbers the input boxes hold. A refused range is reported in
 * the result, not thrown.
 */
#include "app/distribution_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "analysis/cell_texts.h"

namespace vorlent {
namespace {

// An index past the score columns stands for the total, as DistributionSubjects sets it; the sheet
// must then have one.
const ScoreColumn& ColumnOf(const ClassSheet& sheet, const DistributionSubject& subject) {
    return subject.scoreColumn < sheet.scoreColumns.size() ? sheet.scoreColumns[subject.scoreColumn]
                                                           : *sheet.total;
}

constexpr double kBoxLimit = 1e9;

// As a QDoubleSpinBox with two decimals keeps a value given to it: rounded,
// then bounded.
double BoxValue(double value, double lowest) {
    // Tested first, since NaN would pass the comparison below and clamp cannot bound it.
    if (std::isnan(value)) return lowest;
    // Far beyond the bounds rounding changes nothing, and the hundredths
    // would not fit the rounding's integer.
    if (std::fabs(value) > 2 * kBoxLimit) return std::clamp(value, lowest, kBoxLimit);
    const std::string text = TwoDecimalText(value);
    // StoredNumber: WebAssembly's C++ library reads no double with from_chars.
    const double rounded = StoredNumber(text).value_or(0);
    // Bounding follows rounding, so a width of 0.004 first becomes 0.00 and is then raised to the
    // lowest width, 0.01.
    return std::clamp(rounded, lowest, kBoxLimit);
}

}  // namespace

std::vector<DistributionSubject> DistributionSubjects(const ClassSheet& sheet) {
    std::vector<DistributionSubject> subjects;
    // Columns without figures are skipped, so each subject keeps its column's index; its place in
    // this list may differ.
    for (std::size_t i = 0; i < sheet.scoreColumns.size(); ++i)
        if (sheet.scoreColumns[i].HasFigures()) subjects.push_back({sheet.NameOf(sheet.scoreColumns[i]), i});
    if (sheet.total) subjects.push_back({sheet.NameOf(*sheet.total), sheet.scoreColumns.size()});
    return subjects;
}

std::vector<Extended> DistributionValues(const ClassSheet& sheet, const DistributionSubject& subject) {
    const ScoreColumn& column = ColumnOf(sheet, subject);
    const std::size_t rows = sheet.BodyRowCount();
    std::vector<Extended> values;
    values.reserve(rows);
    // Rows without a score add nothing, so the result can be shorter than the row count.
    for (std::size_t row = 0; row < rows; ++row)
        if (const SheetScore* score = column.ScoreOf(row)) values.push_back(score->value);
    return values;
}

DistributionRange RangeAsBoxesHoldIt(const DistributionRange& typed) {
    return {BoxValue(typed.start, -kBoxLimit), BoxValue(typed.width, 0.01), BoxValue(typed.end, -kBoxLimit)};
}

DistributionRange DefaultDistributionRange(std::span<const Extended> values) {
    const FrequencyRange range = DefaultFrequencyRange(values);
    return RangeAsBoxesHoldIt(
        {static_cast<double>(range.start), static_cast<double>(range.width), static_cast<double>(range.end)});
}

DistributionResult ComputeDistribution(std::span<const Extended> values, const DistributionRange& range,
                                       std::string_view separator) {
    DistributionResult result;
    result.range = range;
    try {
        result.table = ComputeDistributionTable(
            values, {result.range.start, result.range.width, result.range.end}, separator);
    } catch (const std::invalid_argument&) {
        // The table keeps its empty default here, and the copy text below is formed from that.
        result.rangeRefused = true;
    }
    result.copyText = DistributionTableText(result.table);
    if (result.rangeRefused) {
        result.countsText = "階級の幅は正の数、上限は下限より大きく、階級は１万個までにして下さい。";
    } else {
        const FrequencyTable& figures = result.table.figures;
        result.countsText = "全体：" + std::to_string(figures.total) + "人";
        // Values outside the range are mentioned only when there are some.
        if (figures.below > 0) result.countsText += "　下限未満：" + std::to_string(figures.below) + "人";
        if (figures.above > 0) result.countsText += "　上限超：" + std::to_string(figures.above) + "人";
    }
    return result;
}

DistributionCommandResult RunDistributionCommand(const ClassSheet& sheet,
                                                 const DistributionRequest& request) {
    DistributionCommandResult result;
    result.subjects = DistributionSubjects(sheet);
    std::vector<Extended> values;
    if (!result.subjects.empty()) {
        // A request beyond the list, as when another sheet has fewer subjects, falls back to the
        // first.
        result.subject = request.subject < result.subjects.size() ? request.subject : 0;
        values = DistributionValues(sheet, result.subjects[result.subject]);
    }
    // Also runs with no subjects, on an empty list of values, so the result always carries a range
    // and texts.
    result.distribution = ComputeDistribution(
        values, request.range ? RangeAsBoxesHoldIt(*request.range) : DefaultDistributionRange(values),
        sheet.separator);
    return result;
}

}  // namespace vorlent
