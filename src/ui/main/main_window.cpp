#include "ui/main/main_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QWindow>

#include "app/deviation_command.h"
#include "app/pairs_command.h"
#include "platform/locale_separator.h"
#include "ui/boxplot/box_plot_window.h"
#include "ui/chart/chart_window.h"
#include "ui/main/about_window.h"
#include "ui/main/result_list_model.h"
#include "ui/shared/centring.h"
#include "ui/shared/command.h"
#include "ui/shared/dialogs.h"
#include "ui/shared/window_settings.h"
#include "ui/sheet/sheet_window.h"

namespace vorlent {

MainWindow::MainWindow(Dialogs& dialogs, AboutWindow& about, ChartWindow& chart, SheetWindow& sheet)
    : dialogs_(dialogs),
      about_(about),
      chart_(chart),
      sheet_(sheet),
      resultModel_(new ResultListModel(this)),
      precisionButtons_(new QButtonGroup(this)),
      divisorChoice_(nullptr) {
    ui_.setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    ApplyLook();
    // The form's size is the smallest; the window may grow from it.
    for (QWidget* control : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        formGeometry_.emplace_back(control, control->geometry());
    centralWidget()->setMinimumSize(489, 394);
    ensurePolished();      // the menu bar's height is known only with its style and font
    layout()->activate();  // sets the window's minimum: the form under the menu bar
    resize(minimumSize());
    if (const QSize remembered = RememberedWindowSize(); remembered.isValid())
        resize(remembered.expandedTo(minimumSize()));
    // A hidden window's layout learns of the new size only when it is shown;
    // the controls are placed now.
    QResizeEvent resized(size(), size());
    QCoreApplication::sendEvent(this, &resized);

    ui_.resultList->setModel(resultModel_);
    QRadioButton* const items[] = {ui_.precision0Button, ui_.precision1Button, ui_.precision2Button,
                                   ui_.precision3Button, ui_.precision4Button, ui_.precision5Button};
    for (int i = 0; i < 6; ++i) precisionButtons_->addButton(items[i], i);
    // Tab enters the precision choice at the chosen item, as a radio group does.
    auto tabIntoChosenItem = [this] {
        for (QAbstractButton* item : precisionButtons_->buttons())
            item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    connect(precisionButtons_, &QButtonGroup::idToggled, this, tabIntoChosenItem);
    tabIntoChosenItem();

    connect(ui_.deviationButton, &QPushButton::clicked, this, &MainWindow::RunDeviation);
    connect(ui_.saveButton, &QPushButton::clicked, this, &MainWindow::SaveResults);
    connect(ui_.pairsButton, &QPushButton::clicked, this, &MainWindow::RunPairStatistics);
    connect(ui_.clearButton, &QPushButton::clicked, this, &MainWindow::ClearAll);
    connect(ui_.chartButton, &QPushButton::clicked, this, &MainWindow::ShowScatterChart);
    connect(ui_.writingExampleAction, &QAction::triggered, this, &MainWindow::FillWritingExample);
    connect(ui_.aboutAction, &QAction::triggered, this, &MainWindow::ShowAbout);
    connect(ui_.exitAction, &QAction::triggered, this, &QWidget::close);
    CreateMenus();
    auto* sheetAction = new QAction(QStringLiteral("成績表(&T)"), this);
    sheetAction->setObjectName(QStringLiteral("sheetAction"));
    sheetAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    connect(sheetAction, &QAction::triggered, this, [this] {
        sheet_.show();
        sheet_.raise();
        sheet_.activateWindow();
    });
    ui_.fileMenu->insertAction(ui_.exitAction, sheetAction);
    ui_.fileMenu->insertSeparator(ui_.exitAction);

    // A file dropped anywhere on the window, the input box included, is opened.
    setAcceptDrops(true);
    ui_.dataEdit->viewport()->installEventFilter(this);

    // The frame only draws a box round the name fields; the labels under it
    // keep the mouse, and so show their hints.
    ui_.namesFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    CentreOnScreen(*this);

    // While the About window is shown this window takes no input; the chart
    // window stays usable.
    about_.setWindowModality(Qt::WindowModal);
    about_.winId();
    about_.windowHandle()->setTransientParent(windowHandle());
}

const std::vector<std::string>& MainWindow::ResultLines() const { return resultModel_->Lines(); }

int MainWindow::PrecisionIndex() const { return precisionButtons_->checkedId(); }

void MainWindow::RunAnalysis(const std::function<void(std::vector<std::string>&)>& compute) {
    resultModel_->Clear();
    ui_.deviationButton->setEnabled(false);
    SetHasResult(false);
    ui_.precisionGroup->setEnabled(false);

    std::vector<std::string> lines;
    try {
        compute(lines);
    } catch (...) {
        // The lines written before the error stay. The user may correct the
        // data and run again, but there is no complete result to save.
        resultModel_->SetLines(std::move(lines));
        ui_.deviationButton->setEnabled(true);
        ui_.precisionGroup->setEnabled(true);
        throw;
    }
    resultModel_->SetLines(std::move(lines));
    ui_.deviationButton->setEnabled(true);
    SetHasResult(true);
    ui_.precisionGroup->setEnabled(true);
}

void MainWindow::SetHasResult(bool hasResult) {
    hasResult_ = hasResult;
    ui_.saveButton->setEnabled(hasResult);
    for (QAction* action : saveAsActions_) action->setEnabled(hasResult);
    if (hasResult) ui_.chartButton->setEnabled(true);
}

void MainWindow::PointAtLine(std::optional<std::size_t> line) {
    if (!line) return;
    ui_.dataEdit->setFocus();
    ui_.dataEdit->SelectLine(*line);
}

CommandChoices MainWindow::Choices() const { return {PrecisionIndex(), divisor_, LocaleDecimalSeparator()}; }

// Shows the check's messages and points at the faulty line; true when there were any.
bool MainWindow::ShownCheckFailure(const CommandResult& result) {
    if (!result.CheckFailed()) return false;
    for (const std::string& message : result.checkMessages)
        dialogs_.Information(QString::fromStdString(message));
    PointAtLine(result.faultyLine);
    return true;
}

void MainWindow::ShowResult(const CommandResult& result) {
    RunAnalysis([&](std::vector<std::string>& lines) {
        lines = result.LineList();
        if (result.error) std::rethrow_exception(result.error);
    });
}

void MainWindow::RunDeviation() {
    RunCommand(dialogs_, [this] {
        const CommandResult result = RunDeviationCommand(ui_.dataEdit->Utf8Text(), Choices());
        if (!ShownCheckFailure(result)) ShowResult(result);
    });
}

void MainWindow::RunPairStatistics() {
    RunCommand(dialogs_, [this] {
        const CommandResult result =
            RunPairsCommand(ui_.dataEdit->Utf8Text(), Choices(), ui_.xNameEdit->text().toStdString(),
                            ui_.yNameEdit->text().toStdString());
        if (!ShownCheckFailure(result)) ShowResult(result);
    });
}

void MainWindow::ClearAll() {
    if (!dialogs_.Confirm(QStringLiteral("左のデータをすべて消去しますが、よろしいですか？"))) return;
    resultModel_->Clear();
    ui_.dataEdit->clear();
    ui_.xNameEdit->clear();
    ui_.yNameEdit->clear();
}

void MainWindow::FillWritingExample() {
    dialogs_.Information(
        QStringLiteral("偏差値を求めたいのならば、ただそのまま数値を改行して書いていけばいいです。"));
    dialogs_.Information(QStringLiteral("二変数を使うのならば以下のように書きます。"));
    for (const char* line : {"120,34", "76,78", "90,23.45", "73.4,21.5", "83.3,30"})
        ui_.dataEdit->AppendLine(QString::fromLatin1(line));
    ui_.xNameEdit->setText(QStringLiteral("携帯電話の重さ（g）"));
    ui_.yNameEdit->setText(QStringLiteral("待受時間（分）"));
}

void MainWindow::ShowAbout() {
    CentreOnScreen(about_);
    about_.show();
    about_.raise();
    about_.activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The other windows go with the main window, so the program ends.
    about_.hide();
    chart_.hide();
    if (boxPlot_ != nullptr) boxPlot_->hide();
    RememberWindowSize(isMaximized() ? normalGeometry().size() : size());
    sheet_.hide();
    event->accept();
}

}  // namespace vorlent
