#include "ui/chart/export_chart_run.h"

#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "app/chart_view.h"
#include "app/decoded_input.h"
#include "app/export_chart_options.h"
#include "app/messages/message_catalog.h"
#include "platform/exit_codes.h"
#include "platform/input_file.h"
#include "platform/locale_separator.h"
#include "ui/chart/chart_image.h"
#include "ui/chart/scatter_chart_view.h"
#include "ui/shared/headless_export.h"

namespace vorlent {
namespace {

const char* const kUsage =
    "usage: vorlent --export-chart FILE [--line] [--x-name T] [--y-name T] [--precision N] [--size WxH] "
    "[DATAFILE]\n";

int Export(const ExportChartOptions& options, int argc, char* argv[]) {
    // The text may be a view into the input's bytes, which must stay.
    const InputText input = ReadInput(options.dataPath, InputBudget());
    const DecodedInput text = DecodeInputOrRefuse(input.bytes(), options.dataPath);
    // The axes follow the plot once the chart is laid out; the line is
    // drawn from the view's when it is shown.
    ChartView chart =
        ComputeChartView({std::string(text.text()),
                          {options.precisionIndex, Divisor::kSampleMinusOne, LocaleDecimalSeparator()},
                          ChartPlot{},
                          options.line});
    if (chart.CheckFailed()) {
        for (const std::string& message : chart.checkMessages) std::fprintf(stderr, "%s\n", message.c_str());
        return kExitCheckFailed;
    }
    if (!chart.error.empty()) {
        std::fprintf(stderr, "%s\n", ErrorReportText(chart.error).c_str());
        return kExitComputationError;
    }

    const HeadlessApplication app(argc, argv);
    ScatterChartView view;
    view.SetLineShown(options.line);
    view.SetView(std::move(chart));
    view.SetAxisTitles(options.xName.empty() ? QStringLiteral("ｘ→") : QString::fromStdString(options.xName),
                       options.yName.empty() ? QStringLiteral("ｙ→") : QString::fromStdString(options.yName));
    view.resize(options.width, options.height);
    view.show();
    // The chart lays itself out, then the axes follow the settled plot area.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    WriteChartImage(view, ScatterChartView::DocumentTitle(), QString::fromStdString(options.imagePath));
    return kExitComplete;
}

}  // namespace

int RunChartExport(int argc, char* argv[]) {
    return RunHeadlessExport(kUsage, [&](std::string& imagePath) {
        const ExportChartOptions options =
            ParseExportChartOptions(std::vector<std::string>(argv + 2, argv + argc));
        imagePath = options.imagePath;
        return Export(options, argc, argv);
    });
}

}  // namespace vorlent
