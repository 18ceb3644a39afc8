/*
 * Shows how one subject's values spread over classes, as a table beside a histogram. SetResults
 * fills the subject box, and the chosen subject together with the three range boxes determines the
 * classes. Update is the one path from those inputs to the display: it stores the computed result
 * in distribution_, from which the table, the histogram, the axis labels and the copied text are
 * all taken. Ranges the user sets are remembered by subject name in chosenRanges_ until another
 * table arrives. Handlers load or store the range before they call Update, which reads it back
 * from the boxes.
 */
#include "ui/distribution/distribution_window.h"

#include <QAction>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "app/chart_view.h"  // the count axis and the class labels' spacing
#include "app/distribution_command.h"
#include "app/sheet_results.h"
#include "ui/chart/chart_image.h"
#include "ui/chart/chart_image_actions.h"

namespace vorlent {

namespace {

// The value goes in last because setValue clamps to the range and rounds to the decimals in force.
// A new box ends at 99.99, so setting 100 before setRange would be cut down.
QDoubleSpinBox* RangeBox(double value, double minimum, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(minimum, 1e9);
    box->setDecimals(2);
    box->setValue(value);
    return box;
}

// 相対度数 as a textbook writes it: 0.15.
QStringList TableHeaders() {
    QStringList headers;
    // A string_view need not end in a null character, so the size is passed along.
    for (const std::string_view header : kDistributionHeaders)
        headers << QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
    return headers;
}

// Tick labels at the class bounds while there are few enough to read.
constexpr std::size_t kMostLabelledBounds = 21;

}  // namespace

// The controls come first, then the chart, then the signals, and the closing Update needs all of
// them. The range boxes get their starting values before they are connected, so these are not
// recorded as the user's choice.
DistributionWindow::DistributionWindow()
    : chart_(new QChart),
      outline_(new QLineSeries),
      bars_(new QAreaSeries(outline_)),
      countLabels_(new QLineSeries),
      classAxis_(new QValueAxis),
      countAxis_(new QValueAxis) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("度数分布"));
    resize(980, 540);

    ui_.subjectBox = new QComboBox(this);
    ui_.startBox = RangeBox(0, -1e9, this);
    // The minimum of 0.01 is the smallest step two decimals can show and keeps the class width
    // above zero.
    ui_.widthBox = RangeBox(10, 0.01, this);
    ui_.endBox = RangeBox(100, -1e9, this);
    auto* choices = new QHBoxLayout;
    const std::pair<const char*, QWidget*> labelled[] = {{"科目：", ui_.subjectBox},
                                                         {"最初の階級の下限：", ui_.startBox},
                                                         {"階級の幅：", ui_.widthBox},
                                                         {"上限：", ui_.endBox}};
    for (const auto& [text, control] : labelled) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(control);
        choices->addWidget(label);
        choices->addWidget(control);
    }
    choices->addStretch();

    ui_.classTable = new QTableWidget(0, static_cast<int>(kDistributionHeaders.size()), this);
    ui_.classTable->setHorizontalHeaderLabels(TableHeaders());
    ui_.classTable->verticalHeader()->hide();
    ui_.classTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.classTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui_.classTable->horizontalHeader()->setStretchLastSection(true);
    ui_.outsideLabel = new QLabel(this);

    // The area series does not own its outline; the chart owns the area.
    outline_->setParent(bars_);
    bars_->setColor(QColor(0x4F, 0x81, 0xBD));
    bars_->setBorderColor(Qt::white);
    // This series exists only for its labels: without a pen its line is invisible, and each point
    // prints its y value, the count. Clipping is turned off so that a label above a tall bar may
    // reach past the plot area.
    countLabels_->setPen(Qt::NoPen);
    countLabels_->setPointLabelsVisible(true);
    countLabels_->setPointLabelsFormat(QStringLiteral("@yPoint"));
    countLabels_->setPointLabelsClipping(false);
    chart_->addSeries(bars_);
    chart_->addSeries(countLabels_);
    chart_->addAxis(classAxis_, Qt::AlignBottom);
    chart_->addAxis(countAxis_, Qt::AlignLeft);
    // A series can be attached to an axis only once both belong to the chart, so this follows
    // addSeries and addAxis.
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(bars_), static_cast<QAbstractSeries*>(countLabels_)}) {
        series->attachAxis(classAxis_);
        series->attachAxis(countAxis_);
    }
    classAxis_->setTitleText(QStringLiteral("階級"));
    countAxis_->setLabelFormat(QStringLiteral("%d"));
    countAxis_->setTitleText(QStringLiteral("人数"));
    chart_->legend()->hide();
    // The room for labels depends on the width of the plot area, so the spacing is worked out
    // again whenever it changes. The connection precedes the creation of chartView;
    // LabelClassBounds returns before using the view while there are no classes.
    connect(chart_, &QChart::plotAreaChanged, this, [this] { LabelClassBounds(); });
    ui_.chartView = new QChartView(chart_, this);
    ui_.chartView->setRenderHint(QPainter::Antialiasing);
    const std::pair<QObject*, const char*> named[] = {
        {ui_.subjectBox, "subjectBox"}, {ui_.startBox, "startBox"},     {ui_.widthBox, "widthBox"},
        {ui_.endBox, "endBox"},         {ui_.classTable, "classTable"}, {ui_.outsideLabel, "outsideLabel"},
        {ui_.chartView, "chartView"}};
    for (const auto& [control, name] : named) control->setObjectName(QString::fromLatin1(name));
    // The title is handed over as a function, so that it can be read for the subject chosen at the
    // time.
    const ChartImageActions image = AddChartImageActions(*ui_.chartView, [this] { return ImageTitle(); });
    ui_.chartView->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A click or the Tab key can give the chart the focus, which its copy shortcut depends on.
    ui_.chartView->setFocusPolicy(Qt::StrongFocus);
    // Ctrl+C copies what has the focus: the chart's picture, or the table's text.
    image.copy->setShortcutContext(Qt::WidgetShortcut);
    auto* copyTable = new QAction(QStringLiteral("表をコピー(&C)"), ui_.classTable);
    copyTable->setObjectName(QStringLiteral("copyTableAction"));
    copyTable->setShortcut(QKeySequence::Copy);
    copyTable->setShortcutContext(Qt::WidgetShortcut);
    connect(copyTable, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(TableText()); });
    // Adding the action to the table gives it both the shortcut and the entry in the context menu,
    // which is built from the widget's actions.
    ui_.classTable->addAction(copyTable);
    ui_.classTable->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* tableSide = new QWidget(this);
    auto* tableLayout = new QVBoxLayout(tableSide);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(ui_.classTable);
    tableLayout->addWidget(ui_.outsideLabel);
    auto* split = new QSplitter(this);
    split->addWidget(tableSide);
    split->addWidget(ui_.chartView);
    // The table side keeps a stretch of 0, so the chart takes the extra room when the window
    // widens.
    split->setStretchFactor(1, 1);
    split->setSizes({420, 540});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(split);

    // The range is loaded first because Update reads the boxes; the other way round, the new
    // subject would be counted in the previous one's classes.
    connect(ui_.subjectBox, &QComboBox::currentIndexChanged, this, [this] {
        ShowRangeOfSubject();
        Update();
    });
    // Only edits reach this handler, since ShowRangeOfSubject blocks the boxes' signals. A default
    // range is therefore not stored as a choice.
    for (QDoubleSpinBox* box : {ui_.startBox, ui_.widthBox, ui_.endBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] {
            KeepRangeOfSubject();
            Update();
        });
    Update();
}

// A chosen subject implies that results_ is set, because SetResults empties subjects_ when it is
// given null. Without a subject the result is an empty vector.
std::vector<Extended> DistributionWindow::ChosenValues() const {
    const DistributionSubject* subject = ChosenSubject();
    return subject != nullptr ? DistributionValues(results_->sheet, *subject) : std::vector<Extended>();
}

DistributionRange DistributionWindow::RangeInBoxes() const {
    return {ui_.startBox->value(), ui_.widthBox->value(), ui_.endBox->value()};
}

// Puts the subject's remembered range in the boxes, or a default computed from its values if none
// was set. Without a subject the boxes stay as they are.
void DistributionWindow::ShowRangeOfSubject() {
    const DistributionSubject* subject = ChosenSubject();
    if (subject == nullptr) return;
    const auto chosen = chosenRanges_.find(subject->name);
    const DistributionRange range =
        chosen != chosenRanges_.end() ? chosen->second : DefaultDistributionRange(ChosenValues());
    // Unblocked, each setValue would store and draw a half-changed range. Going from 0, 10, 100 to
    // 50, 5, 80, the first call would record 50, 10, 100 under the new subject's name.
    const QSignalBlocker quietStart(ui_.startBox), quietWidth(ui_.widthBox), quietEnd(ui_.endBox);
    ui_.startBox->setValue(range.start);
    ui_.widthBox->setValue(range.width);
    ui_.endBox->setValue(range.end);
}

void DistributionWindow::KeepRangeOfSubject() {
    if (const DistributionSubject* subject = ChosenSubject()) chosenRanges_[subject->name] = RangeInBoxes();
}

QString DistributionWindow::TableText() const { return QString::fromStdString(distribution_.copyText); }

// Keeps the pointer, so the results must live until the next call. The previous results must still
// exist during this call too, since their text is compared with the new one before results_ is
// replaced. Null clears the subjects and the remembered ranges.
void DistributionWindow::SetResults(const SheetResults* results) {
    const QString chosen = ui_.subjectBox->currentText();
    // Another table: the classes set for its subjects start afresh.
    if (results == nullptr || results_ == nullptr || results->text != results_->text) chosenRanges_.clear();
    results_ = results;
    subjects_ =
        results_ != nullptr ? DistributionSubjects(results_->sheet) : std::vector<DistributionSubject>();
    {
        // Clearing and refilling the box would signal index changes along the way. They are
        // blocked in this scope, and the range and display are refreshed once afterwards.
        const QSignalBlocker quiet(ui_.subjectBox);
        ui_.subjectBox->clear();
        for (const DistributionSubject& subject : subjects_)
            ui_.subjectBox->addItem(QString::fromStdString(subject.name));
        // Keeps the same subject chosen if the new table has one of that name. Otherwise findText
        // gives -1 and the first is taken; an empty box stays at index -1.
        ui_.subjectBox->setCurrentIndex(std::max(0, ui_.subjectBox->findText(chosen)));
    }
    ShowRangeOfSubject();
    Update();
}

// Changing the index runs the subject box's handler, which loads the range and redraws. Choosing
// the subject already shown changes nothing and still returns true; an unknown name leaves the
// choice alone.
bool DistributionWindow::ChooseSubject(const QString& name) {
    const int index = ui_.subjectBox->findText(name);
    if (index < 0) return false;
    ui_.subjectBox->setCurrentIndex(index);
    return true;
}

QString DistributionWindow::ImageTitle() const {
    const DistributionSubject* subject = ChosenSubject();
    return subject != nullptr ? QString::fromStdString(subject->name) + QStringLiteral("の度数分布")
                              : QStringLiteral("度数分布");
}

// Returns an empty string on success and the error's text otherwise, as ExportChartImage does.
QString DistributionWindow::ExportImage(const QString& path) {
    return ExportChartImage(*ui_.chartView, ImageTitle(), path);
}

// Box entries and subjects_ share their order, so the box index serves for both. The pointer leads
// into subjects_ and is valid only until SetResults replaces that vector; an empty box gives null.
const DistributionSubject* DistributionWindow::ChosenSubject() const {
    const int index = ui_.subjectBox->currentIndex();
    return index < 0 || index >= static_cast<int>(subjects_.size())
               ? nullptr
               : &subjects_[static_cast<std::size_t>(index)];
}

void DistributionWindow::Update() {
    const std::string separator = results_ != nullptr ? results_->options.separator : ".";
    // Stored before anything is drawn, because DrawHistogram, LabelClassBounds and TableText read
    // distribution_ rather than take arguments.
    distribution_ = ComputeDistribution(ChosenValues(), RangeInBoxes(), separator);
    const DistributionTable& table = distribution_.table;

    const int rows = static_cast<int>(table.rows.size());
    ui_.classTable->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const auto& cells = table.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
            // The table takes ownership in setItem and deletes the item that was in the cell, so
            // repeated updates do not pile up items.
            auto* item =
                new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(column)]));
            // The first column keeps the default alignment; the others line up on the right.
            if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ui_.classTable->setItem(row, column, item);
        }
    }
    DrawHistogram();
    const DistributionSubject* subject = ChosenSubject();
    chart_->setTitle(subject != nullptr ? QString::fromStdString(subject->name) + QStringLiteral("の度数分布")
                                        : QString());

    ui_.outsideLabel->setText(QString::fromStdString(distribution_.countsText));
}

void DistributionWindow::DrawHistogram() {
    const DistributionRange& range = distribution_.range;
    // Bars that touch: up, across and down each class, one filled outline.
    QList<QPointF> outline, tops;
    std::size_t highest = 0;
    for (const FrequencyClass& c : distribution_.table.figures.classes) {
        const auto lower = static_cast<qreal>(c.lower), upper = static_cast<qreal>(c.upper),
                   count = static_cast<qreal>(c.count);
        // A class from 10 to 20 with a count of 3 adds (10,0), (10,3), (20,3) and (20,0). The next
        // class starts again at (20,0), so the outline returns to the base line between bars.
        outline << QPointF(lower, 0) << QPointF(lower, count) << QPointF(upper, count) << QPointF(upper, 0);
        // Empty classes get no point, so no 0 is printed on the axis.
        if (c.count > 0) tops << QPointF(static_cast<qreal>(c.midpoint), count);
        highest = std::max(highest, c.count);
    }
    // Replacing the whole list redraws the series once rather than once per point.
    outline_->replace(outline);
    countLabels_->replace(tops);
    if (!distribution_.table.figures.classes.empty()) {
        // The interval before the range: the axis makes an item for every
        // tick at once, and a wide range under the last table's interval
        // would make millions.
        classAxis_->setTickType(QValueAxis::TicksDynamic);
        // Dynamic ticks are counted from the anchor, which puts them on class bounds: a start of 5
        // with an interval of 10 gives 5, 15, 25.
        classAxis_->setTickAnchor(range.start);
        LabelClassBounds();
        classAxis_->setRange(range.start, range.end);
        // Bounds are the start plus multiples of the width, so all are whole when both of these
        // are. A width of 2.5 needs %g, since %d would drop the fraction.
        classAxis_->setLabelFormat(std::floor(range.width) == range.width &&
                                           std::floor(range.start) == range.start
                                       ? QStringLiteral("%d")
                                       : QStringLiteral("%g"));
    }
    const AxisScale countScale = CountAxisScale(highest);
    countAxis_->setRange(countScale.min, countScale.max);
    // The tick count includes both ends, so 5 intervals need 6 ticks.
    countAxis_->setTickCount(countScale.intervals + 1);
}

// Runs from DrawHistogram and on each change of the plot area. It sets only the tick interval, and
// leaves the axis alone when there are no classes.
void DistributionWindow::LabelClassBounds() {
    const std::size_t classes = distribution_.table.figures.classes.size();
    if (classes == 0) return;
    const DistributionRange& range = distribution_.range;
    // The widest label is one of the ends or, for fractional bounds, one in between.
    const QFontMetricsF metrics(classAxis_->labelsFont());
    qreal widest = 0;
    const Extended start = range.start;
    // A start of 0, a width of 2.5 and an end of 100 measure "0", "2.5" and "100". The second
    // bound stands for the fractional ones in between.
    for (const Extended bound : {start, start + Extended(range.width), Extended(range.end)})
        widest =
            std::max(widest, metrics.horizontalAdvance(QString::number(static_cast<double>(bound), 'g', 6)));
    // Until the view is visible its plot area has no final width, so 0 is passed instead; the
    // plotAreaChanged connection calls again after layout.
    const qreal axisPixels = ui_.chartView->isVisible() ? chart_->plotArea().width() : 0;
    const std::size_t every = ClassesPerLabel(classes, axisPixels, widest, kMostLabelledBounds);
    // The interval is a whole number of classes, so labels stay on class bounds: a width of 10
    // with every second bound labelled gives 20.
    const qreal interval = range.width * static_cast<qreal>(every);
    // A new interval can alter the layout and so bring another plotAreaChanged; skipping an equal
    // value keeps that from repeating.
    if (classAxis_->tickInterval() != interval) classAxis_->setTickInterval(interval);
}

}  // namespace vorlent
