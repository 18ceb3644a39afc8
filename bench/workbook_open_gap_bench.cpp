// Opens a workbook in the class-sheet window and in the main window (the
// sheet chooser answered with the first sheet) while a 10 ms timer ticks,
// and reports the longest gap between two ticks: how long the event loop
// went without answering. The import runs in the import program
// (VORLENT_IMPORT_PROGRAM, as the program finds it once installed); the
// gaps that remain are the window's own work on the imported book. Beside
// the wall time of the longest gap, the most CPU time this thread spent
// between two ticks: on a busy machine the wall gaps grow with the other
// programs' share of the processors, the CPU stretch does not.
//   bench_workbook_open_gap FILE
//   -> "sheet 1.23 s gap 45 ms (cpu 30 ms) main 0.45 s gap 30 ms (cpu 20 ms)"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "scripted_dialogs.h"
#include "ui/main/main_window.h"
#include "ui/shared/program.h"
#include "ui/sheet/sheet_window.h"
#include "window_bench.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_workbook_open_gap FILE\n");
        return 64;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    vorlent::UseHugePagesForLargeBlocks();
    QApplication app(argc, argv);
    vorlent::PrepareApplication(app);
    vorlent::ScriptedDialogs dialogs;
    vorlent::Program program(dialogs);
    const QString path = QString::fromLocal8Bit(argv[1]);

    struct Figures {
        double seconds;
        qint64 longestGapMs;
        double longestCpuMs;
    };
    const auto threadCpuMs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
    };
    const auto measure = [&](QWidget& window, const std::function<bool()>& open) {
        window.show();
        QApplication::processEvents();
        dialogs.QueueChoice(0);
        QElapsedTimer sinceTick;
        qint64 longest = 0;
        double cpuAtTick = threadCpuMs(), longestCpu = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.restart());
            const double cpu = threadCpuMs();
            longestCpu = std::max(longestCpu, cpu - cpuAtTick);
            cpuAtTick = cpu;
        });
        QElapsedTimer total;
        total.start();
        sinceTick.start();
        cpuAtTick = threadCpuMs();
        ticker.start(10);
        if (!open()) std::fprintf(stderr, "not opened: %s\n", argv[1]);
        QApplication::processEvents();
        // The last stretch: from the last tick to the shown result.
        longest = std::max(longest, sinceTick.elapsed());
        longestCpu = std::max(longestCpu, threadCpuMs() - cpuAtTick);
        ticker.stop();
        window.hide();
        return Figures{total.nsecsElapsed() / 1e9, longest, longestCpu};
    };
    const Figures sheet = measure(program.Sheet(), [&] { return program.Sheet().OpenFile(path); });
    const Figures main = measure(program.Main(), [&] { return program.Main().OpenFile(path); });
    std::printf("sheet %.2f s gap %lld ms (cpu %.0f ms) main %.2f s gap %lld ms (cpu %.0f ms)\n",
                sheet.seconds, static_cast<long long>(sheet.longestGapMs), sheet.longestCpuMs, main.seconds,
                static_cast<long long>(main.longestGapMs), main.longestCpuMs);
    return 0;
}
