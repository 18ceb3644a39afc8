#include "Unit1.h"
#include "Unit4.h"
#include "centring.h"
#include "chart_points.h"
#include "command.h"
#include "dialogs.h"
#include "locale_separator.h"

namespace vorlent {
namespace {

QString AxisTitle(const QString& name, const QString& fallback) { return name.isEmpty() ? fallback : name; }

}  // namespace

// Shows the pairs of the current data lines, and only those: every line is
// converted before the chart changes, so an error leaves it as it was.
void TForm1::Button5Click() {
    RunCommand(dialogs_, [this] {
        if (form4_ == nullptr) return;
        // The window goes back to the centre on every click, whatever follows.
        CentreOnScreen(*form4_);
        const std::optional<TPairCheck> check = CheckedPairs();
        if (!check) return;
        const std::vector<ChartPoint> points = ChartPoints(*check, LocaleDecimalSeparator());

        ScatterChartView& chart = *form4_->Chart1;
        chart.SetPoints(points);
        chart.SetAxisTitles(AxisTitle(Edit1->text(), QStringLiteral("ｘ→")),
                            AxisTitle(Edit2->text(), QStringLiteral("ｙ→")));
        form4_->show();
        form4_->raise();
        form4_->activateWindow();
    });
}

}  // namespace vorlent
