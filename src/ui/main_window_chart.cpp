#include "centring.h"
#include "chart_points.h"
#include "chart_window.h"
#include "command.h"
#include "dialogs.h"
#include "locale_separator.h"
#include "main_window.h"

namespace vorlent {
namespace {

QString AxisTitle(const QString& name, const QString& fallback) { return name.isEmpty() ? fallback : name; }

}  // namespace

// Shows the pairs of the current data lines, and only those: every line is
// converted before the chart changes, so an error leaves it as it was.
void MainWindow::ShowScatterChart() {
    RunCommand(dialogs_, [this] {
        if (chartWindow_ == nullptr) return;
        // The window goes back to the centre on every click, whatever follows.
        CentreOnScreen(*chartWindow_);
        const std::optional<PairCheck> check = CheckedPairs();
        if (!check) return;
        const std::vector<ChartPoint> points = ChartPoints(*check, LocaleDecimalSeparator());

        ScatterChartView& chart = *chartWindow_->scatterChart;
        chart.SetPoints(points);
        chart.SetAxisTitles(AxisTitle(xNameEdit->text(), QStringLiteral("ｘ→")),
                            AxisTitle(yNameEdit->text(), QStringLiteral("ｙ→")));
        chartWindow_->show();
        chartWindow_->raise();
        chartWindow_->activateWindow();
    });
}

}  // namespace vorlent
