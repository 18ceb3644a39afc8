/*
 * Draws a scatter chart from a data file into an image file without opening a window, for use from
 * the command line. Export reads, decodes and checks the data first and starts Qt only when the
 * check has passed. Failures further down arrive as exceptions, which RunChartExport turns into a
 * message on stderr and an exit code.
 */
#include "export_chart_run.h"

#include <QApplication>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "chart_data.h"
#include "chart_image.h"
#include "cli_options.h"
#include "cli_run.h"
#include "data_lines.h"
#include "errors.h"
#include "export_chart_options.h"
#include "file_errors.h"
#include "input_file.h"
#include "locale_separator.h"
#include "pair_check.h"
#include "program.h"
#include "scatter_chart_view.h"

namespace vorlent {
namespace {

using cli::kExitCannotCreate;
using cli::kExitCheckFailed;
using cli::kExitComputationError;
using cli::kExitOutOfMemory;
using cli::kExitUsage;
using cli::kExitWriteError;

const char* const kUsage =
    "usage: vorlent --export-chart FILE [--line] [--x-name T] [--y-name T] [--precision N] [--size WxH] "
    "[DATAFILE]\n";

int Export(const ExportChartOptions& options, int argc, char* argv[]) {
    const cli::InputText input = cli::ReadInput(options.dataPath, cli::InputBudget());
    const DecodedInput text = cli::DecodedText(input.bytes(), options.dataPath);
    const DataLines lines = SplitDataLines(text.text());
    const PairCheck check = CheckPairedLines(lines);
    // Faulty data ends the run here with all its messages, before any image is written.
    if (!check.Passed()) {
        for (const std::string& message : PairCheckMessages(check))
            std::fprintf(stderr, "%s\n", message.c_str());
        return kExitCheckFailed;
    }

    // No display is needed or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareApplication(app);
    // Declared after the application so that it is destroyed first, as widgets must not outlive
    // it.
    ScatterChartView view;
    view.SetLineShown(options.line);
    view.SetData(ChartData::FromCheck(check, LocaleDecimalSeparator(), options.precisionIndex));
    view.SetAxisTitles(options.xName.empty() ? QStringLiteral("ｘ→") : QString::fromStdString(options.xName),
                       options.yName.empty() ? QStringLiteral("ｙ→") : QString::fromStdString(options.yName));
    view.resize(options.width, options.height);
    view.show();
    // The chart lays itself out, then the axes follow the settled plot area.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    WriteChartImage(view, ScatterChartView::DocumentTitle(), QString::fromStdString(options.imagePath));
    return cli::kExitComplete;
}

}  // namespace

// Needs argc of at least 2: the program name and the mode option are skipped, and the rest are
// parsed. Qt still receives the whole argument list.
int RunChartExport(int argc, char* argv[]) {
    try {
        const ExportChartOptions options =
            ParseExportChartOptions(std::vector<std::string>(argv + 2, argv + argc));
        return Export(options, argc, argv);
    } catch (const ExportChartUsageError& usage) {
        std::fprintf(stderr, "vorlent: %s\n%s", usage.what(), kUsage);
        return kExitUsage;
    } catch (const cli::UsageError& usage) {
        std::fprintf(stderr, "vorlent: %s\n", usage.reason.c_str());
        return kExitUsage;
    } catch (const FileCreationError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kExitCannotCreate;
    } catch (const StreamWriteError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kExitWriteError;
    } catch (const CommandError& error) {
        std::fprintf(stderr, "%s\n", ErrorReportText(error.what()).c_str());
        return kExitComputationError;
    } catch (const std::bad_alloc&) {
        // A fixed text written as it is, since building a message string could need the memory
        // that has run out.
        std::fputs("vorlent: out of memory\n", stderr);
        return kExitOutOfMemory;
    }
}

}  // namespace vorlent
