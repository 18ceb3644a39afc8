// Times the chart command in the main window on generated pairs: from the
// click to the chart window shown and painted, for new data after the
// writing example and for the same data clicked again; and the memory the
// chart holds afterwards and needs at most during the click.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//   bench_chart_command [count ...]      (default: 100000 1000000)

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "analysis/data_lines.h"
#include "analysis/pair_check.h"
#include "main_window_controls.h"
#include "output/chart/chart_data.h"
#include "ui/chart/chart_window.h"
#include "ui/chart/scatter_chart_view.h"
#include "ui/main/main_window.h"
#include "window_bench.h"

namespace {

using vorlent::bench::kRepeats;
using vorlent::bench::Median;
using vorlent::bench::Seconds;
using vorlent::testing::Controls;
const QString kWritingExample = "120,34\n76,78\n90,23.45\n73.4,21.5\n83.3,30";

// Pairs such as "73.4,21.5": x between 50 and 150, y between 0 and 100.
QString Pairs(int count) {
    std::mt19937 random(20240602);
    std::uniform_int_distribution<int> tenths(0, 1000);
    QString text;
    text.reserve(count * 11);
    for (int i = 0; i < count; ++i) {
        const int x = tenths(random) + 500, y = tenths(random);
        text += QString::asprintf("%d.%d,%d.%d\n", x / 10, x % 10, y / 10, y % 10);
    }
    return text;
}

// A figure of /proc/self/status in megabytes: "VmRSS" now, "VmHWM" the peak.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024;
    return 0;
}

// Makes the peak start again from the memory in use now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void Measure(vorlent::Program& program, int count) {
    vorlent::MainWindow& window = program.Main();
    vorlent::ChartWindow& chart = program.Chart();
    const auto click = [&] {
        window.ShowScatterChart();
        QApplication::processEvents();
        chart.repaint();
    };
    const QString pairs = Pairs(count);

    std::vector<double> fresh, again;
    double held = 0, peak = 0;
    for (int i = 0; i < kRepeats; ++i) {
        Controls(window).dataEdit->setPlainText(kWritingExample);
        click();
        Controls(window).dataEdit->setPlainText(pairs);
        const double before = StatusMegabytes("VmRSS");
        ResetPeak();
        fresh.push_back(Seconds(click));
        held = StatusMegabytes("VmRSS") - before;
        peak = StatusMegabytes("VmHWM") - before;
        again.push_back(Seconds(click));
    }
    std::printf("pairs %d (points shown %lld)\n", count,
                static_cast<long long>(chart.Chart().Points().size()));
    std::printf("  new data after the example    %8.3f s median of %d\n", Median(fresh), kRepeats);
    std::printf("  same data clicked again       %8.3f s median of %d\n", Median(again), kRepeats);
    // Where the time of one click goes, step by step.
    std::string text;
    vorlent::DataLines lines;
    vorlent::PairCheck check;
    vorlent::ChartData data;
    const double read = Seconds([&] { text = Controls(window).dataEdit->toPlainText().toStdString(); });
    const double split = Seconds([&] { lines = vorlent::SplitDataLines(text); });
    const double checked = Seconds([&] { check = vorlent::CheckPairedLines(lines); });
    const double converted = Seconds([&] { data = vorlent::ChartData::FromCheck(check, ".", 2); });
    Controls(window).dataEdit->setPlainText(kWritingExample);
    click();
    const double drawn = Seconds([&] {
        chart.Chart().SetData(std::move(data));
        QApplication::processEvents();
        chart.repaint();
    });
    std::printf(
        "  of which: text of the box %.3f s, lines %.3f s, check %.3f s, numbers %.3f s, chart %.3f s\n",
        read, split, checked, converted, drawn);
    std::printf("  memory after the click        %8.1f MB more than before it (peak %.1f MB more)\n", held,
                peak);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    return vorlent::bench::RunOnMainWindow(argc, argv, {100000, 1000000}, Measure);
}
