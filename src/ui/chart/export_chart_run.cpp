#include "ui/chart/export_chart_run.h"

#include <QApplication>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "app/chart_view.h"
#include "app/command_errors.h"
#include "app/decoded_input.h"
#include "app/export_chart_options.h"
#include "app/messages/message_catalog.h"
#include "app/result_files.h"
#include "platform/exit_codes.h"
#include "platform/input_file.h"
#include "platform/locale_separator.h"
#include "ui/chart/chart_image.h"
#include "ui/chart/scatter_chart_view.h"
#include "ui/shared/program.h"

namespace vorlent {
namespace {

const char* const kUsage =
    "usage: vorlent --export-chart FILE [--line] [--x-name T] [--y-name T] [--precision N] [--size WxH] "
    "[DATAFILE]\n";

// Notices the offscreen platform gives on every run, about what a picture
// drawn without a display does not need: not errors of the export.
bool IsPlatformNotice(QtMsgType type, const QString& message) {
    return type != QtFatalMsg && type != QtCriticalMsg &&
           (message.contains(QLatin1String("This plugin does not support propagateSizeHints()")) ||
            message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")));
}

QtMessageHandler passOn = nullptr;

void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!IsPlatformNotice(type, message) && passOn != nullptr) passOn(type, context, message);
}

// Drops the platform's notices while it lives; every other message goes on
// as before.
class PlatformNoticesDropped {
public:
    PlatformNoticesDropped() { passOn = qInstallMessageHandler(DropPlatformNotices); }
    ~PlatformNoticesDropped() { qInstallMessageHandler(passOn); }
    PlatformNoticesDropped(const PlatformNoticesDropped&) = delete;
    PlatformNoticesDropped& operator=(const PlatformNoticesDropped&) = delete;
};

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

    // No display is needed or used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const PlatformNoticesDropped quiet;
    QApplication app(argc, argv);
    PrepareApplication(app);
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
    std::string imagePath;
    try {
        const ExportChartOptions options =
            ParseExportChartOptions(std::vector<std::string>(argv + 2, argv + argc));
        imagePath = options.imagePath;
        return Export(options, argc, argv);
    } catch (const ExportChartUsageError& usage) {
        std::fprintf(stderr, "vorlent: %s\n%s", usage.what(), kUsage);
        return kExitUsage;
    } catch (const NotTextError& notText) {
        std::fprintf(stderr, "vorlent: %s\n", notText.what());
        return kExitUsage;
    } catch (const InputReadError& unreadable) {
        std::fprintf(stderr, "vorlent: %s\n",
                     ReadErrorMessage(unreadable.path(), unreadable.error()).c_str());
        return kExitUsage;
    } catch (const FileCreationError& error) {
        std::fprintf(stderr, "%s\n", CreationMessage(error).c_str());
        return kExitCannotCreate;
    } catch (const StreamWriteError& error) {
        std::fprintf(stderr, "%s\n", WriteErrorMessage(imagePath, error.Reason()).c_str());
        return kExitWriteError;
    } catch (const CommandError& error) {
        std::fprintf(stderr, "%s\n", ErrorReportText(CommandErrorMessage(error)).c_str());
        return kExitComputationError;
    } catch (const std::bad_alloc&) {
        std::fputs("vorlent: out of memory\n", stderr);
        return kExitOutOfMemory;
    }
}

}  // namespace vorlent
