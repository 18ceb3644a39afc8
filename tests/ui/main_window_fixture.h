#pragma once
// Helpers shared by the main-window tests: the enabled states of the switched
// controls, the shown result lines, and answering a real modal box.

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "Unit1.h"
#include "program.h"
#include "scripted_dialogs.h"

namespace vorlent::testing {

// The data of the two worked examples, as typed into Memo1.
inline const QString kDeviationData = "45\n60\n72\n38\n85";
inline const QString kPairData = "2,3\n4,5\n6,4\n8,9\n10,8";

// A fresh program with scripted dialogs for every test function: test classes
// derive from it and call StartProgram() in init() and StopProgram() in cleanup().
class ProgramFixture : public QObject {
protected:
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<Program> program_;

    TForm1& form() { return program_->Form1(); }
    void StartProgram() {
        dialogs_ = std::make_unique<ScriptedDialogs>();
        program_ = std::make_unique<Program>(*dialogs_);
    }
    void StopProgram() {
        program_.reset();
        dialogs_.reset();
    }
};

// Enabled states of Button1, Button2, Button5 and RadioGroup1, as set on the
// controls themselves (unaffected by the window being disabled).
struct SwitchedStates {
    bool button1, button2, button5, radioGroup1;
    bool operator==(const SwitchedStates&) const = default;
};

inline SwitchedStates StatesOf(const TForm1& form) {
    return {form.Button1->isEnabledTo(&form), form.Button2->isEnabledTo(&form),
            form.Button5->isEnabledTo(&form), form.RadioGroup1->isEnabledTo(&form)};
}

inline char* toString(const SwitchedStates& s) {
    return QTest::toString(QString("Button1 %1, Button2 %2, Button5 %3, RadioGroup1 %4")
                               .arg(s.button1 ? "on" : "off", s.button2 ? "on" : "off",
                                    s.button5 ? "on" : "off", s.radioGroup1 ? "on" : "off"));
}

inline constexpr SwitchedStates kStartUpStates{true, false, false, true};
inline constexpr SwitchedStates kAllOn{true, true, true, true};

// The result list as the list view shows it.
inline QStringList ShownLines(const TForm1& form) {
    const QAbstractItemModel* model = form.ListBox2->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) lines << model->index(row, 0).data().toString();
    return lines;
}

// The result list as the save and chart commands read it.
inline QStringList AccessorLines(const TForm1& form) {
    QStringList lines;
    for (const std::string& line : form.ResultLines()) lines << QString::fromStdString(line);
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
