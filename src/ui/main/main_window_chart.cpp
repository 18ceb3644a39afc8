#include "app/chart_view.h"
#include "ui/chart/chart_window.h"
#include "ui/main/main_window.h"
#include "ui/shared/centring.h"
#include "ui/shared/command.h"
#include "ui/shared/dialogs.h"

namespace vorlent {
namespace {

QString AxisTitle(const QString& name, const QString& fallback) { return name.isEmpty() ? fallback : name; }

}  // namespace

// Shows the pairs of the current data lines, and only those: every line is
// converted before the chart changes, so an error leaves it as it was.
void MainWindow::ShowScatterChart() {
    RunCommand(dialogs_, [this] {
        // The window goes back to the centre on every click, whatever follows.
        CentreOnScreen(chart_);
        ScatterChartView& chart = chart_.Chart();
        ChartView view =
            ComputeChartView({ui_.dataEdit->Utf8Text(), Choices(), chart.Plot(), chart.LineShown()});
        if (view.CheckFailed()) {
            for (const std::string& message : view.checkMessages)
                dialogs_.Information(QString::fromStdString(message));
            PointAtLine(view.faultyLine);
            return;
        }
        if (!view.error.empty()) {
            dialogs_.ErrorReport(view.error);
            return;
        }

        chart.SetView(std::move(view));
        chart.SetAxisTitles(AxisTitle(ui_.xNameEdit->text(), QStringLiteral("ｘ→")),
                            AxisTitle(ui_.yNameEdit->text(), QStringLiteral("ｙ→")));
        chart.SetValueNames(ui_.xNameEdit->text().trimmed(), ui_.yNameEdit->text().trimmed());
        chart_.show();
        chart_.raise();
        chart_.activateWindow();
    });
}

}  // namespace vorlent
