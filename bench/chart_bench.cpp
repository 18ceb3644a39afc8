// Time to replace every point of the scatter chart and draw it once, as a
// chart command does.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChart>
#include <QPixmap>
#include <QTest>
#include <random>
#include <vector>

#include "ui/chart/scatter_chart_view.h"

namespace {

// Correlated pairs, like measurements of two related quantities.
vorlent::ChartData MeasuredPairs(std::size_t n) {
    std::mt19937_64 random(7);
    std::normal_distribution<double> normal(0, 1);
    std::vector<vorlent::ChartPoint> points(n);
    for (auto& p : points) {
        const double x = normal(random);
        p = {120 + 15 * x, 300 - 40 * x + 25 * normal(random)};
    }
    return vorlent::ChartData::FromPoints(points);
}

struct ShownChart {
    vorlent::ScatterChartView view;

    ShownChart() {
        view.resize(545, 381);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) std::abort();
    }
    // What the event loop does between the command and the next paint.
    static void Settle() { QCoreApplication::processEvents(); }
};

// A chart command with many lines after one with the five example lines:
// every marker is new.
void ManyPointsAfterFew(benchmark::State& state) {
    const auto many = MeasuredPairs(static_cast<std::size_t>(state.range(0)));
    const auto few = MeasuredPairs(5);
    ShownChart chart;
    for (auto _ : state) {
        state.PauseTiming();
        chart.view.SetData(few);
        ShownChart::Settle();
        state.ResumeTiming();

        chart.view.SetData(many);
        ShownChart::Settle();
        QPixmap image = chart.view.grab();
        benchmark::DoNotOptimize(image);
    }
}

// The same number of lines with other values: the markers are reused.
void NewValuesSameCount(benchmark::State& state) {
    const auto a = MeasuredPairs(static_cast<std::size_t>(state.range(0)));
    std::vector<vorlent::ChartPoint> moved;
    for (std::size_t i = 0; i < a.Size(); ++i) moved.push_back({a.X(i), a.Y(i) + 1});
    const auto b = vorlent::ChartData::FromPoints(moved);
    ShownChart chart;
    chart.view.SetData(b);
    ShownChart::Settle();
    bool flip = false;
    for (auto _ : state) {
        chart.view.SetData((flip = !flip) ? a : b);
        ShownChart::Settle();
        QPixmap image = chart.view.grab();
        benchmark::DoNotOptimize(image);
    }
}

// One repaint, as when the window is uncovered or zoomed.
void RenderOnly(benchmark::State& state) {
    ShownChart chart;
    chart.view.SetData(MeasuredPairs(static_cast<std::size_t>(state.range(0))));
    ShownChart::Settle();
    for (auto _ : state) {
        QPixmap image = chart.view.grab();
        benchmark::DoNotOptimize(image);
    }
}

// One step of a mouse scroll: the range moves and the chart is drawn again.
void ScrollStep(benchmark::State& state) {
    ShownChart chart;
    chart.view.SetData(MeasuredPairs(static_cast<std::size_t>(state.range(0))));
    ShownChart::Settle();
    qreal step = 3;
    for (auto _ : state) {
        chart.view.chart()->scroll(step = -step, 0);
        ShownChart::Settle();
        QPixmap image = chart.view.grab();
        benchmark::DoNotOptimize(image);
    }
}

BENCHMARK(ManyPointsAfterFew)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(NewValuesSameCount)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ScrollStep)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(RenderOnly)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
