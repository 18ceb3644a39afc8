// Start-up, window placement, fonts, Qt's own texts in Japanese, keyboard
// focus and access keys, the About window and quitting.

#include <QApplication>
#include <QChart>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>

#include "main_window_fixture.h"
#include "scripted_dialogs.h"
#include "ui/chart/chart_window.h"
#include "ui/main/about_window.h"
#include "ui/main/input_box.h"
#include "ui/main/main_window.h"
#include "ui/main/sample_window.h"
#include "ui/shared/centring.h"
#include "ui/shared/program.h"
#include "ui/sheet/sheet_window.h"

using namespace vorlent;
using namespace vorlent::testing;

namespace {

// Drives the real windows through clicks, keys and triggered actions, and compares what Qt then
// reports with fixed values. The fixture builds the program before each test and takes it down
// afterwards; its windows start hidden, so a test that needs focus or a drawn window shows it
// first. The free functions hold checks shared by several tests. A failed QVERIFY2 inside one of
// them leaves only that function: the test is marked as failed, but its caller goes on. Message
// boxes go through the scripted dialogs, which record them for the tests to count.
QPoint ScreenCentreFor(const QWidget& window) {
    return CentredPosition(QGuiApplication::primaryScreen()->geometry().size(),
                           window.frameGeometry().size());
}

// Separators are left out because they carry no access key and would fail the form that
// CheckAccessKeys demands. Repeated texts stay in the list, so that a key used twice is noticed.
QStringList TextsOf(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

// "編集(&E)", "開く(&O)…": each text ends with its access key in brackets
// (before an ellipsis), and no two texts side by side share a key.
void CheckAccessKeys(const QStringList& texts) {
    // At least one character without an ampersand must come before the bracket, the key is one
    // capital letter or digit, and only an ellipsis may follow. "開く(&O)…" gives the key O, while
    // "開く(&o)" and "&Open" do not match.
    static const QRegularExpression form(QStringLiteral("^[^&]+\\(&([A-Z0-9])\\)…?$"));
    QStringList keys;
    for (const QString& text : texts) {
        const QRegularExpressionMatch match = form.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        // The match is checked first, since captured(1) is empty without one. After "編集(&E)" the
        // list holds E, so a later text ending in "(&E)" fails here and is the one named in the
        // message.
        QVERIFY2(!keys.contains(match.captured(1)), qPrintable(text));
        keys << match.captured(1);
    }
}

// Keys must differ only within one level: the titles on the bar are compared with each other, then
// the items of each menu among themselves. An F on the bar may therefore return inside a menu.
// Each action on the bar must own a menu, because menu() is dereferenced.
void CheckMenuBar(const QMenuBar& bar) {
    CheckAccessKeys(TextsOf(bar.actions()));
    for (const QAction* menu : bar.actions()) CheckAccessKeys(TextsOf(menu->menu()->actions()));
}

}  // namespace

// Qt Test calls init() and cleanup() around each test function and, where there is data, around
// each row, so text, focus and open windows do not carry over. The application object is shared by
// all tests and is prepared once.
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
        // Half the difference, without its fraction: (1024 - 495) / 2 = 264.5 gives 264, and (768
        // - 421) / 2 = 173.5 gives 173.
        QTest::newRow("odd difference rounds down")
            << QSize(1024, 768) << QSize(495, 421) << QPoint(264, 173);
        // Negative halves are cut towards zero, as integer division does: -5 / 2 gives -2 and -7 /
        // 2 gives -3. Rounding down would give -3 and -4, so this row fails if the division is
        // replaced by a floor or a shift.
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
        const QWidget* windows[] = {&program_->Main(), &program_->About(), &program_->Sample(),
                                    &program_->Chart()};
        for (const QWidget* window : windows)
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        QCOMPARE(program_->Main().windowTitle(), QString("Vorlent"));
        QCOMPARE(program_->About().windowTitle(), QString("About"));
        QCOMPARE(program_->Sample().windowTitle(), QString("Sample"));
        QCOMPARE(program_->Chart().windowTitle(), QString("図"));

        // Main window: the form's client area below the menu bar, and no
        // smaller; it may grow (main_window_files_test); centred.
        QCOMPARE(mainWindow().centralWidget()->size(), QSize(489, 394));
        QCOMPARE(mainWindow().minimumSize(), mainWindow().size());
        QVERIFY(mainWindow().windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(mainWindow().windowFlags() & Qt::WindowMinimizeButtonHint);
        // pos() includes the window frame, so the expected place is worked out from
        // frameGeometry() and not from size().
        QCOMPARE(mainWindow().pos(), ScreenCentreFor(mainWindow()));
        QCOMPARE(program_->About().size(), QSize(275, 200));
        QCOMPARE(program_->Sample().size(), QSize(521, 339));
        QCOMPARE(program_->Chart().size(), QSize(545, 381));
        // Equal limits would fix the size; differing ones leave the chart window resizable.
        QVERIFY(program_->Chart().minimumSize() != program_->Chart().maximumSize());
    }

    // The families asked for are mapped onto installed fonts.
    void fontsAreSubstituted_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("italic");
        QTest::newRow("title") << "titleShadowLabel"
                               << "C059" << 32 << true;
        QTest::newRow("name label") << "xNameLabel"
                                    << "Liberation Serif" << 24 << true;
        QTest::newRow("input box") << "dataEdit"
                                   << "IPAGothic" << 12 << false;
        QTest::newRow("result list") << "resultList"
                                     << "IPAGothic" << 13 << false;
        QTest::newRow("command button") << "deviationButton"
                                        << "IPAPMincho" << 12 << false;
        QTest::newRow("input caption") << "dataCaptionLabel"
                                       << "IPAMincho" << 12 << false;
        QTest::newRow("default font") << "xNameEdit"
                                      << "IPAPGothic" << 12 << false;
    }
    void fontsAreSubstituted() {
        QFETCH(QString, control);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, italic);
        const auto* widget = mainWindow().findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        // QFontInfo describes the font that is really used, while widget->font() only holds the
        // request. Without the detour a missing font would go unnoticed.
        const QFontInfo info(widget->font());
        // Qt may report a family as "Name [Foundry]". Cutting at " [" leaves "Name", and a family
        // without that suffix comes through whole.
        QCOMPARE(info.family().section(" [", 0, 0), family);  // without the foundry
        QCOMPARE(info.pixelSize(), pixels);
        QCOMPARE(info.italic(), italic);
    }

    // Tab visits the working controls in order and never a hidden one.
    void tabOrder() {
        mainWindow().show();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow()));
        Controls(mainWindow()).dataEdit->setFocus();
        QStringList visited;
        // There are eight stops, so twelve steps go once round and half way again, which also
        // shows that the last control leads back to the first. The name is noted before Tab is
        // pressed, hence dataEdit comes first.
        for (int i = 0; i < 12; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus != nullptr);
            QVERIFY2(focus->isVisible(), qPrintable(focus->objectName()));
            visited << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        // The precision buttons take one stop together, at the chosen one. The data box hands Tab
        // on instead of typing it; otherwise dataEdit would be listed again and again.
        QCOMPARE(visited, QStringList({"dataEdit", "deviationButton", "precision2Button", "resultList",
                                       "pairsButton", "xNameEdit", "yNameEdit", "clearButton", "dataEdit",
                                       "deviationButton", "precision2Button", "resultList"}));
        // Arrow keys move the choice; Tab then enters at the new one.
        Controls(mainWindow()).precision2Button->setFocus();
        QTest::keyClick(Controls(mainWindow()).precision2Button, Qt::Key_Down);
        QCOMPARE(mainWindow().PrecisionIndex(), 3);
        Controls(mainWindow()).deviationButton->setFocus();
        QTest::keyClick(Controls(mainWindow()).deviationButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Controls(mainWindow()).precision3Button);
    }

    // The About window is modal to the main window only: clicks on the main
    // window do not reach it, which is not greyed out; the chart window stays usable.
    void aboutIsModalToTheMainWindow() {
        mainWindow().show();
        Controls(mainWindow()).dataEdit->setPlainText(kPairData);
        mainWindow().ShowScatterChart();
        ChartWindow& chart = program_->Chart();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        const auto clickClear = [this] {
            QPushButton* clear = Controls(mainWindow()).clearButton;
            // The click goes to the window handle, so that it passes through Qt's check for modal
            // windows. Sent straight to the button it would arrive even while the About window
            // blocks the main window.
            QTest::mouseClick(mainWindow().windowHandle(), Qt::LeftButton, {},
                              clear->mapTo(&mainWindow(), clear->rect().center()));
        };

        // trigger() returns while the About window is still open, which the checks below depend
        // on. An action that ran the window in an event loop of its own would hold the test here.
        Controls(mainWindow()).aboutAction->trigger();
        AboutWindow& about = program_->About();
        QVERIFY(about.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), &about);
        QCOMPARE(about.pos(), ScreenCentreFor(about));
        QVERIFY(mainWindow().isEnabled());
        clickClear();
        // Clearing asks for confirmation, so no recorded dialog means that the click was stopped.
        // The same click after closing must record exactly one, which proves that it does hit the
        // button.
        QVERIFY(dialogs_->shown().empty());
        const QRect plot = chart.Chart().chart()->plotArea().toRect();
        // The drag starts 20 pixels inside the plot area and ends 60 further right and down, so it
        // spans a real rectangle to zoom into.
        const QPoint from = chart.Chart().mapTo(&chart, plot.topLeft() + QPoint(20, 20));
        QTest::mousePress(chart.windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(chart.windowHandle(), from + QPoint(30, 30));
        QTest::mouseRelease(chart.windowHandle(), Qt::LeftButton, {}, from + QPoint(60, 60));
        QVERIFY(chart.Chart().IsZoomed());

        // Moved off centre first, so that the position check after opening it again cannot pass
        // merely because the window stayed where it was.
        about.move(10, 10);
        QVERIFY(about.close());
        QVERIFY(!about.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        clickClear();
        QCOMPARE(dialogs_->TextsOf(ScriptedDialogs::Kind::Confirmation).size(), 1);

        // Opened again: centred again, wherever it was left; Escape closes it.
        Controls(mainWindow()).aboutAction->trigger();
        QCOMPARE(about.pos(), ScreenCentreFor(about));
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }

    // Every menu and item of the menu bars and of the context menus has an
    // access key.
    void everyMenuHasAccessKeys() {
        CheckMenuBar(*Controls(mainWindow()).menuBar);
        CheckMenuBar(*program_->Sheet().menuBar());
        // For these two widgets the context menu entries are the widget's own actions, so they can
        // be checked without opening a menu.
        CheckAccessKeys(TextsOf(Controls(mainWindow()).resultList->actions()));
        CheckAccessKeys(TextsOf(program_->Chart().Chart().actions()));
    }

    // From the input box: Alt+F and F10 open ファイル without typing into
    // the data, Ctrl+Q quits.
    void keysReachTheMenus() {
        mainWindow().show();
        mainWindow().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&mainWindow()));
        InputBox& box = *Controls(mainWindow()).dataEdit;
        box.setFocus();
        const QMenu* fileMenu = Controls(mainWindow()).fileMenu;
        for (const auto& [key, modifier] :
             {std::pair{Qt::Key_F, Qt::AltModifier}, {Qt::Key_F10, Qt::NoModifier}}) {
            QTest::keyClick(&box, key, modifier);
            QTRY_COMPARE(QApplication::activePopupWidget(), fileMenu);
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            // One Escape may leave a popup open, and then a second is sent. Each round has to end
            // with no popup, or the wait in the next round could succeed on the menu left over
            // from this one.
            if (QApplication::activePopupWidget() == nullptr) continue;
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        }
        // The box was empty at the start, so any character that Alt+F had typed would show here.
        QCOMPARE(box.toPlainText(), QString());
        QTest::keyClick(&box, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!mainWindow().isVisible());
    }

    // Qt's own texts are Japanese whatever the locale (these tests run in C):
    // the file dialogs and the context menus of the input box and the name fields.
    void qtTextsAreJapanese() {
        QFileDialog dialog(nullptr, QString(), QString(), QString());
        // A native dialog has no Qt child widgets, so the label could not be found and its text
        // would not come from Qt.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(),
                 QString("ファイル名(&N):"));
        // createStandardContextMenu() hands the menu to the caller, so each one is held by a
        // unique_ptr until the test ends.
        const std::unique_ptr<QMenu> inputMenu(Controls(mainWindow()).dataEdit->createStandardContextMenu());
        const std::unique_ptr<QMenu> nameMenu(Controls(mainWindow()).xNameEdit->createStandardContextMenu());
        for (const QMenu* menu : {inputMenu.get(), nameMenu.get()}) {
            const QString items = TextsOf(menu->actions()).join(' ');
            // Only parts of the texts are looked for, since Qt can append the shortcut to an item.
            QVERIFY2(items.contains("貼り付け(&P)") && items.contains("すべてを選択"), qPrintable(items));
        }
    }

    // A help event where a control with a hint is drawn shows that hint,
    // also for controls that lie inside a frame.
    void everyHintShows() {
        mainWindow().show();
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow()));
        int hints = 0;
        for (QWidget* control : mainWindow().findChildren<QWidget*>()) {
            if (control->toolTip().isEmpty() || !control->isVisible()) continue;
            ++hints;
            const QPoint centre = control->mapTo(&mainWindow(), control->rect().center());
            // The widget at that point can be a child of the control, such as the viewport of a
            // list. Qt passes an unaccepted help event up to the parents, so the hint must still
            // appear.
            QWidget* under = mainWindow().childAt(centre);
            QVERIFY2(under != nullptr, qPrintable(control->objectName()));
            QHelpEvent help(QEvent::ToolTip, under->mapFrom(&mainWindow(), centre),
                            mainWindow().mapToGlobal(centre));
            QApplication::sendEvent(under, &help);
            QVERIFY2(QToolTip::isVisible(), qPrintable(control->objectName()));
            // Comparing the text ties the tip to this control; visibility alone would also accept
            // the tip of the control before.
            QCOMPARE(QToolTip::text(), control->toolTip());
            QToolTip::hideText();
        }
        // Guards against a loop that finds no hints and so checks nothing. Change the number when
        // a visible control gains or loses its hint.
        QCOMPARE(hints, 7);
    }

    // The result list keeps a little room between its frame and its first line.
    void resultListPadding() {
        mainWindow().show();
        Controls(mainWindow()).dataEdit->setPlainText(kDeviationData);
        Controls(mainWindow()).deviationButton->click();
        const QListView& list = *Controls(mainWindow()).resultList;
        const QRect firstRow = list.visualRect(list.model()->index(0, 0));
        // visualRect() counts from the viewport, which lies inside the frame, so the row is mapped
        // to the list itself. With a frame of 1 the first line must start at 3.
        const int top = list.viewport()->mapTo(&list, firstRow.topLeft()).y();
        QCOMPARE(top, list.frameWidth() + 2);
    }

    // Closing the main window ends the program, also with the chart window open.
    void exitEndsTheProgramWithTheChartWindowOpen() {
        mainWindow().show();
        program_->Chart().show();
        // Runs once exec() is processing events. Triggered before that, the request to quit would
        // be lost, because no loop is running yet.
        QTimer::singleShot(0, &mainWindow(), [this] { Controls(mainWindow()).exitAction->trigger(); });
        bool timedOut = false;
        QTimer::singleShot(5000, qApp, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        // A normal quit returns 0. If the loop is still running after 5000 ms, the second timer
        // leaves it with 1, so a failure shows up here instead of hanging the run.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!timedOut);
        QVERIFY(!mainWindow().isVisible());
        QVERIFY(!program_->Chart().isVisible());
    }
};

// Creates the QApplication before any slot runs, which is why initTestCase() can cast qApp and
// dereference the result.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
