// The deviation and two-variable commands in the main window: what they show,
// what they report, and how they switch the deviation, save and chart buttons
// and the precision group.

#include <QApplication>
#include <QTest>
#include <clocale>
#include <memory>
#include <new>
#include <stdexcept>

#include "analysis/pair_check.h"
#include "analysis/single_value_check.h"
#include "app/messages/message_catalog.h"
#include "main_window_fixture.h"
#include "scripted_dialogs.h"
#include "ui/main/input_box.h"
#include "ui/main/main_window.h"
#include "ui/shared/chart_number_locale.h"
#include "ui/shared/command.h"
#include "ui/shared/program.h"

using namespace vorlent;
using namespace vorlent::testing;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kHyphens24(24, '-');

// The figures hang together: for five pairs the variances are 40 / 4 = 10 and 26.8 / 4 = 6.7, the
// covariance is 28 / 5 = 5.6, the slope is 28 / 40 = 0.7 and the intercept is 5.8 - 0.7 × 6 = 1.6.
// The correlation is 28 / √(40 × 26.8), about 0.855. Only the names vary, so callers must use
// kPairData at the start-up precision.
QStringList PairExampleLines(const QString& name1, const QString& name2) {
    return {"x：" + name1,
            "　総計値：30",
            "　平均値：6",
            "　　変動：40",
            "　　分散：10",
            "標準偏差：3.16",
            kHyphens24,
            "y：" + name2,
            "　総計値：29",
            "　平均値：5.8",
            "　　変動：26.8",
            "　　分散：6.7",
            "標準偏差：2.59",
            kHyphens24,
            "　標本数：5",
            "　共変動：28",
            "　共分散：5.6",
            "相関係数：0.855",
            "",
            "　★最小二乗法★　",
            " y= 0.7x + 1.6"};
}

}  // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so a row that
// needs an earlier completed run has to make it itself.
class AnalysisCommandsTest : public ProgramFixture {
    Q_OBJECT

    void Run(QPushButton* button, const QString& data) {
        // Replaces the whole input and then clicks, so the command runs through its button as it
        // does for a user. A disabled button would ignore the click.
        Controls(mainWindow()).dataEdit->setPlainText(data);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void init() {
        StartProgram();
        mainWindow().show();
    }
    void cleanup() { StopProgram(); }

    void startUpState() {
        QCOMPARE(StatesOf(mainWindow()), kStartUpStates);
        QCOMPARE(ResultStates(mainWindow()), (QList<bool>{false, false, false}));
        QCOMPARE(mainWindow().PrecisionIndex(), 2);
        QVERIFY(Controls(mainWindow()).precision2Button->isChecked());
        QVERIFY(Controls(mainWindow()).dataEdit->toPlainText().isEmpty());
        QVERIFY(ShownLines(mainWindow()).isEmpty());
    }

    // The five values sum to 300, so the mean is 60 and the squared deviations are 625 + 144 + 0 +
    // 225 + 484 = 1478. Dividing by 4 gives 369.5, whose root is 19.22. The figure beside 85 is 50
    // + 10 × 25 / 19.22 = 63.01.
    void deviationWorkedExample() {
        Run(Controls(mainWindow()).deviationButton, kDeviationData);
        QCOMPARE(ShownLines(mainWindow()),
                 QStringList({"85（63.01）", "72（56.24）", "60（50）", "45（42.2）", "38（38.56）",
                              QString(18, '-'), "　　総計：300", "　標本数：5", "　　平均：60",
                              "　　変動：1478", "　　分散：369.5", "標準偏差：19.22"}));
        // AccessorLines reads the result a second way, and both readings must agree.
        QCOMPARE(AccessorLines(mainWindow()), ShownLines(mainWindow()));
        QCOMPARE(StatesOf(mainWindow()), kAllOn);
        QVERIFY(dialogs_->shown().empty());

        // Another precision rebuilds the whole list.
        QTest::mouseClick(Controls(mainWindow()).precision0Button, Qt::LeftButton);
        QCOMPARE(mainWindow().PrecisionIndex(), 0);
        QTest::mouseClick(Controls(mainWindow()).deviationButton, Qt::LeftButton);
        // The list is compared only after the command has run again. With no decimals 38.56
        // becomes 39 and 369.5 becomes 370.
        QCOMPARE(ShownLines(mainWindow()),
                 QStringList({"85（63）", "72（56）", "60（50）", "45（42）", "38（39）", QString(18, '-'),
                              "　　総計：300", "　標本数：5", "　　平均：60", "　　変動：1478",
                              "　　分散：370", "標準偏差：19"}));
    }

    // Figures are written with the decimal separator of the user's locale as
    // the C library reads it, as vorlent-cli writes them (this case also runs
    // under a German locale, see CMakeLists.txt).
    void figuresUseTheLocaleSeparator() {
        const QString separator = qEnvironmentVariable("VORLENT_TEST_SEPARATOR", ".");
        const QByteArray locale = qgetenv("LC_ALL");
        // The locale object only probes whether the locale is installed, so it is freed at once.
        // Without the probe, a missing locale would show up as a wrong separator instead of a
        // skipped test.
        if (locale_t installed = newlocale(LC_NUMERIC_MASK, locale.constData(), locale_t{})) {
            freelocale(installed);
        } else {
            QSKIP(
                qPrintable("the locale " + locale + " is not installed (scripts/install-deps.sh makes it)"));
        }
        Run(Controls(mainWindow()).deviationButton, kDeviationData);
        // Index 10 is the variance: five values, the hyphens, then total, count, mean and
        // variation come before it.
        QCOMPARE(ShownLines(mainWindow()).at(10), "　　分散：369" + separator + "5");
        // The charts' axis numbers too.
        QCOMPARE(ChartNumberLocale().toString(2.5), "2" + separator + "5");
        // No grouping separator may appear, which matters where a locale would write 12.345.
        QCOMPARE(ChartNumberLocale().toString(12345), "12345");
    }

    // A failed check shows its message(s) once and changes nothing, whether or
    // not an earlier run had switched the controls on.
    void failedCheckChangesNothing_data() {
        QTest::addColumn<bool>("deviation");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("afterCompletedRun");
        QTest::addColumn<QStringList>("messages");
        const QString single = QString::fromUtf8(kSingleValueCheckMessage);
        const QString comma = QString::fromUtf8(kCommaFaultMessage);
        const QString content = QString::fromUtf8(kContentFaultMessage);
        // One value is too few for a deviation, and pairs are not single values, yet both rows
        // expect the same message.
        QTest::newRow("deviation, one value") << true << "45" << false << QStringList{single};
        QTest::newRow("deviation, pairs, after a run") << true << kPairData << true << QStringList{single};
        // An empty box fails both pair checks, so two messages are expected, the comma one first.
        QTest::newRow("pairs, empty box") << false << "" << false << QStringList{comma, content};
        QTest::newRow("pairs, empty box, after a run") << false << "" << true << QStringList{comma, content};
        QTest::newRow("pairs, no comma, after a run") << false << "1\n2" << true << QStringList{content};
    }
    void failedCheckChangesNothing() {
        QFETCH(bool, deviation);
        QFETCH(QString, data);
        QFETCH(bool, afterCompletedRun);
        QFETCH(QStringList, messages);
        // This run must finish without showing a box, because the dialog count below covers the
        // whole row.
        if (afterCompletedRun) Run(Controls(mainWindow()).deviationButton, kDeviationData);
        const QStringList linesBefore = ShownLines(mainWindow());
        const SwitchedStates statesBefore = StatesOf(mainWindow());

        Run(deviation ? Controls(mainWindow()).deviationButton : Controls(mainWindow()).pairsButton, data);

        QCOMPARE(dialogs_->TextsOf(Kind::Information), messages);
        // Counting the boxes of every kind rules out an error report beside the expected messages.
        QCOMPARE(dialogs_->shown().size(), std::size_t(messages.size()));
        QCOMPARE(ShownLines(mainWindow()), linesBefore);
        QCOMPARE(StatesOf(mainWindow()), statesBefore);
    }

    // After the messages, the first line the check objects to is selected
    // and scrolled into view; with none (too few lines) nothing is selected.
    void failedCheckSelectsTheFaultyLine_data() {
        QTest::addColumn<bool>("deviation");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("selected");
        const QString manyValues = QString("50\n").repeated(300);
        const QString manyPairs = QString("5,6\n").repeated(300);
        // Both 6O, written with a letter O, and 7x are faulty; the first one must be selected.
        QTest::newRow("deviation, far down") << true << manyValues + "6O\n7x" << 300 << "6O";
        // Selecting an empty line yields no text, so here only the caret position tells it from
        // having no selection.
        QTest::newRow("deviation, empty line") << true << "45\n\n60" << 1 << "";
        QTest::newRow("deviation, one value") << true << "45" << -1 << "";
        QTest::newRow("pairs, far down") << false << manyPairs + "1\t2\n3,4,5" << 300 << "1\t2";
        QTest::newRow("pairs, second comma") << false << "1,2\n3,4,5\n6;7" << 1 << "3,4,5";
        QTest::newRow("pairs, one pair") << false << "1,2" << -1 << "";
    }
    void failedCheckSelectsTheFaultyLine() {
        QFETCH(bool, deviation);
        QFETCH(QString, data);
        QFETCH(int, line);
        QFETCH(QString, selected);
        InputBox& box = *Controls(mainWindow()).dataEdit;
        Run(deviation ? Controls(mainWindow()).deviationButton : Controls(mainWindow()).pairsButton, data);

        QVERIFY(!dialogs_->TextsOf(Kind::Information).isEmpty());
        QCOMPARE(box.selectedText(), selected);
        // A line of -1 means the check blames no particular line, so there is no caret position to
        // compare.
        if (line < 0) return;
        int caretLine = -1, index = -1;
        box.getCursorPosition(&caretLine, &index);
        QCOMPARE(caretLine, line);
        // The visible lines run from first up to, but not including, first plus the number of
        // lines on screen.
        const int first = box.firstVisibleLine();
        QVERIFY2(first <= line && line < first + box.SendScintilla(QsciScintilla::SCI_LINESONSCREEN),
                 qPrintable(QString("first visible line %1").arg(first)));
        QCOMPARE(mainWindow().focusWidget(), &box);
    }

    // An error after the check is reported with its message; the lines
    // written before it stay; the deviation button and the precision group come
    // back on so that the data can be corrected, save stays off, chart keeps its state.
    void errorAfterCheck_data() {
        QTest::addColumn<bool>("deviation");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("afterCompletedRun");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("linesLeft");
        const QString invalid = "不正な浮動小数点数演算命令.";
        // 1.2.3 gets past the check and fails only when it is converted to a number, before any
        // line is written.
        QTest::newRow("deviation, no number")
            << true << "1\n1.2.3\n3" << false << "'1.2.3' は浮動小数点数ではありません." << 0;
        // The five lines left are the two values, the hyphens, the total and the count.
        QTest::newRow("deviation, variance too large to round, after a run")
            << true << "1000000000\n2000000000" << true << invalid << 5;
        // Equal x values make both the variation of x and the co-variation zero, so the slope
        // would be 0 / 0. No line is left, not even the totals.
        QTest::newRow("pairs, all x equal") << false << "3,1\n3,2\n3,4" << false << invalid << 0;
        QTest::newRow("pairs, lone minus sign, after a run")
            << false << "1,2\n-,3" << true << "'-' は浮動小数点数ではありません." << 0;
    }
    void errorAfterCheck() {
        QFETCH(bool, deviation);
        QFETCH(QString, data);
        QFETCH(bool, afterCompletedRun);
        QFETCH(QString, report);
        QFETCH(int, linesLeft);
        // A completed run switches the chart button on, which lets the row check that the later
        // error leaves it on.
        if (afterCompletedRun) Run(Controls(mainWindow()).pairsButton, kPairData);
        QPushButton* command =
            deviation ? Controls(mainWindow()).deviationButton : Controls(mainWindow()).pairsButton;

        Run(command, data);

        QCOMPARE(dialogs_->TextsOf(Kind::ErrorReport), QStringList{report});
        QCOMPARE(dialogs_->shown().size(), std::size_t(1));
        QCOMPARE(ShownLines(mainWindow()).size(), linesLeft);
        // The order is deviation, save, chart, precision group. Only the chart state depends on
        // whether a run completed before.
        QCOMPARE(StatesOf(mainWindow()), (SwitchedStates{true, false, afterCompletedRun, true}));
        QCOMPARE(ResultStates(mainWindow()), (QList<bool>{false, false, false}));

        // Corrected data: the same command completes and switches all four on.
        Run(command, deviation ? kDeviationData : kPairData);
        QCOMPARE(StatesOf(mainWindow()), kAllOn);
        QCOMPARE(ResultStates(mainWindow()), (QList<bool>{true, true, true}));
        // Still one box, the earlier report: the corrected run must add none.
        QCOMPARE(dialogs_->shown().size(), std::size_t(1));
    }

    // A computation that ends with an exception the analyses do not raise on
    // purpose is reported, keeps the lines written before it and leaves the
    // controls as after an error of the analysis.
    void ordinaryExceptionLeavesTheControlsUsable_data() {
        QTest::addColumn<bool>("outOfMemory");
        QTest::addColumn<QString>("report");
        // The report is the exception's what() text with a full stop added.
        QTest::newRow("out of range") << false << "index 7 out of range.";
        QTest::newRow("out of memory") << true << "std::bad_alloc.";
    }
    void ordinaryExceptionLeavesTheControlsUsable() {
        QFETCH(bool, outOfMemory);
        QFETCH(QString, report);
        Run(Controls(mainWindow()).pairsButton, kPairData);

        RunCommand(*dialogs_, [&] {
            // The test passes its own computation in place of a button's, so that it can write one
            // line and then throw.
            mainWindow().RunAnalysis([&](std::vector<std::string>& lines) {
                lines.push_back("written before");
                if (outOfMemory) throw std::bad_alloc();
                throw std::out_of_range("index 7 out of range");
            });
        });

        QCOMPARE(dialogs_->TextsOf(Kind::ErrorReport), QStringList{report});
        QCOMPARE(ShownLines(mainWindow()), QStringList{"written before"});
        // Chart is on because the pair run above completed; save is off although a line was
        // written.
        QCOMPARE(StatesOf(mainWindow()), (SwitchedStates{true, false, true, true}));
        Run(Controls(mainWindow()).deviationButton, kDeviationData);
        QCOMPARE(StatesOf(mainWindow()), kAllOn);
    }

    // The mean is 1500000000 and the standard deviation about 707106781, so the two values lie 10
    // × 0.7071 = 7.07 either side of 50. The error comes before the mean is written.
    void deviationSummaryKeepsLinesWrittenBeforeTheError() {
        Run(Controls(mainWindow()).deviationButton, "1000000000\n2000000000");
        QCOMPARE(ShownLines(mainWindow()),
                 QStringList({"2000000000（57.07）", "1000000000（42.93）", QString(18, '-'),
                              "　　総計：3000000000", "　標本数：2"}));
    }

    void pairWorkedExampleAfterWritingExample() {
        mainWindow().FillWritingExample();
        // Only the data is replaced; the names that the writing example filled in stay and must
        // head the results.
        Controls(mainWindow()).dataEdit->setPlainText(kPairData);
        QTest::mouseClick(Controls(mainWindow()).pairsButton, Qt::LeftButton);
        QCOMPARE(ShownLines(mainWindow()), PairExampleLines("携帯電話の重さ（g）", "待受時間（分）"));

        // With both name boxes empty the command falls back to its default names.
        Controls(mainWindow()).xNameEdit->clear();
        Controls(mainWindow()).yNameEdit->clear();
        QTest::mouseClick(Controls(mainWindow()).pairsButton, Qt::LeftButton);
        QCOMPARE(ShownLines(mainWindow()), PairExampleLines("データⅠ", "データⅡ"));
        QCOMPARE(StatesOf(mainWindow()), kAllOn);
        // Only error reports are checked, since the writing example has already shown boxes of its
        // own.
        QCOMPARE(dialogs_->TextsOf(Kind::ErrorReport), QStringList());
    }

    void writingExampleDataIsAcceptedByTheTwoVariableCommand() {
        mainWindow().FillWritingExample();
        QTest::mouseClick(Controls(mainWindow()).pairsButton, Qt::LeftButton);
        const QStringList lines = ShownLines(mainWindow());
        // A full two-variable result has 21 lines, blank line included, and index 14 is the first
        // line after the second row of hyphens.
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines[0], QString("x：携帯電話の重さ（g）"));
        QCOMPARE(lines[14], QString("　標本数：5"));
        QCOMPARE(StatesOf(mainWindow()), kAllOn);
        QCOMPARE(dialogs_->shown().size(), std::size_t(2));  // the writing example's own two boxes
    }

    // Two-variable results after a deviation run replace the list entirely.
    void twoVariableRunReplacesDeviationLines() {
        // The deviation run leaves 12 lines; any that survived the second run would break the
        // exact comparison.
        Run(Controls(mainWindow()).deviationButton, kDeviationData);
        Run(Controls(mainWindow()).pairsButton, kPairData);
        QCOMPARE(ShownLines(mainWindow()), PairExampleLines("データⅠ", "データⅡ"));
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file, not in a header.
QTEST_MAIN(AnalysisCommandsTest)
#include "analysis_commands_test.moc"
