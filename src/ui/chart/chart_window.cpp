#include "ui/chart/chart_window.h"

#include "ui/shared/fonts.h"

namespace vorlent {

ChartWindow::ChartWindow(bool lineShown) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    SetPixelFont(*this, kMsPGothic, 12);
    scatterChart->SetLineShown(lineShown);
    connect(scatterChart, &ScatterChartView::LineShownChosen, this, &ChartWindow::LineShownChosen);
}

}  // namespace vorlent
