/*
 * Starts the program: it parses the arguments, then either answers on the console, hands over to
 * one of the chart exports, or opens the main window and runs the event loop. Only the window
 * branch leaves the switch, so the others never construct the application object here.
 */
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/huge_page_memory.h"
#include "ui/boxplot/export_box_plot_run.h"
#include "ui/chart/export_chart_run.h"
#include "ui/main/main_window.h"
#include "ui/shared/program.h"
#include "ui/shared/program_arguments.h"
#include "ui/shared/qt_dialogs.h"
#include "ui/shared/window_settings.h"

int main(int argc, char* argv[]) {
    // Decided before QApplication is made, which needs a display.
    const vorlent::ProgramRequest request = vorlent::ParseProgramArguments({argv + 1, argv + argc});
    using Action = vorlent::ProgramRequest::Action;
    switch (request.action) {
        case Action::kHelp:
            std::fputs(vorlent::ProgramUsage(), stdout);
            // Output to stdout is buffered, so a failed write, as on a full disk, may show only
            // when flushed.
            return std::fflush(stdout) == 0 ? vorlent::kExitComplete : vorlent::kExitWriteError;
        case Action::kVersion:
            std::puts("vorlent " VORLENT_VERSION);
            return vorlent::kExitComplete;
        case Action::kUsageError:
            std::fprintf(stderr, "vorlent: %s (see vorlent --help)\n", request.error.c_str());
            return vorlent::kExitUsage;
        case Action::kExportChart:
            return vorlent::RunChartExport(argc, argv);
        case Action::kExportBoxPlot:
            return vorlent::RunBoxPlotExport(argc, argv);
        case Action::kWindow:
            break;
    }
    vorlent::UseHugePagesForLargeBlocks();
    QApplication app(argc, argv);
    vorlent::PrepareApplication(app);
    // Before any window reads its settings.
    vorlent::MoveOldChartSetting();
    // Locals are destroyed in reverse order: the program goes first, then the dialogs it was
    // given, then the application.
    vorlent::QtDialogs dialogs;
    vorlent::Program program(dialogs);
    program.Main().show();
    // vorlent FILE: the file's text in the input box, as ファイル → 開く… puts it.
    if (!request.file.empty()) program.Main().OpenFile(QFile::decodeName(request.file.c_str()));
    return app.exec();
}
