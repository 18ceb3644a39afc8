/*
 * Turns clicks in the main window into checks, calculations and result lines. The calculating
 * commands split the text of Memo1 anew on each click, check it, and only when it passes hand
 * RunAnalysis a function that computes the lines. RunAnalysis refills the result model and
 * switches the controls around the run; a CommandError goes on from there to the enclosing
 * RunCommand. AttachWindows has to come before the About and chart windows can be reached.
 */
#include "Unit1.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QMenuBar>

#include "Unit2.h"
#include "Unit4.h"
#include "centring.h"
#include "command.h"
#include "data_lines.h"
#include "deviation.h"
#include "dialogs.h"
#include "errors.h"
#include "locale_separator.h"
#include "memo_lines.h"
#include "pair_check.h"
#include "pair_statistics.h"
#include "result_list_model.h"
#include "single_value_check.h"

namespace vorlent {

TForm1::TForm1(Dialogs& dialogs)
    : dialogs_(dialogs), resultModel_(new ResultListModel(this)), precisionGroup_(new QButtonGroup(this)) {
    // Creates the widgets, so it has to come before everything below that uses them.
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    ApplyLook();
    centralWidget()->setFixedSize(489, 394);
    // Holds the window at its size hint, which follows the fixed central widget, so the user
    // cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();

    ListBox2->setModel(resultModel_);
    QRadioButton* const items[] = {RadioGroup1Item0, RadioGroup1Item1, RadioGroup1Item2,
                                   RadioGroup1Item3, RadioGroup1Item4, RadioGroup1Item5};
    // Each button's id is its place in the array, so checkedId() gives the precision index, 0 to
    // 5, without a lookup.
    for (int i = 0; i < 6; ++i) precisionGroup_->addButton(items[i], i);
    // Tab enters the precision choice at the chosen item, as a radio group does.
    auto tabIntoChosenItem = [this] {
        for (QAbstractButton* item : precisionGroup_->buttons())
            item->setFocusPolicy(item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    connect(precisionGroup_, &QButtonGroup::idToggled, this, tabIntoChosenItem);
    // The signal reports later changes only, so the item chosen at start-up needs this first call.
    tabIntoChosenItem();

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);

    // Comes last because centring depends on the size settled by adjustSize().
    FormCreate();
}

void TForm1::AttachWindows(TForm2* form2, TForm4* form4) {
    form2_ = form2;
    form4_ = form4;
}

const std::vector<std::string>& TForm1::ResultLines() const { return resultModel_->Lines(); }

int TForm1::PrecisionIndex() const { return precisionGroup_->checkedId(); }

void TForm1::RunAnalysis(const std::function<void(std::vector<std::string>&)>& compute) {
    resultModel_->Clear();
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    RadioGroup1->setEnabled(false);

    // Declared outside the try block so that the handler can still show what `compute` wrote
    // before it threw.
    std::vector<std::string> lines;
    try {
        compute(lines);
    } catch (const CommandError&) {
        // The lines written before the error stay. The user may correct the
        // data and run again, but there is no complete result to save.
        resultModel_->SetLines(std::move(lines));
        Button1->setEnabled(true);
        RadioGroup1->setEnabled(true);
        throw;
    }
    resultModel_->SetLines(std::move(lines));
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    // Button5 is not switched off before a run, so a failed run leaves it as it was.
    Button5->setEnabled(true);
    RadioGroup1->setEnabled(true);
}

DataLines TForm1::MemoLines() const { return SplitDataLines(Memo1->toPlainText().toStdString()); }

std::optional<TPairCheck> TForm1::CheckedPairs() {
    TPairCheck check = CheckPairedLines(MemoLines());
    if (check.Passed()) return check;
    for (const std::string& message : PairCheckMessages(check))
        dialogs_.Information(QString::fromStdString(message));
    // The user has seen the messages by now, so a caller just stops on an empty result.
    return std::nullopt;
}

void TForm1::FormCreate() { CentreOnScreen(*this); }

void TForm1::Button1Click() {
    RunCommand(dialogs_, [this] {
        const DataLines lines = MemoLines();
        if (!CheckSingleValueLines(lines)) {
            dialogs_.Information(QString::fromUtf8(kSingleValueCheckMessage));
            return;
        }
        // Capturing by reference is enough: RunAnalysis calls the function before it returns,
        // while `lines` still exists.
        RunAnalysis([&](std::vector<std::string>& result) {
            ComputeDeviationResult(lines, PrecisionIndex(), result, LocaleDecimalSeparator());
        });
    });
}

void TForm1::Button3Click() {
    RunCommand(dialogs_, [this] {
        const std::optional<TPairCheck> check = CheckedPairs();
        if (!check) return;
        RunAnalysis([&](std::vector<std::string>& result) {
            // The result is assigned only once the whole computation returns, so an error here
            // leaves the list empty, whereas the deviation command passes its list in to be
            // filled.
            result = ComputePairStatistics(check->XTexts, check->YTexts, PrecisionIndex(),
                                           Edit1->text().toStdString(), Edit2->text().toStdString(),
                                           LocaleDecimalSeparator());
        });
    });
}

void TForm1::Button4Click() {
    if (!dialogs_.Confirm(QStringLiteral("左のデータをすべて消去しますが、よろしいですか？"))) return;
    resultModel_->Clear();
    Memo1->clear();
    Edit1->clear();
    Edit2->clear();
}

void TForm1::N1Click() {
    dialogs_.Information(
        QStringLiteral("偏差値を求めたいのならば、ただそのまま数値を改行して書いていけばいいです。"));
    dialogs_.Information(QStringLiteral("二変数を使うのならば以下のように書きます。"));
    for (const char* line : {"120,34", "76,78", "90,23.45", "73.4,21.5", "83.3,30"})
        AddMemoLine(*Memo1, QString::fromLatin1(line));
    Edit1->setText(QStringLiteral("携帯電話の重さ（g）"));
    Edit2->setText(QStringLiteral("待受時間（分）"));
}

void TForm1::N2Click() {
    // Checked before the main window is disabled: it is TForm2::FormClose that enables it again,
    // and without that window nothing here would.
    if (form2_ == nullptr) return;
    setEnabled(false);
    CentreOnScreen(*form2_);
    form2_->show();
    form2_->raise();
    form2_->activateWindow();
}

// Goes through closeEvent, so the menu item hides the other windows just as the title bar's close
// button does.
void TForm1::Exit1Click() { close(); }

void TForm1::closeEvent(QCloseEvent* event) {
    // The other windows go with the main window, so the program ends.
    if (form2_ != nullptr) form2_->hide();
    if (form4_ != nullptr) form4_->hide();
    // hide() sends no close event, so TForm2::FormClose does not run on this path.
    event->accept();
}

}  // namespace vorlent
