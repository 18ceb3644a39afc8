/*
 * Runs the grade sheet window: it takes a table from the clipboard, files or its own editor, has
 * it computed and shows results, summary and notices. Paste, OpenFile and OpenGradeFiles meet in
 * TakeTable; that and ComputeInput reset the choices tied to one table and then call Compute,
 * which a changed choice also calls with the text kept in results_. Compute gathers the options
 * and passes the outcome to Show, which replaces results_ and repoints the models and the
 * distribution and box plot windows. Those borrow the results, so the old ones must live until
 * Show has done so.
 */
#include "ui/sheet/sheet_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <utility>

#include "app/grade_files.h"
#include "app/messages/message_catalog.h"
#include "app/result_files.h"
#include "app/sheet_command.h"
#include "app/sheet_copy_text.h"
#include "app/sheet_file.h"
#include "app/workbook_sheet.h"
#include "platform/input_file.h"
#include "platform/locale_separator.h"
#include "ui/boxplot/box_plot_window.h"
#include "ui/distribution/distribution_window.h"
#include "ui/main/opened_text_file.h"
#include "ui/shared/command.h"
#include "ui/shared/dialogs.h"
#include "ui/shared/work_beside_events.h"
#include "ui/sheet/sheet_file_dialogs.h"
#include "ui/sheet/sheet_notice_model.h"
#include "ui/sheet/sheet_table_model.h"

namespace vorlent {

namespace {

// The position in this list is the precisionIndex of the options, so the order counts: by the
// labels entry 0 is whole numbers and entry 2 two decimals, which the window starts with.
const char* const kPrecisionTexts[] = {"整数表示",     "小数点第１位", "小数点第２位",
                                       "小数点第３位", "小数点第４位", "小数点第５位"};

QString ResultsStatus(const SheetCommandResult& result) {
    return QString::fromStdString(result.countsText) +
           QStringLiteral(
               "。列の見出しをクリックすると並べ替え、右クリックで科目にするかを選べます（コピーは元の順のま"
               "ま）。");
}

// The longest stretch of the window's own work before it handles events again.
constexpr qint64 kLongestWithoutEventsMs = 20;

const QString kHint = QStringLiteral(
    "表計算ソフトでコピーした表を貼り付ける（Ctrl+V）か、CSV・TSV・テキスト・Excel・ODS "
    "のファイルを開いて（Ctrl+O）下さい。");

}  // namespace

// files_ takes its value from ownFiles_, and members are initialised in the order of their
// declaration, so ownFiles_ must be declared before files_. The distribution and box plot windows
// get no parent: they stand on their own and are owned by members, while the table model and the
// proxy are given this window as parent.
SheetWindow::SheetWindow(Dialogs& dialogs)
    : dialogs_(dialogs),
      ownFiles_(std::make_unique<QtSheetFileDialogs>(this)),
      files_(ownFiles_.get()),
      distribution_(std::make_unique<DistributionWindow>()),
      boxPlot_(std::make_unique<BoxPlotWindow>()),
      model_(new SheetTableModel(this)),
      proxy_(new SheetSortProxy(this)),
      notices_(new SheetNoticeModel(this)) {
    setWindowTitle(QStringLiteral("成績表"));
    setAcceptDrops(true);
    resize(960, 640);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    ui_.precisionBox = new QComboBox(central);
    for (const char* text : kPrecisionTexts) ui_.precisionBox->addItem(QString::fromUtf8(text));
    ui_.precisionBox->setCurrentIndex(2);
    ui_.divisorBox = new QComboBox(central);
    // Each item carries its Divisor as data. Compute and SetChoices go by that value, not by the
    // position, so the items can change places.
    ui_.divisorBox->addItem(QStringLiteral("n − 1 で割る（標本）"),
                            static_cast<int>(Divisor::kSampleMinusOne));
    ui_.divisorBox->addItem(QStringLiteral("n で割る（母集団）"), static_cast<int>(Divisor::kPopulation));
    auto* choices = new QHBoxLayout;
    auto* precisionLabel = new QLabel(QStringLiteral("精度："), central);
    precisionLabel->setBuddy(ui_.precisionBox);
    auto* divisorLabel = new QLabel(QStringLiteral("分散・標準偏差："), central);
    divisorLabel->setBuddy(ui_.divisorBox);
    choices->addWidget(precisionLabel);
    choices->addWidget(ui_.precisionBox);
    choices->addSpacing(16);
    choices->addWidget(divisorLabel);
    choices->addWidget(ui_.divisorBox);
    choices->addSpacing(16);
    ui_.headerBox = new QCheckBox(QStringLiteral("1行目は見出し(&H)"), central);
    ui_.headerBox->setEnabled(false);
    choices->addWidget(ui_.headerBox);
    choices->addStretch();
    ui_.boxPlotButton = new QPushButton(QStringLiteral("箱ひげ図(&B)"), central);
    ui_.boxPlotButton->setToolTip(QStringLiteral("科目ごとの箱ひげ図を並べて示します (Ctrl+B)"));
    connect(ui_.boxPlotButton, &QPushButton::clicked, this, &SheetWindow::ShowBoxPlot);
    choices->addWidget(ui_.boxPlotButton);
    layout->addLayout(choices);

    ui_.statusLabel = new QLabel(kHint, central);
    ui_.statusLabel->setWordWrap(true);
    layout->addWidget(ui_.statusLabel);

    ui_.tabs = new QTabWidget(central);
    auto* resultsPage = new QSplitter(Qt::Vertical, ui_.tabs);
    ui_.tableView = new QTableView(resultsPage);
    proxy_->setSourceModel(model_);
    ui_.tableView->setModel(proxy_);
    ui_.tableView->setSortingEnabled(true);
    // Sorting starts only when a header is clicked; until then the input's order.
    ui_.tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui_.tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.tableView->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_.tableView->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                QHeaderView* header = ui_.tableView->horizontalHeader();
                // The proxy leaves columns in place, so the header's logical index is the output
                // column. It is -1 beyond the last column, and the menu is null for a computed
                // column.
                const int column = header->logicalIndexAt(at);
                if (column < 0) return;
                QMenu* menu = CreateColumnMenu(column, this);
                if (menu == nullptr) return;
                // popup returns while the menu is still open, so the menu deletes itself on
                // closing; as a child of the window it would otherwise stay until the window goes,
                // one more for each right click.
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(header->viewport()->mapToGlobal(at));
            });
    ui_.tableView->verticalHeader()->setDefaultSectionSize(ui_.tableView->fontMetrics().height() + 6);
    ui_.summaryView = new QTableView(resultsPage);
    ui_.summaryView->setModel(summaryModel_ = new SheetSummaryModel(ui_.summaryView));
    ui_.summaryView->horizontalHeader()->hide();
    ui_.summaryView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.summaryView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui_.summaryView->verticalHeader()->setDefaultSectionSize(
        ui_.tableView->verticalHeader()->defaultSectionSize());
    // The summary's columns stand under the table's.
    connect(ui_.tableView->horizontalHeader(), &QHeaderView::sectionResized, ui_.summaryView,
            [this](int column, int, int width) { ui_.summaryView->setColumnWidth(column, width); });
    // One way only: the summary's own scroll bar is switched off, and the table's drives it. The
    // positions match as long as the column widths are equal.
    connect(ui_.tableView->horizontalScrollBar(), &QScrollBar::valueChanged,
            ui_.summaryView->horizontalScrollBar(), &QScrollBar::setValue);
    auto* noticePane = new QWidget(resultsPage);
    auto* noticeLayout = new QVBoxLayout(noticePane);
    noticeLayout->setContentsMargins(0, 0, 0, 0);
    noticeLayout->addWidget(new QLabel(QStringLiteral("表の読み方（クリックでその場所へ）："), noticePane));
    ui_.noticeList = new QListView(noticePane);
    ui_.noticeList->setModel(notices_);
    ui_.noticeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    noticeLayout->addWidget(ui_.noticeList);
    connect(ui_.noticeList, &QListView::clicked, this,
            [this](const QModelIndex& index) { GoToNotice(index.row()); });
    connect(ui_.noticeList, &QListView::activated, this,
            [this](const QModelIndex& index) { GoToNotice(index.row()); });
    resultsPage->addWidget(ui_.tableView);
    resultsPage->addWidget(ui_.summaryView);
    resultsPage->addWidget(noticePane);
    resultsPage->setStretchFactor(0, 1);
    resultsPage->setSizes({380, 150, 90});
    ui_.tabs->addTab(resultsPage, QStringLiteral("結果"));

    auto* inputPage = new QWidget(ui_.tabs);
    auto* inputLayout = new QVBoxLayout(inputPage);
    ui_.inputEdit = new QPlainTextEdit(inputPage);
    ui_.inputEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    ui_.inputEdit->setPlaceholderText(kHint);
    ui_.computeButton = new QPushButton(QStringLiteral("この表で計算する"), inputPage);
    inputLayout->addWidget(ui_.inputEdit);
    inputLayout->addWidget(ui_.computeButton, 0, Qt::AlignRight);
    // The tab order is relied on by number: 0 is the results, 1 the input, in Show, Compute,
    // TakeTable and the menu.
    ui_.tabs->addTab(inputPage, QStringLiteral("入力した表"));
    // The editor is filled when its page comes to the front. Until then a new table waits in
    // pendingInput_, so pasting a long one does not pay for laying out its text.
    connect(ui_.tabs, &QTabWidget::currentChanged, this, [this, inputPage](int) {
        if (ui_.tabs->currentWidget() == inputPage) FillInputEdit();
    });
    connect(ui_.computeButton, &QPushButton::clicked, this, &SheetWindow::ComputeInput);
    layout->addWidget(ui_.tabs, 1);
    setCentralWidget(central);

    auto recompute = [this] {
        // The same table: its column errors were said when it came in.
        if (results_) Compute(results_->text, false);
    };
    connect(ui_.precisionBox, &QComboBox::currentIndexChanged, this, recompute);
    connect(ui_.divisorBox, &QComboBox::currentIndexChanged, this, recompute);
    // Only the user's click: Show sets the box to the guess with signals blocked.
    connect(ui_.headerBox, &QCheckBox::toggled, this, [this, recompute](bool checked) {
        header_ = checked ? HeaderChoice::kYes : HeaderChoice::kNo;
        recompute();
    });
    // Has to come before the list of names below, which uses the action that CreateMenus stores in
    // ui_.viewOrderCopyAction.
    CreateMenus();

    const std::pair<QObject*, const char*> named[] = {{ui_.precisionBox, "precisionBox"},
                                                      {ui_.divisorBox, "divisorBox"},
                                                      {ui_.headerBox, "headerBox"},
                                                      {ui_.statusLabel, "statusLabel"},
                                                      {ui_.tabs, "tabs"},
                                                      {ui_.tableView, "tableView"},
                                                      {ui_.summaryView, "summaryView"},
                                                      {ui_.noticeList, "noticeList"},
                                                      {ui_.inputEdit, "inputEdit"},
                                                      {ui_.computeButton, "computeButton"},
                                                      {ui_.boxPlotButton, "boxPlotButton"},
                                                      {ui_.viewOrderCopyAction, "viewOrderCopyAction"}};
    for (const auto& [control, name] : named) control->setObjectName(QLatin1String(name));
}

// Sets the two boxes without their signals, so no computation starts: results already shown stay
// as they are until the next Compute reads the boxes.
void SheetWindow::SetChoices(int precisionIndex, Divisor divisor) {
    const QSignalBlocker precision(ui_.precisionBox);
    const QSignalBlocker divisorChoice(ui_.divisorBox);
    ui_.precisionBox->setCurrentIndex(precisionIndex);
    ui_.divisorBox->setCurrentIndex(ui_.divisorBox->findData(static_cast<int>(divisor)));
}

SheetWindow::~SheetWindow() {
    // The views point into the results; let go of them first.
    boxPlot_->SetSource({});
    distribution_->SetResults(nullptr);
    model_->SetResults(nullptr);
}

void SheetWindow::CreateMenus() {
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    QAction* openAction = fileMenu->addAction(QStringLiteral("開く(&O)…"), this, &SheetWindow::Open);
    openAction->setShortcut(QKeySequence::Open);
    QAction* saveAction =
        fileMenu->addAction(QStringLiteral("保存（CSV・Excel）(&S)…"), this, &SheetWindow::Save);
    saveAction->setShortcut(QKeySequence::Save);
    fileMenu->addSeparator();
    QAction* closeAction = fileMenu->addAction(QStringLiteral("閉じる(&C)"), this, &QWidget::close);
    closeAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));

    QMenu* editMenu = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    QAction* pasteAction = editMenu->addAction(QStringLiteral("表を貼り付け(&P)"), this, &SheetWindow::Paste);
    // While the input editor has the focus it claims this shortcut and Ctrl+C for its own text;
    // elsewhere in the window they reach Paste and Copy.
    pasteAction->setShortcut(QKeySequence::Paste);
    QAction* copyAction = editMenu->addAction(QStringLiteral("コピー(&C)"), this, &SheetWindow::Copy);
    copyAction->setShortcut(QKeySequence::Copy);
    ui_.viewOrderCopyAction = editMenu->addAction(QStringLiteral("表示の順でコピー(&O)"));
    ui_.viewOrderCopyAction->setCheckable(true);
    editMenu->addSeparator();
    editMenu->addAction(QStringLiteral("並べ替えを元に戻す(&U)"), this, [this] {
        ui_.tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        proxy_->sort(-1);
    });

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    QAction* distributionAction =
        viewMenu->addAction(QStringLiteral("度数分布(&D)…"), this, &SheetWindow::ShowDistribution);
    distributionAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    QAction* boxPlotAction =
        viewMenu->addAction(QStringLiteral("箱ひげ図(&B)…"), this, &SheetWindow::ShowBoxPlot);
    boxPlotAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    viewMenu->addAction(QStringLiteral("入力した表(&I)"), this, [this] { ui_.tabs->setCurrentIndex(1); });
}

// Forgets what was chosen for the last table, and has to run before Compute copies these members
// into its options: picks hold input column numbers, which would hit unrelated columns in another
// table. Precision and divisor are not tied to a table and stay.
void SheetWindow::StartNewTable() {
    picks_.clear();
    header_ = HeaderChoice::kGuess;
    groups_ = GroupChoice::kGuess;
    ui_.tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    proxy_->sort(-1);
    ui_.tableView->scrollToTop();
}

void SheetWindow::TakeTable(const QString& text) {
    StartNewTable();
    // A pasted table comes from no file. The callers that did read files add their identities
    // after TakeTable returns, as anything added earlier would be wiped here.
    openedFiles_.clear();
    pendingInput_ = text;
    // With the input page already in front no currentChanged signal will come, so the editor is
    // filled now.
    if (ui_.tabs->currentIndex() == 1) FillInputEdit();
    Compute(text.toStdString());
}

void SheetWindow::FillInputEdit() {
    // Empty means the editor already holds the latest table, perhaps with the user's edits, which
    // must not be overwritten. Hence the reset below once the text has gone in.
    if (!pendingInput_) return;
    // Replaced through the cursor, so that Ctrl+Z brings back what was there.
    QTextCursor cursor(ui_.inputEdit->document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(*pendingInput_);
    pendingInput_.reset();
    ui_.inputEdit->moveCursor(QTextCursor::Start);
}

void SheetWindow::ComputeInput() {
    FillInputEdit();
    // Unlike TakeTable this keeps openedFiles_: the edited text may still stem from those files,
    // and Save goes on refusing to write over them.
    StartNewTable();
    Compute(ui_.inputEdit->toPlainText().toStdString());
    if (results_) ui_.tabs->setCurrentIndex(0);
}

// Takes the text by value because recomputing passes results_->text, which belongs to the results
// that Show throws away. Such runs pass false for sayColumnErrors, so changing a choice does not
// bring up the dialog of column errors again.
void SheetWindow::Compute(std::string text, bool sayColumnErrors) {
    RunCommand(dialogs_, [&] {
        SheetOptions options;
        options.precisionIndex = ui_.precisionBox->currentIndex();
        options.divisor = static_cast<Divisor>(ui_.divisorBox->currentData().toInt());
        options.separator = LocaleDecimalSeparator();
        options.picks = picks_;
        options.header = header_;
        options.groups = groups_;
        options.groupColumn = groupColumn_;
        SheetCommandResult result;
        try {
            result = WorkBesideEvents(
                [&] { return RunSheetCommandOnText(std::move(text), options, SheetHints::kMenus); });
        } catch (...) {
            // A failure must not leave the old results standing under choices they were not
            // computed with, so the window is emptied before the exception goes on to RunCommand.
            Show({});
            throw;
        }
        if (result.Failed()) {
            Show({});
            // Turning to the input page fills the editor with a text still waiting in
            // pendingInput_, so the user has the failed table in view behind the message and can
            // correct it there.
            ui_.tabs->setCurrentIndex(1);
            dialogs_.Information(QString::fromStdString(result.message));
            return;
        }
        Show(std::move(result));
        // Read after Show, which has just given notices_ the new notices; the dialog then opens
        // over the finished results.
        if (const QStringList reports = notices_->ColumnErrorLines(); sayColumnErrors && !reports.isEmpty())
            dialogs_.Information(reports.join('\n'));
    });
}

void SheetWindow::Show(SheetCommandResult result) {
    // The old results stay until no view points into them.
    const std::unique_ptr<const SheetResults> old = std::move(results_);
    results_ = std::move(result.results);
    // This reset makes the proxy sort again, so a sort the user chose lives through a change of
    // precision or divisor.
    model_->SetResults(results_.get());
    notices_->SetNotices(result.notices);
    distribution_->SetResults(results_.get());
    // The box plot's source points into the results: drawn again now, or let go.
    if (boxPlot_->isVisible())
        ShowBoxPlotOfResults();
    else
        boxPlot_->SetSource({});

    summaryModel_->SetResults(results_.get());
    if (results_) {
        // Wide enough for the body's cells and the summary's both. Each
        // width set walks the header's sections, so a table of thousands of
        // columns (a long line) keeps the default width instead.
        constexpr int kMostSizedColumns = 500;
        if (model_->columnCount() <= kMostSizedColumns) {
            // Column by column: with 10^5 rows each takes milliseconds (the
            // views measure up to 1000 rows), so events are handled in between.
            QElapsedTimer sinceEvents;
            sinceEvents.start();
            for (int c = 0; c < model_->columnCount(); ++c) {
                ui_.tableView->resizeColumnToContents(c);
                ui_.summaryView->resizeColumnToContents(c);
                // Body cells 60 wide over summary cells 85 wide give 85 for both. The table's
                // width reaches the summary through sectionResized only when it changes: with 85
                // over 60 the table is already at 85 and sends nothing, so the summary is set as
                // well.
                const int width = std::max(ui_.tableView->columnWidth(c), ui_.summaryView->columnWidth(c));
                ui_.tableView->setColumnWidth(c, width);
                ui_.summaryView->setColumnWidth(c, width);
                if (sinceEvents.elapsed() >= kLongestWithoutEventsMs) {
                    // User input stays queued, so no click or key can start another Compute and
                    // replace the results in the middle of this loop; painting and other events go
                    // through.
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                    sinceEvents.restart();
                }
            }
        }
        // The summary's row headers are empty and would be narrower than the line numbers; with
        // equal widths the columns of both views begin at the same place.
        ui_.summaryView->verticalHeader()->setFixedWidth(ui_.tableView->verticalHeader()->sizeHint().width());
        ui_.statusLabel->setText(ResultsStatus(result));
        ui_.tabs->setCurrentIndex(0);
    } else {
        ui_.statusLabel->setText(kHint);
    }
    // With signals on, showing a guessed header would store kYes in header_, turning the guess
    // into a choice, and start a Compute inside this one.
    const QSignalBlocker guessShown(ui_.headerBox);
    ui_.headerBox->setEnabled(results_ != nullptr);
    ui_.headerBox->setChecked(results_ && results_->sheet.hasHeader);
}

void SheetWindow::Paste() {
    const QString text = QApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        dialogs_.Information(
            QStringLiteral("貼り付ける表がありません。表計算ソフトで表をコピーして下さい。"));
        return;
    }
    TakeTable(text);
}

// Lists body rows of the sheet, not of the view, and output columns. Without a selection that is
// the whole table; with one it is every selected row crossed with every selected column, so the
// cells (0, 0) and (2, 3) alone copy four cells: rows 0 and 2, columns 0 and 3. The last argument
// tells SheetCopyText which of the two it was.
QString SheetWindow::CopyText() const {
    if (!results_) return {};
    const QModelIndexList selected = ui_.tableView->selectionModel()->selectedIndexes();
    const bool viewOrder = ui_.viewOrderCopyAction->isChecked();
    std::vector<std::size_t> rows;
    std::vector<std::size_t> columns;
    if (selected.isEmpty()) {
        const int count = proxy_->rowCount();
        rows.reserve(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r)
            rows.push_back(viewOrder
                               ? static_cast<std::size_t>(proxy_->mapToSource(proxy_->index(r, 0)).row())
                               : static_cast<std::size_t>(r));
        for (std::size_t c = 0; c < results_->columns.size(); ++c) columns.push_back(c);
    } else {
        std::set<int> viewRows;
        std::set<std::size_t> columnSet;
        for (const QModelIndex& index : selected) {
            viewRows.insert(index.row());
            columnSet.insert(static_cast<std::size_t>(proxy_->mapToSource(index).column()));
        }
        for (const int r : viewRows)
            rows.push_back(static_cast<std::size_t>(proxy_->mapToSource(proxy_->index(r, 0)).row()));
        // With the view's rows standing for source rows {2, 0, 1}, selecting the first two gives
        // {2, 0}. View order keeps that; otherwise sorting makes it {0, 2}, the input's order.
        if (!viewOrder) std::sort(rows.begin(), rows.end());
        columns.assign(columnSet.begin(), columnSet.end());
    }
    return QString::fromStdString(SheetCopyText(*results_, rows, columns, selected.isEmpty()));
}

void SheetWindow::Copy() {
    if (!results_) return;
    QApplication::clipboard()->setText(CopyText());
}

// Returns true once the file's text has been taken as a table, whether or not it could then be
// computed; Compute reports that itself. On false the table shown before is still there.
bool SheetWindow::OpenFile(const QString& path) {
    std::optional<OpenedFile> file = ReadOpenedFile(this, path, dialogs_, ControlCharacters::kKept);
    if (!file) return false;
    const std::string separator = LocaleDecimalSeparator();
    const std::string table =
        file->sheet
            ? WorkBesideEvents([&] { return TakeWorkbookSheetText(std::move(*file->sheet), separator); })
            : std::move(file->text);
    TakeTable(QString::fromStdString(table));
    // Comes after TakeTable, which clears the list that Save checks its target against.
    if (auto identity = RegularFileIdentity(QFile::encodeName(path).toStdString()))
        openedFiles_.push_back(*identity);
    return true;
}

// All or nothing: the first file that cannot be read, or a join that fails, gives a message,
// leaves `table` empty and returns false with the present table untouched. TakeTable runs outside
// this RunCommand, as its Compute brings its own.
bool SheetWindow::OpenGradeFiles(const QStringList& paths) {
    std::optional<std::string> table;
    RunCommand(dialogs_, [&] {
        GradeFilesRequest request;
        request.options.separator = LocaleDecimalSeparator();
        for (const QString& path : paths) {
            try {
                // The name that opens the file is in the file system's encoding; the one kept with
                // the contents and used in messages is UTF-8.
                request.files.push_back(
                    {path.toStdString(), ReadInput(QFile::encodeName(path).toStdString(), InputBudget())});
            } catch (const InputReadError& error) {
                dialogs_.Information(
                    QString::fromStdString(ReadErrorMessage(path.toStdString(), error.error())));
                return;
            }
        }
        GradeFilesResult joined = WorkBesideEvents([&] { return JoinGradeFiles(std::move(request)); });
        if (joined.Failed())
            dialogs_.Information(
                QString::fromStdString(joined.fileFailure ? joined.fileFailure->message : joined.mismatch));
        else
            table = std::move(joined.text);
    });
    if (!table) return false;
    TakeTable(QString::fromStdString(*table));
    for (const QString& path : paths)
        if (auto identity = RegularFileIdentity(QFile::encodeName(path).toStdString()))
            openedFiles_.push_back(*identity);
    return true;
}

void SheetWindow::Open() {
    const std::optional<QStringList> paths = files_->OpenTableFiles();
    if (!paths || paths->isEmpty()) return;
    if (paths->size() == 1)
        OpenFile(paths->front());
    else
        OpenGradeFiles(*paths);
}

void SheetWindow::Save() {
    if (!results_) {
        dialogs_.Information(
            QStringLiteral("保存する成績表がありません。先に表を貼り付けるか開いて下さい。"));
        return;
    }
    const std::optional<SheetSaveChoice> choice = files_->SaveSheetFile(QStringLiteral("成績表.csv"));
    if (!choice) return;
    const std::string target = QFile::encodeName(choice->path).toStdString();
    // Files are compared by identity, not by the text of their paths. A target for which no
    // identity is found passes the check.
    if (const std::optional<FileIdentity> identity = RegularFileIdentity(target);
        identity && std::find(openedFiles_.begin(), openedFiles_.end(), *identity) != openedFiles_.end()) {
        dialogs_.Information(QString::fromStdString(SameAsInputMessage(choice->path.toStdString())));
        return;
    }
    RunCommand(dialogs_, [&] {
        const SheetFileForm form{.workbook = choice->format == SheetFileFormat::kXlsx,
                                 .text = choice->format == SheetFileFormat::kCsvShiftJis
                                             ? SheetBytesForm::kCsvShiftJis
                                             : SheetBytesForm::kCsvFile};
        const SheetFileWriting writing{
            OtherFiles::kRefused, saveWriter_, [this](const std::vector<std::string>& unsaved) {
                return dialogs_.Confirm(QString::fromStdString(ShiftJisQuestion(unsaved)));
            }};
        // The sheet itself is written; neither the view's sort nor its selection is passed on, so
        // they do not reach the file.
        SaveSheetFile(target, results_->sheet, form, results_->Form(), writing);
    });
}

void SheetWindow::ShowDistribution() {
    if (results_) {
        // The subject of the current cell is chosen beforehand. A computed column counts too if it
        // has a score; a column without one, or no current cell, leaves the window's choice as it
        // was.
        const QModelIndex current = proxy_->mapToSource(ui_.tableView->currentIndex());
        if (current.isValid()) {
            const SheetOutputColumn& column = results_->columns[static_cast<std::size_t>(current.column())];
            if (column.score != nullptr)
                distribution_->ChooseSubject(QString::fromStdString(results_->sheet.NameOf(*column.score)));
        }
    }
    distribution_->show();
    distribution_->raise();
    distribution_->activateWindow();
}

void SheetWindow::ShowBoxPlot() {
    // Set anew at each opening, because Show drops the source while the box plot window is hidden.
    ShowBoxPlotOfResults();
    boxPlot_->show();
    boxPlot_->raise();
    boxPlot_->activateWindow();
}

void SheetWindow::ShowBoxPlotOfResults() {
    const SheetResults* results = results_.get();
    if (results == nullptr) {
        boxPlot_->OfferClasses({});
        boxPlot_->SetSource([](const BoxPlotChoices&) { return BoxPlot{}; });
        return;
    }
    QStringList subjects;
    if (results->sheet.groups)
        for (const ScoreColumn& column : results->sheet.scoreColumns)
            subjects << QString::fromStdString(results->sheet.NameOf(column));
    boxPlot_->OfferClasses(subjects);
    // The lambda keeps a bare pointer. It holds until Show replaces the results, which renews or
    // drops the source while the old results still live.
    boxPlot_->SetSource(
        [results](const BoxPlotChoices& choices) { return BoxPlotOfSheet(*results, choices); });
}

// Returns null where no menu belongs: no results, a column out of range, or a computed column. The
// actions keep the column's number, not a reference to it, as the results may be replaced while
// the menu exists.
QMenu* SheetWindow::CreateColumnMenu(int outputColumn, QWidget* parent) {
    if (!results_ || outputColumn < 0 || static_cast<std::size_t>(outputColumn) >= results_->columns.size())
        return nullptr;
    const SheetOutputColumn& column = results_->columns[static_cast<std::size_t>(outputColumn)];
    if (column.kind != SheetColumnKind::kInput) return nullptr;  // the computed columns follow their subject
    const QString name = QString::fromStdString(results_->sheet.ColumnName(column.inputColumn));
    auto* menu = new QMenu(parent);
    QAction* scored = menu->addAction(QStringLiteral("%1を科目として計算する").arg(name), this,
                                      [this, outputColumn] { SetColumnScored(outputColumn, true); });
    QAction* notScored = menu->addAction(QStringLiteral("%1を科目として計算しない").arg(name), this,
                                         [this, outputColumn] { SetColumnScored(outputColumn, false); });
    const bool isScore = column.score != nullptr;
    scored->setCheckable(true);
    scored->setChecked(isScore);
    notScored->setCheckable(true);
    notScored->setChecked(!isScore);
    menu->addSeparator();
    const std::optional<SheetGroups>& groups = results_->sheet.groups;
    QAction* byGroup = menu->addAction(QStringLiteral("この列を組として使う"), this,
                                       [this, outputColumn] { SetGroupColumn(outputColumn); });
    QAction* noGroups = menu->addAction(QStringLiteral("組で分けない"), this, [this] { SetGroupColumn(-1); });
    byGroup->setCheckable(true);
    // Compared by input column, as output numbers drift: with one computed column after input
    // column 1, input column 2 is output column 3.
    byGroup->setChecked(groups && groups->column == column.inputColumn);
    noGroups->setCheckable(true);
    noGroups->setChecked(!groups);
    return menu;
}

void SheetWindow::SetColumnScored(int outputColumn, bool scored) {
    if (!results_ || outputColumn < 0 || static_cast<std::size_t>(outputColumn) >= results_->columns.size())
        return;
    const SheetOutputColumn& column = results_->columns[static_cast<std::size_t>(outputColumn)];
    if (column.kind != SheetColumnKind::kInput || (column.score != nullptr) == scored) return;
    if (!scored && results_->sheet.scoreColumns.size() == 1) {
        dialogs_.Information(QStringLiteral("計算する科目がなくなるので、この列は科目のままにします。"));
        return;
    }
    picks_.push_back({{}, column.inputColumn, scored});
    // A subject is no column of classes.
    const std::optional<SheetGroups>& groups = results_->sheet.groups;
    if (scored && groups && groups->column == column.inputColumn) groups_ = GroupChoice::kNone;
    // The sorted column may move; the input's order again.
    ui_.tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    proxy_->sort(-1);
    // Show destroys the old results during this call, so `column` and `groups`, which point into
    // them, must not be used after it.
    Compute(results_->text, false);
}

// A negative column stands for no classes, as the menu's last entry passes it. A request that
// changes nothing returns before the sort is reset and the sheet computed again.
void SheetWindow::SetGroupColumn(int outputColumn) {
    if (!results_) return;
    const std::optional<SheetGroups>& groups = results_->sheet.groups;
    if (outputColumn < 0) {
        if (!groups) return;
        groups_ = GroupChoice::kNone;
    } else {
        if (static_cast<std::size_t>(outputColumn) >= results_->columns.size()) return;
        const SheetOutputColumn& column = results_->columns[static_cast<std::size_t>(outputColumn)];
        if (column.kind != SheetColumnKind::kInput || (groups && groups->column == column.inputColumn))
            return;
        // Taking a subject as the column of classes removes it from the subjects, so the sheet's
        // only subject is refused here as in SetColumnScored.
        if (column.score != nullptr && results_->sheet.scoreColumns.size() == 1) {
            dialogs_.Information(QStringLiteral("計算する科目がなくなるので、この列は科目のままにします。"));
            return;
        }
        groups_ = GroupChoice::kColumn;
        groupColumn_ = {{}, column.inputColumn};
    }
    ui_.tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    proxy_->sort(-1);
    Compute(results_->text, false);
}

void SheetWindow::GoToNotice(int notice) {
    if (!results_ || notice < 0 || notice >= notices_->rowCount()) return;
    // Targets are in the sheet's own rows and output columns. A column below 0 means the notice
    // has no place to go to; a row below 0 means it concerns a whole column.
    const SheetNoticeModel::Target target = notices_->TargetOf(notice);
    if (target.column < 0) return;
    ui_.tabs->setCurrentIndex(0);
    QItemSelectionModel* selection = ui_.tableView->selectionModel();
    if (target.row < 0) {
        ui_.tableView->selectColumn(target.column);  // the proxy keeps the columns in place
        return;
    }
    const QModelIndex cell = proxy_->mapFromSource(model_->index(target.row, target.column));
    selection->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    ui_.tableView->scrollTo(cell, QAbstractItemView::PositionAtCenter);
}

void SheetWindow::hideEvent(QHideEvent* event) {
    // Spontaneous means the window system hid the window, as when it is minimised; then the two
    // other windows stay. When the program hides or closes it they must go along, as they have no
    // parent to do it for them.
    if (!event->spontaneous()) {
        distribution_->hide();
        boxPlot_->hide();
    }
    QMainWindow::hideEvent(event);
}

void SheetWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    // Only the first URL is looked at, and dropEvent opens that one alone, so what is tested here
    // is what gets opened there.
    if (mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().front().isLocalFile())
        event->acceptProposedAction();
}

void SheetWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    OpenFile(urls.front().toLocalFile());
}

}  // namespace vorlent
