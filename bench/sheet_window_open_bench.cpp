// Times opening a file in the class-sheet window (the sheet chooser answered
// with the first sheet) and in the main window (its number columns into the
// input box): from the call to the shown results, pending layout and paint
// included. Prints the median of five opens for each window, in seconds,
// and the process's peak memory in MiB. With "sheet" after the file, only
// the class-sheet window is timed, so that the peak is its own.
//   bench_sheet_window_open FILE [sheet]
//   -> "sheet 1.23 main 0.45 peak 380"

#include <sys/resource.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "scripted_dialogs.h"
#include "ui/main/main_window.h"
#include "ui/shared/program.h"
#include "ui/sheet/sheet_window.h"
#include "window_bench.h"

namespace {

using vorlent::bench::kRepeats;
using vorlent::bench::Median;
using vorlent::bench::Seconds;

}  // namespace

int main(int argc, char* argv[]) {
    const bool sheetOnly = argc == 3 && std::string_view(argv[2]) == "sheet";
    if (argc != 2 && !sheetOnly) {
        std::fprintf(stderr, "usage: bench_sheet_window_open FILE [sheet]\n");
        return 64;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vorlent::PrepareApplication(app);
    vorlent::ScriptedDialogs dialogs;
    vorlent::Program program(dialogs);
    const QString path = QString::fromLocal8Bit(argv[1]);

    const auto timeOpens = [&](QWidget& window, const std::function<bool()>& open) {
        window.show();
        QApplication::processEvents();
        std::vector<double> times;
        for (int i = 0; i < kRepeats; ++i) {
            dialogs.QueueChoice(0);
            times.push_back(Seconds([&] {
                if (!open()) std::fprintf(stderr, "not opened: %s\n", argv[1]);
                QApplication::processEvents();
            }));
        }
        window.hide();
        return Median(times);
    };
    const double sheet = timeOpens(program.Sheet(), [&] { return program.Sheet().OpenFile(path); });
    const double main =
        sheetOnly ? 0.0 : timeOpens(program.Main(), [&] { return program.Main().OpenFile(path); });

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("sheet %.2f main %.2f peak %ld\n", sheet, main, usage.ru_maxrss / 1024);
    return 0;
}
