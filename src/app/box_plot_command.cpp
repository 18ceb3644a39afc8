/*
 * Turns counted values into boxes that share one value axis, with a table of texts beside them.
 * Typed values go through ReadBoxPlotValues, whose result BoxPlotOf can use again when only the
 * drawing choices change; a class sheet goes through BoxPlotOfSheet, which counts the scores per
 * subject or per class. Both routes compute exact figures for drawing and separate texts for the
 * table, and both call ScaleTheAxis last, because the axis is derived from the finished boxes.
 * Errors of a text are carried in the result, while a sheet's failing column or class just has no
 * box.
 */
#include "app/box_plot_command.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "analysis/errors.h"
#include "analysis/number_text.h"
#include "analysis/rounding.h"
#include "analysis/table_text_writer.h"
#include "app/value_lines_input.h"

namespace vorlent {

namespace {

// Where the ＋ goes: the mean of the counted values, near enough for a pixel.
double DrawnMean(std::span<const ValueCount> ascending, std::size_t count) {
    // Each distinct value weighs as often as it occurs: 60 twice and 90 once sum to 210, which
    // over a count of 3 gives 70. The count must not be zero, so callers come here only with at
    // least one value.
    double sum = 0;
    for (const ValueCount& v : ascending) sum += static_cast<double>(v.value) * static_cast<double>(v.count);
    return sum / static_cast<double>(count);
}

void ScaleTheAxis(BoxPlot& plot, const BoxPlotChoices& choices, std::string_view separator) {
    // Without boxes the axis keeps its defaults and there are no ticks; the front() calls below
    // rely on this return.
    if (plot.boxes.empty()) return;
    double low = static_cast<double>(plot.boxes.front().figures.quartiles.minimum);
    double high = static_cast<double>(plot.boxes.front().figures.quartiles.maximum);
    // The range spans the extremes of every box, since they are all drawn against the same axis.
    for (const BoxPlotBox& box : plot.boxes) {
        low = std::min(low, static_cast<double>(box.figures.quartiles.minimum));
        high = std::max(high, static_cast<double>(box.figures.quartiles.maximum));
    }
    plot.axis = ScaleAxis(low, high, choices.plotPixels, choices.markerSize);
    // The bound is inclusive because n intervals have n + 1 ends, so both axis.min and the last
    // tick get a label.
    for (int i = 0; i <= plot.axis.intervals; ++i) {
        // Multiplying the step by i, instead of adding it up tick by tick, keeps rounding errors
        // from piling up along the axis.
        const double value = plot.axis.min + i * plot.axis.ticks.step;
        char label[64];
        // The format comes from the axis scale at run time and must take exactly one double; a
        // label longer than 63 characters would be cut, not overrun the array.
        std::snprintf(label, sizeof label, plot.axis.ticks.labelFormat.c_str(), value);
        std::string text = label;
        // With "," as the separator "2.5" becomes "2,5"; a label without a point stays as it is.
        if (const std::size_t point = text.find('.'); point != std::string::npos)
            text.replace(point, 1, separator);
        plot.ticks.push_back({value, std::move(text)});
    }
}

}  // namespace

BoxPlotValues ReadBoxPlotValues(std::string_view text, std::string_view name, const CommandChoices& choices) {
    BoxPlotValues values;
    values.name = name;
    values.choices = choices;
    try {
        std::optional<ValueColumn> column =
            ReadCheckedValueLines(text, choices.separator, values.checkMessages, values.faultyLine);
        // No column means the input check objected; its messages and faulty line are already in
        // `values`, and `error` stays null.
        if (!column) return values;
        values.mean = FiguresOf(*column, choices.divisor).mean;
        // Filled as the last step of the try, so a CommandError from any step leaves `ascending`
        // empty, which BoxPlotOf takes as having nothing to draw.
        values.ascending = AscendingValueCounts(column->values.Distinct());
    } catch (const CommandError&) {
        // Kept as a pointer and not rethrown, so that the same failure can be handed on with every
        // plot made from these values.
        values.error = std::current_exception();
    }
    return values;
}

BoxPlot BoxPlotOf(const BoxPlotValues& values, const BoxPlotChoices& boxChoices) {
    BoxPlot plot;
    plot.checkMessages = values.checkMessages;
    plot.faultyLine = values.faultyLine;
    plot.error = values.error;
    // The messages, faulty line and error are copied before this return, so a failed reading still
    // reaches the caller with its reason.
    if (values.ascending.empty()) return plot;
    const CommandChoices& choices = values.choices;
    try {
        BoxPlotBox box;
        box.name = values.name;
        box.figures = ComputeBoxFigures(values.ascending, boxChoices.separateOutliers);
        box.mean = DrawnMean(values.ascending, box.figures.count);
        const std::int32_t factor = PrecisionFactor(choices.precisionIndex);
        // For figures that may fall between the values read; the minimum and maximum are values of
        // the data and are written without this rounding.
        const auto rounded = [&](Extended v) {
            return NumberText(RoundToFactor(v, factor), choices.separator);
        };
        const TextbookQuartiles& q = box.figures.quartiles;
        // The order must match kBoxTableHeaders, since BoxTableText pairs headers and texts by
        // position alone. The mean here comes from the reading step, not from the approximate
        // `box.mean` used for drawing.
        box.texts = {std::to_string(box.figures.count),
                     NumberText(q.minimum, choices.separator),
                     rounded(q.q1),
                     rounded(q.median),
                     rounded(q.q3),
                     NumberText(q.maximum, choices.separator),
                     rounded(values.mean)};
        plot.boxes.push_back(std::move(box));
    } catch (const CommandError&) {
        // Keeps the rule that a plot with an error has no boxes, which also makes ScaleTheAxis
        // below return at once.
        plot.boxes.clear();
        plot.error = std::current_exception();
    }
    ScaleTheAxis(plot, boxChoices, choices.separator);
    return plot;
}

BoxPlot BoxPlotOfValues(std::string_view text, std::string_view name, const CommandChoices& choices,
                        const BoxPlotChoices& boxChoices) {
    return BoxPlotOf(ReadBoxPlotValues(text, name, choices), boxChoices);
}

namespace {

// A box of the values `counts`, with the table's texts in kBoxTableHeaders'
// order as `figure(i)` gives the sheet's summary figure i; none when its
// figures cannot be computed.
template <typename Figure>
std::optional<BoxPlotBox> SheetBox(std::string name, const std::vector<ValueCount>& counts,
                                   const BoxPlotChoices& choices, Figure figure) {
    // A column or class without scores gets no box, and DrawnMean is kept from dividing by zero.
    if (counts.empty()) return std::nullopt;
    const std::vector<ValueCount> ascending = AscendingValueCounts(counts);
    BoxPlotBox box;
    box.name = std::move(name);
    try {
        box.figures = ComputeBoxFigures(ascending, choices.separateOutliers);
    } catch (const CommandError&) {
        // The error is dropped on purpose of the result type: this one box is left out and the
        // caller goes on with the others.
        return std::nullopt;
    }
    box.mean = DrawnMean(ascending, box.figures.count);
    // The sheet's own texts, so the table says what the sheet says: 人数,
    // 最低点, 第1四分位数, 中央値, 第3四分位数, 最高点, 平均値.
    constexpr std::size_t kFigures[] = {0, 4, 6, 5, 7, 3, 1};
    // Position i of the table reads the sheet's figure kFigures[i]; the median, at position 3, is
    // figure 5. The array needs as many entries as `texts`.
    for (std::size_t i = 0; i < box.texts.size(); ++i) box.texts[i] = figure(kFigures[i]);
    return box;
}

// The values of `column` in each class, counted.
std::vector<std::vector<ValueCount>> CountsByGroup(const ClassSheet& sheet, const ScoreColumn& column) {
    // The sheet must have classes; BoxPlotOfSheet tests that before calling.
    const SheetGroups& groups = *sheet.groups;
    std::vector<std::vector<ValueCount>> counts(groups.names.size());
    // A column without figures holds at most one score, found by its row, so at most one class
    // receives a single count.
    if (!column.HasFigures()) {
        const std::uint32_t row = column.SingleRow();
        if (row != ScoreColumn::kNoScore && groups.groupOf[row] != ScoreIndex::kNone)
            counts[groups.groupOf[row]].push_back({sheet.ScoreAt(column, row)->value, 1});
        return counts;
    }
    const ScoreFigures& figures = column.Figures();
    // Per class, the place in its counts of each of the column's values.
    std::vector<std::unordered_map<std::uint32_t, std::size_t>> places(groups.names.size());
    for (std::size_t r = 0; r < figures.scoreOf.size(); ++r) {
        const std::uint32_t g = groups.groupOf[r];
        const std::uint32_t i = figures.scoreOf[r];
        // Rows without a class or without a score count nowhere; the test must precede the
        // indexing below, as kNone is no valid place.
        if (g == ScoreIndex::kNone || i == ScoreIndex::kNone) continue;
        // A value new to the class is given the next free place, which the push_back below then
        // fills; a known one keeps its place and only its count grows. Scores 70, 80, 70 give {70,
        // 2} and {80, 1}.
        const auto [place, added] = places[g].try_emplace(i, counts[g].size());
        if (added)
            counts[g].push_back({figures.scores[i].value, 1});
        else
            ++counts[g][place->second].count;
    }
    return counts;
}

}  // namespace

BoxPlot BoxPlotOfSheet(const SheetResults& results, const BoxPlotChoices& boxChoices) {
    BoxPlot plot;
    const ClassSheet& sheet = results.sheet;
    const int subject = boxChoices.groupsOfSubject;
    // A sheet without classes, or a subject index out of range such as -1, falls through to one
    // box per subject.
    if (sheet.groups && subject >= 0 && static_cast<std::size_t>(subject) < sheet.scoreColumns.size()) {
        const ScoreColumn& column = sheet.scoreColumns[static_cast<std::size_t>(subject)];
        const std::vector<std::vector<ValueCount>> counts = CountsByGroup(sheet, column);
        plot.nameHeader = "組";
        // One buffer serves all the figure calls, so the lambda copies each text into a string of
        // its own before the next call can reuse it.
        std::string buffer;
        for (std::size_t g = 0; g < counts.size(); ++g) {
            std::optional<BoxPlotBox> box = SheetBox(
                sheet.groups->names[g], counts[g], boxChoices,
                [&](std::size_t f) { return std::string(sheet.GroupSummaryFigure(column, g, f, buffer)); });
            // Skipped classes leave no gap, so a box's position is not a class index; the name
            // tells which class it is.
            if (box) plot.boxes.push_back(std::move(*box));
        }
    } else {
        for (const ScoreColumn& column : sheet.scoreColumns) {
            std::vector<ValueCount> counts;
            if (column.HasFigures()) {
                // The column's scores are already distinct and counted, so no pass over the rows
                // is needed.
                for (const SheetScore& s : column.Figures().scores) counts.push_back({s.value, s.count});
            } else if (column.SingleRow() != ScoreColumn::kNoScore) {
                counts.push_back({sheet.ScoreAt(column, column.SingleRow())->value, 1});
            }
            std::string buffer;
            std::optional<BoxPlotBox> box =
                SheetBox(sheet.NameOf(column), counts, boxChoices,
                         [&](std::size_t f) { return std::string(sheet.SummaryFigure(column, f, buffer)); });
            if (box) plot.boxes.push_back(std::move(*box));
        }
    }
    ScaleTheAxis(plot, boxChoices, results.options.separator);
    return plot;
}

std::string BoxTableText(const BoxPlot& plot) {
    std::string text;
    TableTextWriter out({}, [&text](std::string_view piece) { text += piece; });
    out.Cell(plot.nameHeader);
    // The header row is written even when the plot has no boxes.
    for (const std::string_view header : kBoxTableHeaders) out.Cell(header);
    out.EndRow();
    for (const BoxPlotBox& box : plot.boxes) {
        out.Cell(box.name);
        for (const std::string& cell : box.texts) out.Cell(cell);
        out.EndRow();
    }
    // The writer passes its text on through the callback above, so it is flushed before `text` is
    // returned; otherwise the end of the table could be lacking.
    out.Flush();
    return text;
}

}  // namespace vorlent
