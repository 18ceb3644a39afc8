#pragma once
// Helpers shared by the main-window tests: the enabled states of the switched
// controls, the shown result lines, and answering a real modal box.

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "main_window_controls.h"
#include "scripted_dialogs.h"
#include "ui/main/main_window.h"
#include "ui/shared/program.h"

namespace vorlent::testing {

// The data of the two worked examples, as typed into the input box.
inline const QString kDeviationData = "45\n60\n72\n38\n85";
inline const QString kPairData = "2,3\n4,5\n6,4\n8,9\n10,8";

// A fresh program with scripted dialogs for every test function: test classes
// derive from it and call StartProgram() in init() and StopProgram() in cleanup().
class ProgramFixture : public QObject {
protected:
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<Program> program_;

    MainWindow& mainWindow() { return program_->Main(); }
    void StartProgram() {
        dialogs_ = std::make_unique<ScriptedDialogs>();
        program_ = std::make_unique<Program>(*dialogs_);
    }
    void StopProgram() {
        program_.reset();
        dialogs_.reset();
    }
};

// Enabled states of the deviation, save and chart buttons and the precision
// group, as set on the controls themselves (unaffected by the window's own state).
struct SwitchedStates {
    bool deviation, save, chart, precision;
    bool operator==(const SwitchedStates&) const = default;
};

inline SwitchedStates StatesOf(const MainWindow& window) {
    return {Controls(window).deviationButton->isEnabledTo(&window),
            Controls(window).saveButton->isEnabledTo(&window),
            Controls(window).chartButton->isEnabledTo(&window),
            Controls(window).precisionGroup->isEnabledTo(&window)};
}

inline char* toString(const SwitchedStates& s) {
    return QTest::toString(QString("deviation %1, save %2, chart %3, precision %4")
                               .arg(s.deviation ? "on" : "off", s.save ? "on" : "off", s.chart ? "on" : "off",
                                    s.precision ? "on" : "off"));
}

// The window's "has a result" state and the two save commands that follow
// it: 名前を付けて保存 and the result list's 保存.
inline QList<bool> ResultStates(const MainWindow& window) {
    QList<bool> states{window.HasResult(), window.findChild<QAction*>("saveAsAction")->isEnabled()};
    for (QAction* item : Controls(window).resultList->actions())
        if (item->text() == "保存(&S)") states << item->isEnabled();
    return states;
}

inline constexpr SwitchedStates kStartUpStates{true, false, false, true};
inline constexpr SwitchedStates kAllOn{true, true, true, true};

// The result list as the list view shows it.
inline QStringList ShownLines(const MainWindow& window) {
    const QAbstractItemModel* model = Controls(window).resultList->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) lines << model->index(row, 0).data().toString();
    return lines;
}

// The result list as the save and chart commands read it.
inline QStringList AccessorLines(const MainWindow& window) {
    QStringList lines;
    for (const std::string& line : window.ResultLines()) lines << QString::fromStdString(line);
    return lines;
}

// Calls `answer` with the next modal widget once it is open (a real box runs
// its own event loop, so the test cannot act on it from the outside).
inline void WhenModalOpens(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        poll->stop();
        poll->deleteLater();
        answer(modal);
        // A failed check inside `answer` returns early; never leave the box
        // open. (A mnemonic clicks its button only after a short animation.)
        QTimer::singleShot(2000, modal, [modal] { modal->close(); });
    });
    poll->start();
}

}  // namespace vorlent::testing
