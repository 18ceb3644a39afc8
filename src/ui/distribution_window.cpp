/*
 * Spreads the scores of one chosen subject over classes given by a start, a width and an end, and
 * shows them as a table beside a bar chart. The constructor, the controls and SetResults all lead
 * to Update, which reads the controls, computes the table and redraws both sides from it. The
 * subject list runs parallel to the combo box's items, so the two are refilled together. It holds
 * pointers into the results passed in, so SetResults must be called again before those results go
 * away. The copied text is read back from the cells Update filled.
 */
#include "distribution_window.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "axis_scale.h"
#include "chart_image.h"
#include "chart_image_actions.h"
#include "sheet_results.h"

namespace vorlent {

namespace {

// The range is set before the value because a spin box clamps its value to the range in force:
// with Qt's default maximum of 99.99, an end of 100 would be cut down.
QDoubleSpinBox* RangeBox(double value, double minimum, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(minimum, 1e9);
    box->setDecimals(2);
    box->setValue(value);
    return box;
}

// The share is a fraction of 1, shown as a percentage with one decimal: 0.125 gives "12.5%".
QString ShareText(Extended share) { return QString::number(static_cast<double>(share) * 100, 'f', 1) + "%"; }

}  // namespace

DistributionWindow::DistributionWindow()
    : chart_(new QChart),
      bars_(new QBarSeries),
      classAxis_(new QBarCategoryAxis),
      countAxis_(new QValueAxis) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("度数分布"));
    resize(820, 520);

    subjectBox = new QComboBox(this);
    startBox = RangeBox(0, -1e9, this);
    // The minimum of 0.01 is the smallest step two decimals can show, so the box cannot yield a
    // zero or negative width.
    widthBox = RangeBox(10, 0.01, this);
    endBox = RangeBox(100, -1e9, this);
    auto* choices = new QHBoxLayout;
    const std::pair<const char*, QWidget*> labelled[] = {{"科目：", subjectBox},
                                                         {"最初の階級の下限：", startBox},
                                                         {"階級の幅：", widthBox},
                                                         {"上限：", endBox}};
    for (const auto& [text, control] : labelled) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setBuddy(control);
        choices->addWidget(label);
        choices->addWidget(control);
    }
    choices->addStretch();

    classTable = new QTableWidget(0, 3, this);
    classTable->setHorizontalHeaderLabels(
        {QStringLiteral("階級"), QStringLiteral("度数"), QStringLiteral("割合")});
    classTable->verticalHeader()->hide();
    classTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    classTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    classTable->horizontalHeader()->setStretchLastSection(true);
    outsideLabel = new QLabel(this);

    bars_->setLabelsVisible(true);
    // The series and both axes must belong to the chart before attachAxis can link them. The chart
    // then owns all three, and the view made below owns the chart.
    chart_->addSeries(bars_);
    chart_->addAxis(classAxis_, Qt::AlignBottom);
    chart_->addAxis(countAxis_, Qt::AlignLeft);
    bars_->attachAxis(classAxis_);
    bars_->attachAxis(countAxis_);
    countAxis_->setLabelFormat(QStringLiteral("%d"));
    countAxis_->setTitleText(QStringLiteral("人数"));
    chart_->legend()->hide();
    chartView = new QChartView(chart_, this);
    chartView->setRenderHint(QPainter::Antialiasing);
    // The title is passed as a function, so it can follow the subject chosen at the time it is
    // asked for.
    const ChartImageActions image = AddChartImageActions(*chartView, [this] { return ImageTitle(); });
    chartView->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A widget-only shortcut fires only while its widget has the focus, so the chart must be able
    // to take it, by click as well as by Tab.
    chartView->setFocusPolicy(Qt::StrongFocus);
    // Ctrl+C copies what has the focus: the chart's picture, or the table's text.
    image.copy->setShortcutContext(Qt::WidgetShortcut);
    auto* copyTable = new QAction(QStringLiteral("表をコピー"), classTable);
    copyTable->setObjectName(QStringLiteral("copyTableAction"));
    copyTable->setShortcut(QKeySequence::Copy);
    copyTable->setShortcutContext(Qt::WidgetShortcut);
    connect(copyTable, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(TableText()); });
    classTable->addAction(copyTable);
    classTable->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* tableSide = new QWidget(this);
    auto* tableLayout = new QVBoxLayout(tableSide);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(classTable);
    tableLayout->addWidget(outsideLabel);
    auto* split = new QSplitter(this);
    split->addWidget(tableSide);
    split->addWidget(chartView);
    // Extra width goes to the chart; the table side keeps its stretch of 0.
    split->setStretchFactor(1, 1);
    split->setSizes({280, 540});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(split);

    // Connected only now, when every control Update reads or fills exists; the starting values set
    // above therefore triggered nothing, and the call below draws the first, empty state.
    connect(subjectBox, &QComboBox::currentIndexChanged, this, &DistributionWindow::Update);
    for (QDoubleSpinBox* box : {startBox, widthBox, endBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, &DistributionWindow::Update);
    Update();
}

// Reads each cell's item without a null check, which relies on Update having set all three columns
// of every row. A class with 3 of 12 scores ends its line with "3", a tab and "25.0%".
QString DistributionWindow::TableText() const {
    QString text = QStringLiteral("階級\t度数\t割合\n");
    for (int row = 0; row < classTable->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < classTable->columnCount(); ++column)
            cells << classTable->item(row, column)->text();
        text += cells.join('\t') + '\n';
    }
    return text;
}

void DistributionWindow::SetResults(const SheetResults* results) {
    // Taken before the box is cleared, so that the same subject can be found again by name among
    // the new ones.
    const QString chosen = subjectBox->currentText();
    results_ = results;
    subjects_.clear();
    if (results_ != nullptr) {
        for (const ScoreColumn& column : results_->sheet.scoreColumns) subjects_.push_back(&column);
        // The total, when the sheet has one, comes last and is treated as one more subject.
        if (results_->sheet.total) subjects_.push_back(&*results_->sheet.total);
    }
    {
        // Clearing and refilling change the current index, and each change would run Update on a
        // half-filled box. The block ends with this scope, and the single Update after it also
        // covers new results that leave the index unchanged.
        const QSignalBlocker quiet(subjectBox);
        subjectBox->clear();
        for (const ScoreColumn* column : subjects_) subjectBox->addItem(QString::fromStdString(column->name));
        // A subject that is gone falls back to the first one: findText gives -1, which becomes 0.
        // In an empty box the index stays -1, meaning no subject.
        subjectBox->setCurrentIndex(std::max(0, subjectBox->findText(chosen)));
    }
    Update();
}

bool DistributionWindow::ChooseSubject(const QString& name) {
    const int index = subjectBox->findText(name);
    if (index < 0) return false;
    // A changed index runs Update through the box's signal; if the subject is already chosen,
    // nothing is emitted and the table stands.
    subjectBox->setCurrentIndex(index);
    return true;
}

QString DistributionWindow::ImageTitle() const {
    const ScoreColumn* column = ChosenColumn();
    return column != nullptr ? QString::fromStdString(column->name) + QStringLiteral("の度数分布")
                             : QStringLiteral("度数分布");
}

QString DistributionWindow::ExportImage(const QString& path) {
    return ExportChartImage(*chartView, ImageTitle(), path);
}

// Item i of the box is subjects_[i]. Without subjects the index is -1 and the result is null,
// which callers must expect.
const ScoreColumn* DistributionWindow::ChosenColumn() const {
    const int index = subjectBox->currentIndex();
    return index < 0 || index >= static_cast<int>(subjects_.size())
               ? nullptr
               : subjects_[static_cast<std::size_t>(index)];
}

void DistributionWindow::Update() {
    std::vector<Extended> values;
    if (const ScoreColumn* column = ChosenColumn()) {
        values.reserve(column->scoreOf.size());
        // Rows without a score are left out altogether rather than counted as zero.
        for (std::size_t row = 0; row < column->scoreOf.size(); ++row)
            if (const SheetScore* score = column->ScoreOf(row)) values.push_back(score->value);
    }
    QString problem;
    try {
        table_ = ComputeFrequencyTable(values, {startBox->value(), widthBox->value(), endBox->value()});
    } catch (const std::invalid_argument&) {
        // Reached while editing too, since each change of a box recomputes at once. The empty
        // table clears the rows and bars below, so no figures from the earlier range stay beside
        // the message.
        table_ = {};
        problem = QStringLiteral("階級の幅は正の数、上限は下限より大きく、階級は１万個までにして下さい。");
    }

    const std::string separator = results_ != nullptr ? results_->options.separator : ".";
    // Surplus rows are dropped with their items; in the rows that stay, setItem deletes the item
    // it replaces.
    classTable->setRowCount(static_cast<int>(table_.classes.size()));
    // Clearing also deletes the old bar set, which the series owns; the new one passes to it on
    // append.
    bars_->clear();
    auto* counts = new QBarSet(QStringLiteral("度数"));
    QStringList categories;
    std::size_t highest = 0;
    for (std::size_t i = 0; i < table_.classes.size(); ++i) {
        const FrequencyClass& c = table_.classes[i];
        const int row = static_cast<int>(i);
        classTable->setItem(row, 0,
                            new QTableWidgetItem(QString::fromStdString(FrequencyClassLabel(c, separator))));
        auto* count = new QTableWidgetItem(QString::number(c.count));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        classTable->setItem(row, 1, count);
        auto* share = new QTableWidgetItem(ShareText(c.share));
        share->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        classTable->setItem(row, 2, share);
        *counts << static_cast<qreal>(c.count);
        categories << QString::number(static_cast<double>(c.lower));
        highest = std::max(highest, c.count);
    }
    bars_->append(counts);
    classAxis_->setCategories(categories);
    classAxis_->setTitleText(QStringLiteral("階級（下限）"));
    // The highest count stays 0 when there are no classes. Ticks stand at both ends of the axis,
    // so 5 intervals need 6 of them.
    const AxisScale countScale = CountAxisScale(highest);
    countAxis_->setRange(countScale.min, countScale.max);
    countAxis_->setTickCount(countScale.intervals + 1);
    const ScoreColumn* column = ChosenColumn();
    // Without a subject the chart has no title, whereas ImageTitle still gives a general one to
    // name files by.
    chart_->setTitle(column != nullptr ? QString::fromStdString(column->name) + QStringLiteral("の度数分布")
                                       : QString());

    if (!problem.isEmpty()) {
        outsideLabel->setText(problem);
    } else {
        QStringList outside;
        outside << QStringLiteral("全体：%1人").arg(table_.total);
        // Scores outside the range are mentioned only when there are some, so that the class
        // counts can be reconciled with the total.
        if (table_.below > 0) outside << QStringLiteral("下限未満：%1人").arg(table_.below);
        if (table_.above > 0) outside << QStringLiteral("上限超：%1人").arg(table_.above);
        outsideLabel->setText(outside.join(QStringLiteral("　")));
    }
}

}  // namespace vorlent
