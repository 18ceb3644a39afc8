/*
 * Turns the figures of a frequency table into cells of text, and those cells into tab-separated
 * lines. ComputeDistributionTable formats each class and adds a total row; DistributionTableText
 * reads nothing but those finished rows, so the copied text has the same digits as the cells.
 */
#include "app/distribution_table.h"

#include <cmath>
#include <cstdio>

#include "analysis/number_text.h"
#include "analysis/table_text_writer.h"

namespace vorlent {

std::string TwoDecimalText(double value) {
    // Exact: a double times 100 needs at most 60 significant bits of the
    // 64 of the extended type. A tie goes away from zero, as Qt writes it.
    const Extended hundredths = static_cast<Extended>(std::fabs(value)) * 100;
    Extended whole = ext::Floor(hundredths);
    // For 0.125 the hundredths are 12.5 and whole is 12; the rest of 0.5 lifts it to 13, giving
    // "0.13".
    if (hundredths - whole >= Extended(0.5)) whole += 1;
    const auto n = static_cast<unsigned long long>(whole);
    char text[48];
    // The sign was dropped by fabs and returns here only if a digit is left to carry it: -0.004
    // becomes "0.00", not "-0.00".
    std::snprintf(text, sizeof text, "%s%llu.%02llu", value < 0 && n != 0 ? "-" : "", n / 100, n % 100);
    return text;
}

namespace {

std::string ShareText(Extended share) { return TwoDecimalText(static_cast<double>(share)); }

}  // namespace

DistributionTable ComputeDistributionTable(std::span<const Extended> values, const FrequencyRange& range,
                                           std::string_view separator) {
    DistributionTable table{ComputeFrequencyTable(values, range), {}};
    // Shares are summed unrounded: three classes of a third each show 0.33, yet total 1.00.
    std::size_t inClasses = 0;
    Extended shareInClasses = 0;
    for (const FrequencyClass& c : table.figures.classes) {
        table.rows.push_back({FrequencyClassLabel(c, separator), NumberText(c.midpoint, separator),
                              std::to_string(c.count), ShareText(c.share), std::to_string(c.cumulativeCount),
                              ShareText(c.cumulativeShare)});
        inClasses += c.count;
        shareInClasses += c.share;
    }
    if (!table.rows.empty())
        table.rows.push_back({"合計", "", std::to_string(inClasses), ShareText(shareInClasses), "", ""});
    return table;
}

std::string DistributionTableText(const DistributionTable& table) {
    std::string text;
    TableTextWriter writer({.separator = '\t', .lineEnd = "\n"},
                           [&text](std::string_view piece) { text += piece; });
    const auto addRow = [&writer](const auto& cells) {
        for (const auto& cell : cells) writer.Cell(cell);
        writer.EndRow();
    };
    addRow(kDistributionHeaders);
    for (const auto& row : table.rows) addRow(row);
    // Flushed before the return, so that nothing the writer may still hold is missing from the
    // text.
    writer.Flush();
    return text;
}

}  // namespace vorlent
