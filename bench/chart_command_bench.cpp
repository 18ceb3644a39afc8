// Times the chart command in the main window on generated pairs: from the
// click to the chart window shown and painted, for new data after the
// writing example and for the same data clicked again.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//   bench_chart_command [count ...]      (default: 10000 100000)

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "chart_window.h"
#include "main_window.h"
#include "scatter_chart_view.h"
#include "window_bench.h"

namespace {

using vorlent::bench::kRepeats;
using vorlent::bench::Median;
using vorlent::bench::Seconds;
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
    for (int i = 0; i < kRepeats; ++i) {
        window.dataEdit->setPlainText(kWritingExample);
        click();
        window.dataEdit->setPlainText(pairs);
        fresh.push_back(Seconds(click));
        again.push_back(Seconds(click));
    }
    std::printf("pairs %d (points shown %lld)\n", count,
                static_cast<long long>(chart.scatterChart->Points().size()));
    std::printf("  new data after the example    %8.3f s median of %d\n", Median(fresh), kRepeats);
    std::printf("  same data clicked again       %8.3f s median of %d\n", Median(again), kRepeats);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    return vorlent::bench::RunOnMainWindow(argc, argv, {10000, 100000}, Measure);
}
