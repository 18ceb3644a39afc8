#pragma once
// The 箱ひげ図 as a graphics view, so that the charts' picture export and
// copy (ui/chart/chart_image.h) serve it as they serve the other charts. The
// box under the pointer tells its five numbers and its mean in a tooltip.

#include <QGraphicsView>
#include <functional>

#include "app/box_plot_command.h"

namespace vorlent {

class BoxPlotItem;

class BoxPlotView : public QGraphicsView {
    Q_OBJECT

public:
    explicit BoxPlotView(QWidget* parent = nullptr);

    // What to draw: `compute` gives the boxes for the choices, and is asked
    // again when the view's width or the choice of outliers changes.
    using Source = std::function<BoxPlot(const BoxPlotChoices&)>;
    void SetSource(Source compute);
    void SetSeparateOutliers(bool apart);
    // For a sheet with classes: the subject (its place among the score
    // columns) to draw a box per class of; -1 for a box per subject. Drawn
    // again unless `redraw` is false (the source is about to change).
    void SetGroupsOfSubject(int subject, bool redraw = true);
    const BoxPlot& Plot() const { return plot_; }

signals:
    void PlotChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void FitToViewport();
    void Recompute();

    Source compute_;
    bool separateOutliers_ = false;
    int groupsOfSubject_ = -1;
    BoxPlot plot_;
    BoxPlotItem* item_;
};

}  // namespace vorlent
