// `vorlent FILE` as the program starts it: the application, the windows, the
// main window shown and the file's text put into the input box, then the
// first pass of the event loop with the window painted. Reports the time
// from the start of the process (the kernel's start time, in clock ticks)
// until then, and until main() was entered; then, while a 10 ms timer ticks
// for two seconds, the longest gap between two ticks (work left for later,
// such as the editor's idle work, would show there).
//   bench_file_at_start FILE        (run under a display: xvfb-run)
//   -> "main 0.02 s answers 0.61 s then longest gap 12 ms"

#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "scripted_dialogs.h"
#include "ui/main/main_window.h"
#include "ui/shared/program.h"
#include "ui/shared/window_settings.h"
#include "window_bench.h"

namespace {

// Seconds since this process was started by the kernel.
double SecondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) fields >> field;
    unsigned long long startTicks = 0;
    fields >> startTicks;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec / 1e9 - static_cast<double>(startTicks) / sysconf(_SC_CLK_TCK);
}

}  // namespace

int main(int argc, char* argv[]) {
    const double atMain = SecondsSinceProcessStart();
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_file_at_start FILE\n");
        return 64;
    }
    // As src/ui/main.cpp does, with scripted boxes in place of Qt's.
    vorlent::UseHugePagesForLargeBlocks();
    QApplication app(argc, argv);
    vorlent::PrepareApplication(app);
    vorlent::MoveOldChartSetting();
    vorlent::ScriptedDialogs dialogs;
    vorlent::Program program(dialogs);
    program.Main().show();
    if (!program.Main().OpenFile(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "not opened: %s\n", argv[1]);
        return 1;
    }
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    QTimer::singleShot(0, [&] {
        QWindow* window = program.Main().windowHandle();
        while (!window->isExposed()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        program.Main().repaint();
        std::printf("main %.3f s answers %.3f s", atMain, SecondsSinceProcessStart());
        sinceTick.start();
        ticker.start(10);
        QTimer::singleShot(2000, [&] {
            std::printf(" then longest gap %lld ms\n", static_cast<long long>(longest));
            QApplication::quit();
        });
    });
    return app.exec();
}
