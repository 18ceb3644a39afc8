#include "app/distribution_table.h"

#include <cstdio>

#include "analysis/number_text.h"

namespace vorlent {
namespace {

std::string ShareText(Extended share) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(share));
    return text;
}

}  // namespace

DistributionTable ComputeDistributionTable(std::span<const Extended> values, const FrequencyRange& range,
                                           std::string_view separator) {
    DistributionTable table{ComputeFrequencyTable(values, range), {}};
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
    const auto addRow = [&text](const auto& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) text += '\t';
            text += cells[i];
        }
        text += '\n';
    };
    addRow(kDistributionHeaders);
    for (const auto& row : table.rows) addRow(row);
    return text;
}

}  // namespace vorlent
