// Times the deviation command in the main window on 10^5 and 10^6 generated
// scores: from the click to the filled result list (pending layout and paint
// included), the parts of that time, and a scroll of the list to its end.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//   bench_main_window [count ...]      (default: 100000 1000000)

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "analysis/data_lines.h"
#include "analysis/deviation.h"
#include "analysis/single_value_check.h"
#include "app/deviation_command.h"
#include "main_window_controls.h"
#include "ui/main/main_window.h"
#include "window_bench.h"

namespace {

using vorlent::bench::kRepeats;
using vorlent::bench::Median;
using vorlent::bench::Seconds;
using vorlent::testing::Controls;

// Scores between 0 and 100 with one or two decimals ("73.5", "48.25").
QString Scores(int count) {
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> hundredths(0, 10000);
    std::bernoulli_distribution twoDecimals(0.5);
    QString text;
    text.reserve(count * 7);
    for (int i = 0; i < count; ++i) {
        const int h = hundredths(random);
        if (twoDecimals(random))
            text += QString::asprintf("%d.%02d\n", h / 100, h % 100);
        else
            text += QString::asprintf("%d.%d\n", h / 100, (h % 100) / 10);
    }
    return text;
}

void Measure(vorlent::Program& program, int count) {
    vorlent::MainWindow& window = program.Main();
    const double fill = Seconds([&] {
        Controls(window).dataEdit->setPlainText(Scores(count));
        QApplication::processEvents();
    });

    // The parts of the command, one by one.
    std::string text;
    const double snapshot = Seconds([&] { text = Controls(window).dataEdit->toPlainText().toStdString(); });
    vorlent::CommandResult run;
    const double compute = Seconds([&] { run = vorlent::RunDeviationCommand(text, {}); });
    std::vector<std::string> list;
    const double listed = Seconds([&] { list = run.LineList(); });
    // The plain analysis, line by line, which the window ran before the
    // application layer: for comparison in the same run.
    const double plain = Seconds([&] {
        const vorlent::DataLines lines = vorlent::SplitDataLines(text);
        vorlent::CheckSingleValueLines(lines);
        vorlent::ResultList result;
        vorlent::ComputeDeviationResult(lines, 2, result);
    });
    // The machine may be shared; the click is timed a few times.
    std::vector<double> clicks;
    for (int i = 0; i < kRepeats; ++i)
        clicks.push_back(Seconds([&] {
            Controls(window).deviationButton->click();
            QApplication::processEvents();
            Controls(window).resultList->viewport()->repaint();
        }));
    std::sort(clicks.begin(), clicks.end());
    const auto shownCount = window.ResultLines().size();

    const double scroll = Seconds([&] {
        Controls(window).resultList->scrollToBottom();
        QApplication::processEvents();
        Controls(window).resultList->viewport()->repaint();
    });
    const double scrollBack = Seconds([&] {
        Controls(window).resultList->scrollToTop();
        QApplication::processEvents();
        Controls(window).resultList->viewport()->repaint();
    });

    std::printf("values %d (result lines %zu)\n", count, shownCount);
    std::printf("  fill the input box (setup)    %8.3f s\n", fill);
    std::printf("  click to filled result list   %8.3f s median, %.3f s best of %d\n",
                clicks[clicks.size() / 2], clicks.front(), kRepeats);
    std::printf("    snapshot as UTF-8           %8.3f s\n", snapshot);
    std::printf("    RunDeviationCommand         %8.3f s\n", compute);
    std::printf("    the result list's lines     %8.3f s\n", listed);
    std::printf("  (plain split, check, compute  %8.3f s)\n", plain);
    std::printf("  scroll result list to end     %8.3f s\n", scroll);
    std::printf("  scroll back to top            %8.3f s\n", scrollBack);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    return vorlent::bench::RunOnMainWindow(argc, argv, {100000, 1000000}, Measure);
}
