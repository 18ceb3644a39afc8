#pragma once
// The main window's controls for the window tests and benchmarks, found by
// the names the form gives them (the window keeps its form to itself).

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "ui/main/input_box.h"
#include "ui/main/main_window.h"
#include "ui/main/result_list_view.h"

namespace vorlent::testing {

struct MainWindowControls {
    InputBox* dataEdit;
    ResultListView* resultList;
    QPushButton *deviationButton, *saveButton, *pairsButton, *clearButton, *chartButton;
    QGroupBox* precisionGroup;
    QRadioButton *precision0Button, *precision1Button, *precision2Button, *precision3Button,
        *precision4Button, *precision5Button;
    QLineEdit *xNameEdit, *yNameEdit;
    QLabel *xNameLabel, *yNameLabel, *titleLabel, *titleShadowLabel, *subtitleLabel, *subtitleShadowLabel,
        *dataCaptionLabel, *resultCaptionLabel, *pairNamesHintLabel;
    QFrame* namesFrame;
    QMenuBar* menuBar;
    QMenu *fileMenu, *helpMenu;
    QAction *exitAction, *writingExampleAction, *aboutAction;
};

// Aborts when the form lacks one of them.
MainWindowControls Controls(const MainWindow& window);

}  // namespace vorlent::testing
