// The 箱ひげ図 for the page: the boxes of the class sheet's subjects or of
// the data lines, with the value axis and the table under the chart, as the
// box plot window has them.

#include <exception>
#include <utility>

#include "app/box_plot_command.h"
#include "app/command_errors.h"
#include "app/messages/message_catalog.h"
#include "module_calls.h"

namespace vorlent::web {
namespace {

// Each of the two entry points runs its command, hands the resulting BoxPlot to Shown and returns
// plain structs; this code keeps nothing between calls. ChoicesOf carries the page's settings in,
// and a width of 0 or less leaves plotPixels at its default. Shown fills the error and the headers
// first, and adds boxes, axis and copy text only when there is a box.
BoxPlotChoices ChoicesOf(const BoxPlotCall& call) {
    BoxPlotChoices choices;
    choices.separateOutliers = call.outliers;
    if (call.width > 0) choices.plotPixels = call.width;
    return choices;
}

// The ticks as the window's axis labels them, from one end to the other.
ChartAxisShown AxisShown(const BoxPlot& plot) {
    ChartAxisShown shown{plot.axis.min, plot.axis.max, {}};
    for (const BoxAxisTick& tick : plot.ticks) shown.ticks.push_back({tick.value, tick.label});
    return shown;
}

BoxPlotShown Shown(const BoxPlot& plot) {
    BoxPlotShown shown;
    shown.checkMessages = plot.checkMessages;
    // The error is stored as an exception pointer, so its type is known only by rethrowing it. A
    // CommandError becomes text for the page; another type passes on to the caller.
    if (plot.error) {
        try {
            std::rethrow_exception(plot.error);
        } catch (const CommandError& error) {
            shown.error = ErrorReportText(CommandErrorMessage(error));
        }
    }
    shown.headers.push_back(plot.nameHeader);
    for (const std::string_view header : kBoxTableHeaders) shown.headers.emplace_back(header);
    // Without boxes the headers still go out, while axis keeps its defaults of 0 to 1 with no
    // ticks and copyText stays empty.
    if (plot.boxes.empty()) return shown;
    for (const BoxPlotBox& box : plot.boxes) {
        const BoxFigures& f = box.figures;
        BoxShown drawn{.name = box.name,
                       .min = static_cast<double>(f.quartiles.minimum),
                       .q1 = static_cast<double>(f.quartiles.q1),
                       .median = static_cast<double>(f.quartiles.median),
                       .q3 = static_cast<double>(f.quartiles.q3),
                       .max = static_cast<double>(f.quartiles.maximum),
                       .whiskerLow = static_cast<double>(f.whiskerLow),
                       .whiskerHigh = static_cast<double>(f.whiskerHigh),
                       .mean = box.mean,
                       .outliers = {},
                       .texts = {box.texts.begin(), box.texts.end()}};
        for (const ValueCount& outlier : f.outliers)
            drawn.outliers.push_back(static_cast<double>(outlier.value));
        shown.boxes.push_back(std::move(drawn));
    }
    shown.axis = AxisShown(plot);
    shown.copyText = BoxTableText(plot);
    return shown;
}

}  // namespace

BoxPlotShown ShowSheetBoxPlot(const SheetCall& sheet, const BoxPlotCall& call) {
    const SheetCommandResult result = RunSheetCall(sheet);
    // results is dereferenced below, so a failed run must leave here, with its message as the
    // error.
    if (result.Failed()) {
        BoxPlotShown shown;
        shown.error = result.message;
        return shown;
    }
    return Shown(BoxPlotOfSheet(*result.results, ChoicesOf(call)));
}

BoxPlotShown ShowValuesBoxPlot(const std::string& text, const CommandChoices& choices,
                               const BoxPlotCall& call) {
    // The text is normalised first, as on the sheet path, where RunSheetCall does it.
    return Shown(BoxPlotOfValues(TextAsRead(text), "データ", choices, ChoicesOf(call)));
}

}  // namespace vorlent::web
