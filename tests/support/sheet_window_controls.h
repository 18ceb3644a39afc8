#pragma once
// The class-sheet window's controls for the window tests, found by the names
// the window gives them (it keeps them to itself).

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "ui/sheet/sheet_window.h"

namespace vorlent::testing {

struct SheetWindowControls {
    QComboBox *precisionBox, *divisorBox;
    QCheckBox* headerBox;
    QLabel* statusLabel;
    QTabWidget* tabs;
    QTableView *tableView, *summaryView;
    QListView* noticeList;
    QPlainTextEdit* inputEdit;
    QPushButton* computeButton;
    QAction* viewOrderCopyAction;
};

// Aborts when the window lacks one of them.
SheetWindowControls Controls(const SheetWindow& window);

}  // namespace vorlent::testing
