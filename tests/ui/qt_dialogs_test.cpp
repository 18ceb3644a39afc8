// The real boxes, answered as a user would: by clicking, Enter and Escape.

#include "ui/shared/qt_dialogs.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "main_window_fixture.h"
#include "ui/main/main_window.h"
#include "ui/shared/centring.h"
#include "ui/shared/program.h"

using namespace vorlent;
using namespace vorlent::testing;

namespace {

// Where the windows' centring rule puts the box.
QPoint ScreenCentreFor(const QWidget& box) {
    // The whole primary screen is used, not only its available part. frameGeometry() takes in the
    // title bar and borders, and pos() of a window is also that of its frame, so the callers can
    // compare the two directly.
    return CentredPosition(QGuiApplication::primaryScreen()->geometry().size(), box.frameGeometry().size());
}

// Keeps the order of box.buttons() and the "&" before each mnemonic, so a comparison with the
// result checks the order and the shortcut letters too.
QStringList ButtonTexts(const QMessageBox& box) {
    QStringList texts;
    for (const QAbstractButton* button : box.buttons()) texts << button->text();
    return texts;
}

}  // namespace

// A slot ending in _data supplies the rows for the slot of the same name. Each case first sets its
// answer with WhenModalOpens and only then opens the box, because the opening call does not return
// until the box is closed. For the same reason the lambdas can capture locals of the case by
// reference.
class QtDialogsTest : public QObject {
    Q_OBJECT

    QtDialogs dialogs_;

private slots:
    void informationAndErrorReport_data() {
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("shown");
        QTest::newRow("information") << false << "メッセージ";
        // The shown text ends in "." while the case passes the message without it: ErrorReport has
        // to add the full stop itself. Information shows its text unchanged.
        QTest::newRow("error report") << true << "不正な浮動小数点数演算命令.";
    }
    void informationAndErrorReport() {
        QFETCH(bool, error);
        QFETCH(QString, shown);
        // Checks inside the lambda prove nothing if no box opens, so this flag is tested after the
        // call returns.
        bool seen = false;
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            seen = true;
            QCOMPARE(box->windowTitle(), QString("Vorlent & STATISTICS"));
            QCOMPARE(box->text(), shown);
            QCOMPARE(box->icon(), error ? QMessageBox::Critical : QMessageBox::NoIcon);
            QCOMPARE(ButtonTexts(*box), QStringList{"OK"});
            QCOMPARE(box->pos(), ScreenCentreFor(*box));
            // Escape closes a message box that has a single button, even though that button is OK.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        if (error)
            dialogs_.ErrorReport("不正な浮動小数点数演算命令");
        else
            dialogs_.Information(shown);
        QVERIFY(seen);
    }

    // A 200 KB line and a thousand lines: the box stays on the screen, its
    // OK button within reach, and the rest behind the details button.
    void longMessageFitsOnTheScreen() {
        // The text has 202,001 characters: 200,000 for the long line, 1 for its line break and
        // 2,000 for the thousand short lines.
        const QString text = QString(200'000, QChar('x')) + "\n" + QString("行\n").repeated(1000);
        bool seen = false;
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            seen = true;
            const QStringList lines = box->text().split('\n');
            // Twenty lines of the message are kept, and the line holding only the ellipsis makes
            // 21. The long first line is cut separately, to 200 characters and an ellipsis.
            QCOMPARE(lines.size(), 21);
            QCOMPARE(lines[0], QString(200, QChar('x')) + "…");
            QCOMPARE(lines.last(), QString("…"));
            QVERIFY(!box->detailedText().isEmpty());
            // The details are shortened as well: they must stay below 10,000 characters although
            // the message has over 200,000.
            QVERIFY(box->detailedText().size() < 10'000);
            const QRect screen = box->screen()->availableGeometry();
            QVERIFY(box->width() <= screen.width());
            QVERIFY(box->height() <= screen.height() / 2);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        dialogs_.Information(text);
        QVERIFY(seen);
    }

    // Only "はい(&Y)" is Yes; Enter takes it, Escape takes "いいえ(&N)".
    void confirm_data() {
        // A row uses either key or click: key 0 means that the button with the text in click is
        // pressed, and a nonzero key leaves click unused.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "" << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "" << false;
        QTest::newRow("click Yes") << 0 << "はい(&Y)" << true;
        QTest::newRow("click No") << 0 << "いいえ(&N)" << false;
    }
    void confirm() {
        QFETCH(int, key);
        QFETCH(QString, click);
        QFETCH(bool, yes);
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            QCOMPARE(box->windowTitle(), QString("確認"));
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(ButtonTexts(*box), QStringList({"はい(&Y)", "いいえ(&N)"}));
            QCOMPARE(box->pos(), ScreenCentreFor(*box));
            // The return leaves only the lambda, so a row with a key never goes on to the button
            // loop.
            if (key != 0) {
                QTest::keyClick(box, Qt::Key(key));
                return;
            }
            // The match is on the full text, so a changed mnemonic would leave no button clicked.
            for (QAbstractButton* button : box->buttons())
                if (button->text() == click) button->click();
        });
        QCOMPARE(dialogs_.Confirm("よろしいですか？"), yes);
    }

    // An empty optional stands for a cancelled dialog, which keeps it apart from an accepted empty
    // text.
    void inputText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<std::optional<QString>>("result");
        QTest::newRow("OK keeps the default") << "" << int(Qt::Key_Return) << std::optional<QString>("data");
        QTest::newRow("typing replaces the selected default")
            << "res" << int(Qt::Key_Return) << std::optional<QString>("res");
        // The case calls InputText with a maximum of 5, so of the eight letters typed the last
        // three are refused and "abcde" remains.
        QTest::newRow("at most the maximum length")
            << "abcdefgh" << int(Qt::Key_Return) << std::optional<QString>("abcde");
        QTest::newRow("Escape cancels") << "results" << int(Qt::Key_Escape) << std::optional<QString>();
    }
    void inputText() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(std::optional<QString>, result);
        WhenModalOpens([&](QWidget* modal) {
            QCOMPARE(modal->windowTitle(), QString("保存"));
            QCOMPARE(modal->pos(), ScreenCentreFor(*modal));
            auto* field = modal->findChild<QLineEdit*>();
            QVERIFY(field != nullptr);
            // The whole default must be selected at the start. That is why typing "res" gives
            // "res" and not "datares".
            QCOMPARE(field->selectedText(), QString("data"));
            QStringList buttons;
            for (const QPushButton* b : modal->findChildren<QPushButton*>()) buttons << b->text();
            // The order of dialog buttons depends on the platform style, so the texts are sorted
            // before comparing; "OK" sorts before the Japanese text by character code.
            buttons.sort();
            QCOMPARE(buttons, QStringList({"OK", "キャンセル"}));
            QTest::keyClicks(field, typed);
            // The key goes to the line edit, where the user's focus would be, and has to take
            // effect on the dialog from there.
            QTest::keyClick(field, Qt::Key(key));
        });
        QCOMPARE(dialogs_.InputText("保存", "ファイル名", "data", 5), result);
    }

    // The first item starts chosen; arrows move, Enter takes, Escape cancels.
    void chooseItem_data() {
        // The keys are pressed in list order, and the key that closes the dialog stands last in
        // each row. The result is a zero-based index into the items.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<std::optional<int>>("result");
        QTest::newRow("Enter takes the first") << QList<int>{Qt::Key_Return} << std::optional<int>(0);
        QTest::newRow("Down, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Return} << std::optional<int>(1);
        // Down comes first so that the row also shows that a moved selection is dropped on Escape.
        QTest::newRow("Escape cancels") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << std::optional<int>();
    }
    void chooseItem() {
        QFETCH(QList<int>, keys);
        QFETCH(std::optional<int>, result);
        WhenModalOpens([&](QWidget* modal) {
            QCOMPARE(modal->windowTitle(), QString("シートを選ぶ"));
            QCOMPARE(modal->pos(), ScreenCentreFor(*modal));
            auto* list = modal->findChild<QListWidget*>();
            QVERIFY(list != nullptr);
            QCOMPARE(list->count(), 2);
            list->setFocus();
            for (const int key : keys) QTest::keyClick(list, Qt::Key(key));
        });
        QCOMPARE(dialogs_.ChooseItem("シートを選ぶ", "どのシートを開きますか？", {"成績", "二組"}), result);
    }

    // Clear through the real confirmation box: Escape keeps everything, Alt+Y clears.
    void clearThroughTheRealBox() {
        Program program(dialogs_);
        MainWindow& window = program.Main();
        window.show();
        Controls(window).dataEdit->setPlainText("45\n60");
        Controls(window).xNameEdit->setText("x");
        // Each click on Clear opens a box of its own, so an answer is set before each click.
        WhenModalOpens([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QTest::mouseClick(Controls(window).clearButton, Qt::LeftButton);
        QCOMPARE(Controls(window).dataEdit->toPlainText(), QString("45\n60"));
        QCOMPARE(Controls(window).xNameEdit->text(), QString("x"));

        WhenModalOpens([](QWidget* modal) {
            // Alt+Y works as a shortcut, and Qt delivers shortcuts only in the active window;
            // without this wait the key could come too early and leave the box open.
            QVERIFY(QTest::qWaitForWindowActive(modal));
            QTest::keyClick(modal, Qt::Key_Y, Qt::AltModifier);
        });
        QTest::mouseClick(Controls(window).clearButton, Qt::LeftButton);
        QVERIFY(Controls(window).dataEdit->toPlainText().isEmpty());
        QVERIFY(Controls(window).xNameEdit->text().isEmpty());
    }

    // A conversion error in the window reaches the user as a real error box.
    void errorReportFromTheWindow() {
        Program program(dialogs_);
        MainWindow& window = program.Main();
        window.show();
        // The first line is a valid number and the second is not, so the report must quote the
        // second.
        Controls(window).dataEdit->setPlainText("1\n1.2.3");
        QString shown;
        WhenModalOpens([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            shown = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The click returns after the box has been closed, so shown is already filled when it is
        // compared below.
        QTest::mouseClick(Controls(window).deviationButton, Qt::LeftButton);
        QCOMPARE(shown, QString("'1.2.3' は浮動小数点数ではありません."));
        QCOMPARE(StatesOf(window), (SwitchedStates{true, false, false, true}));
    }
};

// Supplies a main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
