// Start-up, window placement, fonts, keyboard focus, the About window and
// quitting.

#include <QApplication>
#include <QFontInfo>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "centring.h"
#include "main_window_fixture.h"
#include "program.h"
#include "scripted_dialogs.h"

using namespace vorlent;
using namespace vorlent::testing;

namespace {

QPoint ScreenCentreFor(const QWidget& window) {
    return CentredPosition(QGuiApplication::primaryScreen()->geometry().size(),
                           window.frameGeometry().size());
}

}  // namespace

class ShellTest : public ProgramFixture {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qobject_cast<QApplication*>(qApp)); }
    void init() { StartProgram(); }
    void cleanup() { StopProgram(); }

    void centredPosition_data() {
        QTest::addColumn<QSize>("display");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("odd difference rounds down")
            << QSize(1024, 768) << QSize(495, 421) << QPoint(264, 173);
        QTest::newRow("wider than the display") << QSize(640, 480) << QSize(645, 487) << QPoint(-2, -3);
        QTest::newRow("same size") << QSize(800, 600) << QSize(800, 600) << QPoint(0, 0);
    }
    void centredPosition() {
        QFETCH(QSize, display);
        QFETCH(QSize, outer);
        QFETCH(QPoint, position);
        QCOMPARE(CentredPosition(display, outer), position);
    }

    void startUp() {
        QCOMPARE(QCoreApplication::applicationName(), QString("Vorlent & STATISTICS"));
        const QWidget* windows[] = {&program_->Form1(), &program_->Form2(), &program_->Form3(),
                                    &program_->Form4()};
        for (const QWidget* window : windows)
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        QCOMPARE(program_->Form1().windowTitle(), QString("Vorlent"));
        QCOMPARE(program_->Form2().windowTitle(), QString("About"));
        QCOMPARE(program_->Form3().windowTitle(), QString("Sample"));
        QCOMPARE(program_->Form4().windowTitle(), QString("図"));

        // Main window: fixed client area below the menu bar, no maximise box, centred.
        QCOMPARE(form().centralWidget()->size(), QSize(489, 394));
        QCOMPARE(form().minimumSize(), form().maximumSize());
        QVERIFY(!(form().windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form().windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form().pos(), ScreenCentreFor(form()));
        QCOMPARE(program_->Form2().size(), QSize(275, 200));
        QCOMPARE(program_->Form3().size(), QSize(521, 339));
        QCOMPARE(program_->Form4().size(), QSize(545, 381));
        QVERIFY(program_->Form4().minimumSize() != program_->Form4().maximumSize());
    }

    // The families asked for are mapped onto installed fonts.
    void fontsAreSubstituted_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("italic");
        QTest::newRow("title") << "Label1"
                               << "C059" << 32 << true;
        QTest::newRow("name label") << "Label7"
                                    << "Liberation Serif" << 24 << true;
        QTest::newRow("input box") << "Memo1"
                                   << "IPAGothic" << 12 << false;
        QTest::newRow("result list") << "ListBox2"
                                     << "IPAGothic" << 13 << false;
        QTest::newRow("command button") << "Button1"
                                        << "IPAPMincho" << 12 << false;
        QTest::newRow("input caption") << "Label5"
                                       << "IPAMincho" << 12 << false;
        QTest::newRow("default font") << "Edit1"
                                      << "IPAPGothic" << 12 << false;
    }
    void fontsAreSubstituted() {
        QFETCH(QString, control);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, italic);
        const auto* widget = form().findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        const QFontInfo info(widget->font());
        QCOMPARE(info.family().section(" [", 0, 0), family);  // without the foundry
        QCOMPARE(info.pixelSize(), pixels);
        QCOMPARE(info.italic(), italic);
    }

    // Tab visits the working controls in order and never a hidden one.
    void tabOrder() {
        form().show();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        form().Memo1->setFocus();
        QStringList visited;
        for (int i = 0; i < 12; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QVERIFY2(focus->isVisible(), qPrintable(focus->objectName()));
            visited << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(visited,
                 QStringList({"Memo1", "Button1", "RadioGroup1Item2", "ListBox2", "Button3", "Edit1", "Edit2",
                              "Button4", "Memo1", "Button1", "RadioGroup1Item2", "ListBox2"}));
        // Arrow keys move the choice; Tab then enters at the new one.
        form().RadioGroup1Item2->setFocus();
        QTest::keyClick(form().RadioGroup1Item2, Qt::Key_Down);
        QCOMPARE(form().PrecisionIndex(), 3);
        form().Button1->setFocus();
        QTest::keyClick(form().Button1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form().RadioGroup1Item3);
    }

    void aboutDisablesTheMainWindowUntilClosed() {
        form().show();
        form().N2->trigger();
        TForm2& about = program_->Form2();
        QVERIFY(about.isVisible());
        QVERIFY(!form().isEnabled());
        QCOMPARE(about.pos(), ScreenCentreFor(about));
        QCOMPARE(StatesOf(form()), kStartUpStates);  // the controls' own states are kept

        about.move(10, 10);
        QVERIFY(about.close());
        QVERIFY(!about.isVisible());
        QVERIFY(form().isEnabled());
        QVERIFY(form().Button1->isEnabled());

        // Opened again: centred again, wherever it was left.
        form().N2->trigger();
        QCOMPARE(about.pos(), ScreenCentreFor(about));
        about.close();
        QVERIFY(form().isEnabled());
    }

    // Closing the main window ends the program, also with the chart window open.
    void exitEndsTheProgramWithTheChartWindowOpen() {
        form().show();
        program_->Form4().show();
        QTimer::singleShot(0, &form(), [this] { form().Exit1->trigger(); });
        bool timedOut = false;
        QTimer::singleShot(5000, qApp, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!timedOut);
        QVERIFY(!form().isVisible());
        QVERIFY(!program_->Form4().isVisible());
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
