// The menus the form does not hold: ファイル's open and save-as, 編集, 表示
// and 設定, and the result list's context menu. Every menu and item has an
// access key, written the Japanese way after its text: "編集(&E)", "開く(&O)…".
// F10 opens the first menu.

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "ui/main/main_window.h"
#include "ui/shared/window_settings.h"

namespace vorlent {

// Needs the form's menus and result list to exist already, since everything here hangs on them. It
// also creates divisorChoice_ and saveAsActions_, which SetDivisor and the save state rely on, so
// neither may be used before this has run.
void MainWindow::CreateMenus() {
    auto* openAction = new QAction(QStringLiteral("開く(&O)…"), this);
    openAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(openAction, &QAction::triggered, this, &MainWindow::Open);
    auto* saveAsAction = new QAction(QStringLiteral("名前を付けて保存(&A)…"), this);
    saveAsAction->setObjectName(QStringLiteral("saveAsAction"));
    saveAsAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    saveAsAction->setEnabled(false);
    connect(saveAsAction, &QAction::triggered, this, &MainWindow::SaveAs);
    // Each insertion lands directly before the exit item, so the calls stand in menu order: open,
    // save as, separator, exit.
    ui_.fileMenu->insertAction(ui_.exitAction, openAction);
    ui_.fileMenu->insertAction(ui_.exitAction, saveAsAction);
    ui_.fileMenu->insertSeparator(ui_.exitAction);

    // 編集 and 設定 go between ファイル and ヘルプ.
    QMenu* editMenu = new QMenu(QStringLiteral("編集(&E)"), ui_.menuBar);
    editMenu->setObjectName(QStringLiteral("editMenu"));
    QAction* tidyAction = editMenu->addAction(QStringLiteral("データを整える(&D)"));
    tidyAction->setObjectName(QStringLiteral("tidyAction"));
    tidyAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    connect(tidyAction, &QAction::triggered, this, &MainWindow::TidyInput);
    // This menu and the next two are each inserted before ヘルプ, which leaves them in the order of
    // the calls: 編集, 表示, 設定.
    ui_.menuBar->insertMenu(ui_.helpMenu->menuAction(), editMenu);

    QMenu* viewMenu = new QMenu(QStringLiteral("表示(&V)"), ui_.menuBar);
    viewMenu->setObjectName(QStringLiteral("viewMenu"));
    // One action serves both this menu and the result list's context menu, so its text and state
    // are the same in both.
    auto* inputAsSheetAction = new QAction(QStringLiteral("入力順の表で見る（成績表）(&T)"), this);
    inputAsSheetAction->setObjectName(QStringLiteral("inputAsSheetAction"));
    connect(inputAsSheetAction, &QAction::triggered, this, &MainWindow::ShowInputAsSheet);
    viewMenu->addAction(inputAsSheetAction);
    auto* boxPlotAction = new QAction(QStringLiteral("箱ひげ図(&B)…"), this);
    boxPlotAction->setObjectName(QStringLiteral("boxPlotAction"));
    boxPlotAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    connect(boxPlotAction, &QAction::triggered, this, &MainWindow::ShowBoxPlot);
    viewMenu->addAction(boxPlotAction);
    ui_.menuBar->insertMenu(ui_.helpMenu->menuAction(), viewMenu);

    QMenu* settingsMenu = new QMenu(QStringLiteral("設定(&S)"), ui_.menuBar);
    settingsMenu->setObjectName(QStringLiteral("settingsMenu"));
    // An action group is exclusive by default, so choosing one divisor unticks the other.
    divisorChoice_ = new QActionGroup(this);
    const std::pair<const char*, Divisor> divisors[] = {
        {"分散・標準偏差を n − 1 で割る（標本）(&M)", Divisor::kSampleMinusOne},
        {"分散・標準偏差を n で割る（母集団）(&N)", Divisor::kPopulation},
    };
    for (const auto& [text, divisor] : divisors) {
        QAction* item = settingsMenu->addAction(QString::fromUtf8(text));
        item->setCheckable(true);
        // SetDivisor finds the item to tick by this number.
        item->setData(static_cast<int>(divisor));
        divisorChoice_->addAction(item);
        // The signal triggered comes from the user's choice and not from setChecked, so ticking an
        // item in SetDivisor neither calls this again nor stores the setting. The divisor is
        // copied into the lambda because the loop variable is gone by the time it runs.
        connect(item, &QAction::triggered, this, [this, divisor = divisor] {
            SetDivisor(divisor);
            RememberDivisor(divisor);
        });
    }
    ui_.menuBar->insertMenu(ui_.helpMenu->menuAction(), settingsMenu);
    // Must follow the loop: with no items in the group yet, the remembered divisor would be taken
    // but not ticked.
    SetDivisor(RememberedDivisor());

    auto* menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("menuKeyAction"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menuKey, &QAction::triggered, this, [this] {
        QMenuBar* bar = ui_.menuBar;
        bar->setActiveAction(bar->actions().constFirst());
    });
    // The action is in no menu; adding it to the window is what makes its shortcut work.
    addAction(menuKey);

    // The result list: several lines selected, copied or saved.
    auto* copyAction = new QAction(QStringLiteral("コピー(&C)"), ui_.resultList);
    copyAction->setShortcut(QKeySequence::Copy);
    // Limits the shortcut to when the list has the focus. With the default window-wide context,
    // Ctrl+C and Ctrl+A here would compete with the same keys in the input box.
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction, &QAction::triggered, ui_.resultList, &ResultListView::CopySelection);
    auto* selectAllAction = new QAction(QStringLiteral("すべて選択(&A)"), ui_.resultList);
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    selectAllAction->setShortcutContext(Qt::WidgetShortcut);
    connect(selectAllAction, &QAction::triggered, ui_.resultList, &QListView::selectAll);
    auto* saveFromListAction = new QAction(QStringLiteral("保存(&S)"), ui_.resultList);
    // The list's 保存 runs SaveAs, with its file dialog, and not the save button's SaveResults.
    connect(saveFromListAction, &QAction::triggered, this, &MainWindow::SaveAs);
    ui_.resultList->addActions({copyAction, selectAllAction, saveFromListAction, inputAsSheetAction});
    // With this policy Qt builds the context menu from the list's own actions, in the order they
    // were added.
    ui_.resultList->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Save as and the list's 保存 follow the result (SetHasResult).
    saveAsActions_ = {saveAsAction, saveFromListAction};
    saveFromListAction->setEnabled(false);
}

// Keeps divisor_ and the ticks in step; storing the choice is left to the menu handler. For five
// values, kSampleMinusOne divides by 4 and kPopulation by 5.
void MainWindow::SetDivisor(Divisor divisor) {
    divisor_ = divisor;
    for (QAction* item : divisorChoice_->actions())
        item->setChecked(item->data().toInt() == static_cast<int>(divisor));
}

}  // namespace vorlent
