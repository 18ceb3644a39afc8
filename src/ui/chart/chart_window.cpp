/*
 * Builds the window from its form and passes the chart's line choice on as the window's own
 * signal.
 */
#include "ui/chart/chart_window.h"

#include "ui/shared/fonts.h"

namespace vorlent {

ChartWindow::ChartWindow(bool lineShown) {
    // Creates scatterChart, which the calls below dereference.
    ui_.setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    SetPixelFont(*this, kMsPGothic, 12);
    // SetLineShown blocks the action's signals, so this starting value is never announced as a
    // user's choice.
    ui_.scatterChart->SetLineShown(lineShown);
    connect(ui_.scatterChart, &ScatterChartView::LineShownChosen, this, &ChartWindow::LineShownChosen);
}

}  // namespace vorlent
