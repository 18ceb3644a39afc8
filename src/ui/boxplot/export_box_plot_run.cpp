/*
 * Exports a box plot from the command line: the sheet is computed, the boxes are chosen, and a
 * BoxPlotView that is never on a real display is written as a picture. Errors of the data or the
 * choice are reported before the application object is made. Export returns exit codes for the
 * failures it detects itself, while exceptions pass to RunHeadlessExport, inside which it runs.
 */
#include "ui/boxplot/export_box_plot_run.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/box_plot_command.h"
#include "app/export_box_plot_options.h"
#include "app/sheet_command.h"
#include "platform/exit_codes.h"
#include "platform/input_file.h"
#include "platform/locale_separator.h"
#include "ui/boxplot/box_plot_view.h"
#include "ui/chart/chart_image.h"
#include "ui/shared/headless_export.h"

namespace vorlent {
namespace {

const char* const kUsage =
    "usage: vorlent --export-boxplot FILE --output IMAGE [--subject NAME] [--by COLUMN] [--outliers]\n"
    "                                [--precision N] [--size WxH]\n";

int Export(const ExportBoxPlotOptions& options, int argc, char* argv[]) {
    SheetRequest request;
    request.input = ReadInput(options.dataPath, InputBudget());
    request.path = options.dataPath;
    request.options.precisionIndex = options.precisionIndex;
    request.options.separator = LocaleDecimalSeparator();
    const bool byClass = !options.byColumn.empty();
    if (byClass) {
        request.options.groups = GroupChoice::kColumn;
        request.options.groupColumn = {options.byColumn};
    }
    const SheetCommandResult sheet = RunSheetCommand(std::move(request));
    // Told apart from the other failures because a wrong column name is a mistake in the command:
    // it adds the usage and has its own exit code.
    if (sheet.failure == SheetFailure::kUnknownColumn) {
        std::fprintf(stderr, "vorlent: %s（--by）\n%s", sheet.message.c_str(), kUsage);
        return kExitUsage;
    }
    if (sheet.Failed()) {
        std::fprintf(stderr, "%s\n", sheet.message.c_str());
        return kExitCheckFailed;
    }
    // Refers into `sheet`, and `compute` captures this reference, so `sheet` has to live until the
    // picture is written.
    const SheetResults& results = *sheet.results;
    const std::string subject = options.subject;
    // With classes, the boxes are those of one subject's classes.
    int classesOf = -1;
    // Finds the first score column with the subject's name, or simply the first when no name was
    // given. It stays -1 when none fits, and `compute` then returns no boxes.
    if (byClass) {
        const auto& columns = results.sheet.scoreColumns;
        for (std::size_t i = 0; i < columns.size() && classesOf < 0; ++i)
            if (subject.empty() || results.sheet.NameOf(columns[i]) == subject)
                classesOf = static_cast<int>(i);
    }
    const auto compute = [&results, subject, byClass, classesOf](BoxPlotChoices choices) {
        BoxPlot plot;
        if (byClass && classesOf < 0) return plot;
        // Replaces whatever the view passes, as the view here keeps its default of -1.
        choices.groupsOfSubject = classesOf;
        plot = BoxPlotOfSheet(results, choices);
        if (!subject.empty() && !byClass)
            std::erase_if(plot.boxes, [&subject](const BoxPlotBox& box) { return box.name != subject; });
        return plot;
    };
    // A trial run with default choices, to find an empty result before any widget exists.
    if (compute({}).boxes.empty()) {
        std::fprintf(stderr, "vorlent: %s\n",
                     subject.empty() ? "箱ひげ図にする科目がありません"
                                     : ("科目「" + subject + "」がありません").c_str());
        return kExitCheckFailed;
    }

    // Must exist before the view, as Qt allows no widget without an application.
    const HeadlessApplication app(argc, argv);
    BoxPlotView view;
    view.resize(options.width, options.height);
    // Set before the source, so that this call computes nothing and SetSource draws with the right
    // choice.
    view.SetSeparateOutliers(options.outliers);
    view.SetSource(compute);
    view.show();
    // Delivers the pending show and resize events, so the plot fits the requested size before it
    // is written.
    QApplication::processEvents();
    WriteChartImage(view, QStringLiteral("箱ひげ図"), QString::fromStdString(options.imagePath));
    return kExitComplete;
}

}  // namespace

int RunBoxPlotExport(int argc, char* argv[]) {
    return RunHeadlessExport(kUsage, [&](std::string& imagePath) {
        // The first two arguments are skipped, so argc must be at least 2. `imagePath` is filled
        // before Export runs, so the caller has it even if Export throws.
        const ExportBoxPlotOptions options =
            ParseExportBoxPlotOptions(std::vector<std::string>(argv + 2, argv + argc));
        imagePath = options.imagePath;
        return Export(options, argc, argv);
    });
}

}  // namespace vorlent
