// The main window itself against the built vorlent-cli on the same data: the
// result list against standard output, the information boxes and the error
// report against standard error, for the deviation and pairs commands.

#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include "main_window_controls.h"
#include "main_window_fixture.h"
#include "scripted_dialogs.h"
#include "ui/main/main_window.h"

namespace vorlent::testing {
namespace {

// Feeds one data text to the window and to the command-line program, then compares what each of
// them says. The window side is collected first, from the result lines and the recorded dialogs;
// the same text then goes to the program's standard input with matching options. Both sides are
// brought to newline-ended text, so a difference in wording, order or line count fails the test.
struct CommandLineRun {
    int exitCode;
    QString out, err;
};

CommandLineRun RunCommandLine(const QStringList& arguments, const QString& input) {
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The Japanese names and output need a UTF-8 locale, whatever locale the tests themselves run
    // in.
    environment.insert("LC_ALL", "C.UTF-8");
    cli.setProcessEnvironment(environment);
    cli.start(VORLENT_CLI, arguments);
    cli.write(input.toUtf8());
    // Marks the end of the input. A program that reads standard input to its end would otherwise
    // go on waiting.
    cli.closeWriteChannel();
    cli.waitForFinished();
    return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

// Ends each line with a newline: "a" and "b" give "a\nb\n". An empty list gives empty text, not a
// lone newline, to match a stream with no output.
QString Lines(const QStringList& lines) { return lines.isEmpty() ? QString() : lines.join('\n') + '\n'; }

}  // namespace

class WindowCliParityTest : public ProgramFixture {
    Q_OBJECT

private slots:
    void init() { StartProgram(); }
    void cleanup() { StopProgram(); }

    void sameLinesAndMessages_data() {
        QTest::addColumn<bool>("pairs");
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("precision");
        QTest::newRow("deviation") << false << kDeviationData << 2;
        QTest::newRow("deviation, repeats, precision 4") << false << "1.5\n2\n2\n0.25\n10\n.5" << 4;
        QTest::newRow("deviation check") << false << "5\na\n7" << 2;
        // Unlike the row before, this holds only digits and dots, yet "1.2.3" is no number.
        QTest::newRow("deviation conversion") << false << "1\n1.2.3\n3" << 2;
        QTest::newRow("deviation long rejected text") << false << "1\n" + QString(70, '1') + ".." << 2;
        QTest::newRow("pairs") << true << kPairData << 3;
        QTest::newRow("pairs check") << true << "1,2,3\nx" << 2;
        QTest::newRow("pairs conversion") << true << "1,2\n-,3" << 2;
        // With x always 1 the variation of x is 0, so a least-squares slope would divide by zero.
        QTest::newRow("pairs every x equal") << true << "1,2\n1,3\n1,4" << 2;
    }

    void sameLinesAndMessages() {
        QFETCH(bool, pairs);
        QFETCH(QString, data);
        QFETCH(int, precision);
        MainWindow& window = mainWindow();
        const MainWindowControls controls = Controls(window);
        controls.dataEdit->setPlainText(data);
        controls.xNameEdit->setText("重さ（g）");
        controls.yNameEdit->setText("時間");
        // The button is found by name, so a precision in the data needs a button such as
        // precision4Button.
        QTest::mouseClick(window.findChild<QRadioButton*>(QString("precision%1Button").arg(precision)),
                          Qt::LeftButton);
        (pairs ? controls.pairsButton : controls.deviationButton)->click();

        QStringList shown;
        for (const std::string& line : window.ResultLines()) shown << QString::fromStdString(line);
        QStringList messages = dialogs_->TextsOf(ScriptedDialogs::Kind::Information);
        messages << dialogs_->TextsOf(ScriptedDialogs::Kind::ErrorReport);

        QStringList arguments{pairs ? "pairs" : "deviation", "--precision", QString::number(precision)};
        if (pairs)
            arguments << "--x-name"
                      << "重さ（g）"
                      << "--y-name"
                      << "時間";
        arguments << "-";
        const CommandLineRun run = RunCommandLine(arguments, data);
        QCOMPARE(run.out, Lines(shown));
        QCOMPARE(run.err, Lines(messages));
        // An information box goes with exit code 2, an error report alone with 1, and no message
        // with 0.
        QCOMPARE(run.exitCode, !dialogs_->TextsOf(ScriptedDialogs::Kind::Information).isEmpty() ? 2
                               : !messages.isEmpty()                                            ? 1
                                                                                                : 0);
    }
};

}  // namespace vorlent::testing

QTEST_MAIN(vorlent::testing::WindowCliParityTest)
#include "window_cli_parity_test.moc"
