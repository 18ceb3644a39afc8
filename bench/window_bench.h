#pragma once
// What the window benchmarks share: timing, and a program on the offscreen
// platform whose windows are measured for each count given on the command
// line (or the default counts).

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/huge_page_memory.h"
#include "scripted_dialogs.h"
#include "ui/main/main_window.h"
#include "ui/shared/program.h"

namespace vorlent::bench {

constexpr int kRepeats = 5;

inline double Seconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline int RunOnMainWindow(int argc, char* argv[], std::vector<int> counts,
                           const std::function<void(Program&, int)>& measure) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    UseHugePagesForLargeBlocks();  // as the program does
    QApplication app(argc, argv);
    PrepareApplication(app);
    ScriptedDialogs dialogs;
    Program program(dialogs);
    program.Main().show();
    QApplication::processEvents();

    if (argc > 1) counts.clear();
    for (int i = 1; i < argc; ++i) counts.push_back(std::stoi(argv[i]));
    for (int count : counts) measure(program, count);
    return 0;
}

}  // namespace vorlent::bench
