/*
 * Shows a computed BoxPlot in a graphics view whose scene holds one item the size of the viewport.
 * A change of source, choice or width leads to Recompute, which asks the source for a new plot,
 * fits the item, repaints and then emits PlotChanged. The item refers to the view's own plot_, so
 * assigning plot_ is enough to change what is painted next.
 */
#include "ui/boxplot/box_plot_view.h"

#include <QGraphicsItem>
#include <QHelpEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <algorithm>

#include "ui/boxplot/box_plot_painter.h"

namespace vorlent {

// The whole plot in one item, drawn in the scene's rectangle.
class BoxPlotItem : public QGraphicsItem {
public:
    explicit BoxPlotItem(const BoxPlot& plot) : plot_(plot) {}

    void SetArea(const QRectF& area) {
        // Must come before area_ changes: the scene still needs the old bounds to update its index
        // and repaint what they covered.
        prepareGeometryChange();
        area_ = area;
    }
    QRectF boundingRect() const override { return area_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        PaintBoxPlot(*painter, plot_, area_, scene() != nullptr ? scene()->font() : QFont());
    }

private:
    const BoxPlot& plot_;
    QRectF area_;
};

// The item gets a reference to plot_, which is declared before item_ and so already constructed.
// The scene takes ownership of the item, and the view of the scene.
BoxPlotView::BoxPlotView(QWidget* parent) : QGraphicsView(parent), item_(new BoxPlotItem(plot_)) {
    setScene(new QGraphicsScene(this));
    scene()->addItem(item_);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 160);
    setMouseTracking(true);
}

void BoxPlotView::SetSource(Source compute) {
    compute_ = std::move(compute);
    Recompute();
}

void BoxPlotView::SetSeparateOutliers(bool apart) {
    separateOutliers_ = apart;
    Recompute();
}

void BoxPlotView::SetGroupsOfSubject(int subject, bool redraw) {
    groupsOfSubject_ = subject;
    if (redraw) Recompute();
}

// Without a source nothing happens, so choices set earlier are only stored and take effect at
// SetSource.
void BoxPlotView::Recompute() {
    if (!compute_) return;
    // The axis's ticks for about the plot's width: the view less the names and margins.
    const double plotPixels = std::max(100.0, viewport()->width() * 0.75);
    plot_ = compute_({.separateOutliers = separateOutliers_,
                      .plotPixels = plotPixels,
                      .groupsOfSubject = groupsOfSubject_});
    FitToViewport();
    item_->update();
    emit PlotChanged();
}

void BoxPlotView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    // The ticks depend on the width alone, so a change of height only lays the same plot out
    // again.
    if (event->oldSize().width() != event->size().width())
        Recompute();
    else
        FitToViewport();
}

void BoxPlotView::FitToViewport() {
    const QRectF area(QPointF(0, 0), QSizeF(viewport()->size()));
    scene()->setFont(font());
    scene()->setSceneRect(area);
    item_->SetArea(area);
}

bool BoxPlotView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Built from the same plot, rectangle and font as the painting, so the tooltip's bands
        // match the drawn ones.
        const BoxPlotLayout layout(plot_, sceneRect(), font());
        if (const std::optional<std::size_t> box = layout.BoxAt(mapToScene(help->pos())))
            QToolTip::showText(help->globalPos(), BoxToolTip(plot_, *box), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QGraphicsView::viewportEvent(event);
}

}  // namespace vorlent
