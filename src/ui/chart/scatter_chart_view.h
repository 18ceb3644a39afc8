#pragma once
// The scatter chart of the paired values: small red circles on a bottom x axis
// and a left y axis, scaled to round ticks with room for whole circles, and
// on request the least-squares line across the plot with its equation and r
// in a framed label, in a corner the points and the line leave free. The
// mouse zooms (left-drag a rectangle, or the wheel about the pointer),
// scrolls (right- or middle-drag) and returns to the full view (a left-drag
// toward the top left, or a double-click); a right click opens the menu (the
// line, saving and copying the picture); resting on a point shows its x and y
// as typed, under the data's names.

#include <QChartView>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "app/chart_view.h"

class QAction;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QRubberBand;
class QScatterSeries;
class QValueAxis;

namespace vorlent {

class ScatterChartView : public QChartView {
    Q_OBJECT

public:
    explicit ScatterChartView(QWidget* parent = nullptr);

    // Replaces every point with the view's in one step and shows the full
    // view of them, with the view's line when it has one. Values beyond
    // +-4.4e307 are drawn at that bound. The axes follow the plot as its
    // size changes (ScaleChartAxes over the view's bounds).
    void SetView(ChartView view);
    void SetData(ChartData points);
    void SetPoints(const std::vector<ChartPoint>& points);
    // The titles of the horizontal (x) and the vertical (y) axis.
    void SetAxisTitles(const QString& x, const QString& y);
    // The names the tooltip gives the two values; "x" and "y" where empty.
    void SetValueNames(const QString& x, const QString& y);
    // The ranges that hold every point, as after SetPoints.
    void ShowFullView();
    // The plot as it is now, for the axes of a ChartView.
    ChartPlot Plot() const;

    // The least-squares line and its label, shown or not; off at first. The
    // user's own choice (menu or Ctrl+L) is announced by LineShownChosen, so
    // that the window can remember it.
    void SetLineShown(bool shown);
    bool LineShown() const;
    QString LineLabel() const;
    // The label's frame in the chart's coordinates (as its plot area); empty when hidden.
    QRectF LineLabelRect() const;
    // Where the line is drawn, in values: across the x axis' visible range.
    QList<QPointF> LinePoints() const;

    // The chart as shown, zoom included, on the window's colour, at `scale`
    // times the window's size in pixels.
    QImage RenderImage(qreal scale);
    // Names the saved documents and the file the save dialog proposes.
    static QString DocumentTitle();
    // Writes the picture to path in the format of its suffix (.png at twice
    // the screen's pixel density, .svg, .pdf), replacing a file only once the
    // new one is complete. Returns the error's text, empty on success.
    QString ExportImage(const QString& path);
    void CopyImage();

    // The tooltip at a position of the view: the x and y, as typed, of the
    // point drawn nearest to it, or nothing when none is near.
    QString PointTipText(QPointF at) const;

    QList<QPointF> Points() const;
    const ChartData& Data() const { return data_; }
    QString XAxisTitle() const;
    QString YAxisTitle() const;
    QScatterSeries* PointSeries() const { return series_; }
    QValueAxis* AxisX() const { return axisX_; }
    QValueAxis* AxisY() const { return axisY_; }
    // True after the user zoomed or scrolled, until the full view returns.
    bool IsZoomed() const { return zoomed_; }

    static constexpr qreal kMarkerSize = 5;

signals:
    void LineShownChosen(bool shown);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Drag { None, Zoom, Scroll };

    void ApplyFullView();
    void FollowPlotArea();
    void UpdateTicks(QValueAxis* axis);
    TickSpacing Spacing(const QValueAxis* axis) const;
    QSizeF PlotSize() const;
    void FinishZoomDrag(QPoint end);
    void CreateActions();
    void ShowMenu(QPoint at);
    void UpdateLine();
    void UpdateLineEnds();
    void PlaceLineLabel();
    void PlaceLineLabelSoon();
    // Room above the plot for the label, in pixels (0 for none).
    void SetLabelBand(qreal height);
    void ShowPointTip(QPointF at, QPoint global);

    ChartData data_;
    ChartLine line_;
    bool lineComputed_ = false;
    QScatterSeries* series_;  // holds no points: it carries the ranges that zoom and scroll move
    class ScatterPointsItem* pointsItem_;
    QLineSeries* lineSeries_;
    QGraphicsRectItem* labelFrame_;
    QGraphicsSimpleTextItem* lineLabel_;
    QMargins baseMargins_;
    qreal labelBand_ = 0;
    bool labelPlacementPending_ = false;
    int bandChanges_ = 0;  // since the data, the size or the ranges last changed
    QString xName_, yName_;
    // Where the wheel last zoomed, on which plot, and the value that was there.
    struct WheelAnchor {
        QPointF pointer;
        QRectF plot;
        QPointF value;
    };
    std::optional<WheelAnchor> wheelAnchor_;
    int wheelCorrections_ = 0;
    QAction* lineAction_;
    QAction* saveImageAction_;
    QAction* copyImageAction_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    QRubberBand* rubberBand_;

    std::optional<ChartBounds> bounds_;  // none without points
    bool zoomed_ = false;
    QSizeF fullSpan_{1, 1};  // the ranges' widths in the full view

    Drag drag_ = Drag::None;
    QPoint dragOrigin_;
    QPoint pressPos_;
    QPointF lastScrollPos_;
};

}  // namespace vorlent
