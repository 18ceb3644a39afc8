/*
 * Puts the chart, its choices and a table of its figures in one window. The controls change the
 * view, the view recomputes and emits PlotChanged, and ShowTable refills the table from the view's
 * plot, so chart and table show the same data. OfferClasses prepares the list of views and has to
 * run before SetSource, as it resets the view's choice without drawing.
 */
#include "ui/boxplot/box_plot_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/chart/chart_image_actions.h"

namespace vorlent {

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

BoxPlotWindow::BoxPlotWindow(QWidget* parent)
    : QWidget(parent),
      outliersBox_(new QCheckBox(QStringLiteral("外れ値を分ける(&O)"), this)),
      viewLabel_(new QLabel(QStringLiteral("表示(&V)："), this)),
      viewBox_(new QComboBox(this)),
      view_(new BoxPlotView(this)),
      table_(new QTableWidget(0, static_cast<int>(kBoxTableHeaders.size()) + 1, this)) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("箱ひげ図"));
    resize(900, 600);
    outliersBox_->setObjectName(QStringLiteral("outliersBox"));
    outliersBox_->setToolTip(
        QStringLiteral("箱から四分位範囲の1.5倍より離れた値を点で示し、ひげをその内側で止めます"));
    view_->setObjectName(QStringLiteral("boxPlotView"));
    table_->setObjectName(QStringLiteral("boxTable"));

    // The first header is provisional: ShowTable replaces it with the plot's own nameHeader.
    QStringList headers{QStringLiteral("科目")};
    for (const std::string_view header : kBoxTableHeaders) headers << FromView(header);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    const ChartImageActions image = AddChartImageActions(*view_, [] { return QStringLiteral("箱ひげ図"); });
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The copy shortcut below works only while the chart has the focus, so the chart must be able
    // to take it by click or Tab.
    view_->setFocusPolicy(Qt::StrongFocus);
    // Ctrl+C copies what has the focus: the chart's picture, or the table's text.
    image.copy->setShortcutContext(Qt::WidgetShortcut);
    // The table has its own Ctrl+C. Both copy shortcuts are limited to their widget, since two
    // that are active in one window would be ambiguous and neither would trigger.
    auto* copyTable = new QAction(QStringLiteral("表をコピー(&C)"), table_);
    copyTable->setObjectName(QStringLiteral("copyTableAction"));
    copyTable->setShortcut(QKeySequence::Copy);
    copyTable->setShortcutContext(Qt::WidgetShortcut);
    connect(copyTable, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(TableText()); });
    table_->addAction(copyTable);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(view_);
    split->addWidget(table_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({420, 140});
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    choices->addWidget(outliersBox_);
    choices->addSpacing(16);
    viewLabel_->setBuddy(viewBox_);
    choices->addWidget(viewLabel_);
    choices->addWidget(viewBox_);
    choices->addStretch();
    viewBox_->setObjectName(QStringLiteral("classesBox"));
    // Hidden until OfferClasses brings at least one subject.
    viewLabel_->hide();
    viewBox_->hide();
    layout->addLayout(choices);
    layout->addWidget(split);

    connect(outliersBox_, &QCheckBox::toggled, view_, &BoxPlotView::SetSeparateOutliers);
    // Entry 0 is a box per subject and becomes -1; entry 1 becomes subject 0, entry 2 subject 1.
    connect(viewBox_, &QComboBox::currentIndexChanged, view_,
            [this](int index) { view_->SetGroupsOfSubject(index - 1); });
    // Connected before a source can be set, so the first plot reaches the table too.
    connect(view_, &BoxPlotView::PlotChanged, this, &BoxPlotWindow::ShowTable);
}

void BoxPlotWindow::SetSource(BoxPlotView::Source compute) { view_->SetSource(std::move(compute)); }

// Entry 0 stands for all subjects, then comes one entry per subject in the order given, which the
// index - 1 of the constructor's connection relies on. The list is rebuilt only when its texts
// differ, so the user's choice survives a call with the same subjects.
void BoxPlotWindow::OfferClasses(const QStringList& subjects) {
    QStringList items{QStringLiteral("科目ごと")};
    for (const QString& subject : subjects) items << subject + QStringLiteral("の組ごと");
    QStringList offered;
    for (int i = 0; i < viewBox_->count(); ++i) offered << viewBox_->itemText(i);
    if (offered != items) {
        // Without this, clear would report index -1, passed on as subject -2, and addItems index
        // 0, each recomputing from the old source.
        const QSignalBlocker quiet(viewBox_);
        viewBox_->clear();
        viewBox_->addItems(items);
        // The view did not hear of the reset, so it is told here, without a redraw because the new
        // source is still to come.
        view_->SetGroupsOfSubject(-1, false);
    }
    viewLabel_->setVisible(!subjects.isEmpty());
    viewBox_->setVisible(!subjects.isEmpty());
}

// Runs after each recompute. The table owns its items, and setting a new one deletes the one it
// replaces; setRowCount drops the rows left from a longer plot.
void BoxPlotWindow::ShowTable() {
    const BoxPlot& plot = view_->Plot();
    table_->setHorizontalHeaderItem(0, new QTableWidgetItem(QString::fromStdString(plot.nameHeader)));
    table_->setRowCount(static_cast<int>(plot.boxes.size()));
    for (std::size_t r = 0; r < plot.boxes.size(); ++r) {
        const BoxPlotBox& box = plot.boxes[r];
        const auto row = static_cast<int>(r);
        table_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(box.name)));
        for (std::size_t c = 0; c < box.texts.size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(box.texts[c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Column 0 holds the name, so text c goes to column c + 1, under header c of
            // kBoxTableHeaders.
            table_->setItem(row, static_cast<int>(c) + 1, item);
        }
    }
}

// Built from the plot rather than the table's cells, so a selection or a resized column has no
// effect on it.
QString BoxPlotWindow::TableText() const { return QString::fromStdString(BoxTableText(view_->Plot())); }

}  // namespace vorlent
