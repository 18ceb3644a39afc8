/*
 * Sets up the chart window and ties its line choice to the remembered setting.
 */
#include "chart_window.h"

#include "fonts.h"
#include "window_settings.h"

namespace vorlent {

ChartWindow::ChartWindow() {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    SetPixelFont(*this, kMsPGothic, 12);
    // Restored before the signal is connected, so that loading the choice does not save it again.
    scatterChart->SetLineShown(RememberedLineShown());
    connect(scatterChart, &ScatterChartView::LineShownChosen, this, &RememberLineShown);
}

}  // namespace vorlent
