#include "app/box_plot_command.h"

#include <algorithm>
#include <cstdio>

#include "analysis/data_lines.h"
#include "analysis/errors.h"
#include "analysis/number_text.h"
#include "analysis/rounding.h"
#include "analysis/single_value_check.h"
#include "analysis/table_text_writer.h"
#include "analysis/value_column.h"
#include "app/messages/message_catalog.h"
#include "platform/two_thread_halves.h"

namespace vorlent {

namespace {

// Where the ＋ goes: the mean of the counted values, near enough for a pixel.
double DrawnMean(std::span<const ValueCount> ascending, std::size_t count) {
    double sum = 0;
    for (const ValueCount& v : ascending) sum += static_cast<double>(v.value) * static_cast<double>(v.count);
    return sum / static_cast<double>(count);
}

void ScaleTheAxis(BoxPlot& plot, const BoxPlotChoices& choices, std::string_view separator) {
    if (plot.boxes.empty()) return;
    double low = static_cast<double>(plot.boxes.front().figures.quartiles.minimum);
    double high = static_cast<double>(plot.boxes.front().figures.quartiles.maximum);
    for (const BoxPlotBox& box : plot.boxes) {
        low = std::min(low, static_cast<double>(box.figures.quartiles.minimum));
        high = std::max(high, static_cast<double>(box.figures.quartiles.maximum));
    }
    plot.axis = ScaleAxis(low, high, choices.plotPixels, choices.markerSize);
    for (int i = 0; i <= plot.axis.intervals; ++i) {
        const double value = plot.axis.min + i * plot.axis.ticks.step;
        char label[64];
        std::snprintf(label, sizeof label, plot.axis.ticks.labelFormat.c_str(), value);
        std::string text = label;
        if (const std::size_t point = text.find('.'); point != std::string::npos)
            text.replace(point, 1, separator);
        plot.ticks.push_back({value, std::move(text)});
    }
}

}  // namespace

BoxPlot BoxPlotOfValues(std::string_view text, std::string_view name, const CommandChoices& choices,
                        const BoxPlotChoices& boxChoices) {
    BoxPlot plot;
    try {
        std::optional<ValueColumn> column = ReadValueColumn(text, choices.separator, HalvesFor(text));
        if (!column) {
            plot.checkMessages.emplace_back(kSingleValueCheckMessage);
            plot.faultyLine = FirstFaultySingleValueLine(SplitDataLines(text));
            return plot;
        }
        const ColumnFigures figures = FiguresOf(*column, choices.divisor);
        const std::vector<ValueCount> ascending = AscendingValueCounts(column->values.Distinct());
        column.reset();

        BoxPlotBox box;
        box.name = name;
        box.figures = ComputeBoxFigures(ascending, boxChoices.separateOutliers);
        box.mean = DrawnMean(ascending, box.figures.count);
        const std::int32_t factor = PrecisionFactor(choices.precisionIndex);
        const auto rounded = [&](Extended v) {
            return NumberText(RoundToFactor(v, factor), choices.separator);
        };
        const TextbookQuartiles& q = box.figures.quartiles;
        box.texts = {std::to_string(box.figures.count),
                     NumberText(q.minimum, choices.separator),
                     rounded(q.q1),
                     rounded(q.median),
                     rounded(q.q3),
                     NumberText(q.maximum, choices.separator),
                     rounded(figures.mean)};
        plot.boxes.push_back(std::move(box));
    } catch (const CommandError&) {
        plot.boxes.clear();
        plot.error = std::current_exception();
    }
    ScaleTheAxis(plot, boxChoices, choices.separator);
    return plot;
}

BoxPlot BoxPlotOfSheet(const SheetResults& results, const BoxPlotChoices& boxChoices) {
    BoxPlot plot;
    const ClassSheet& sheet = results.sheet;
    for (const ScoreColumn& column : sheet.scoreColumns) {
        std::vector<ValueCount> counts;
        if (column.HasFigures()) {
            for (const SheetScore& s : column.Figures().scores) counts.push_back({s.value, s.count});
        } else if (column.SingleRow() != ScoreColumn::kNoScore) {
            counts.push_back({sheet.ScoreAt(column, column.SingleRow())->value, 1});
        }
        if (counts.empty()) continue;
        const std::vector<ValueCount> ascending = AscendingValueCounts(counts);
        BoxPlotBox box;
        box.name = sheet.NameOf(column);
        try {
            box.figures = ComputeBoxFigures(ascending, boxChoices.separateOutliers);
        } catch (const CommandError&) {
            continue;
        }
        box.mean = DrawnMean(ascending, box.figures.count);
        // The sheet's own texts, so the table says what the sheet says.
        const SheetSummary summary = sheet.SummaryOf(column);
        box.texts = {std::to_string(summary.count),
                     summary.lowest,
                     summary.q1,
                     summary.median,
                     summary.q3,
                     summary.highest,
                     summary.mean};
        plot.boxes.push_back(std::move(box));
    }
    ScaleTheAxis(plot, boxChoices, results.options.separator);
    return plot;
}

std::string BoxTableText(const BoxPlot& plot) {
    std::string text;
    TableTextWriter out({}, [&text](std::string_view piece) { text += piece; });
    out.Cell("科目");
    for (const std::string_view header : kBoxTableHeaders) out.Cell(header);
    out.EndRow();
    for (const BoxPlotBox& box : plot.boxes) {
        out.Cell(box.name);
        for (const std::string& cell : box.texts) out.Cell(cell);
        out.EndRow();
    }
    out.Flush();
    return text;
}

}  // namespace vorlent
