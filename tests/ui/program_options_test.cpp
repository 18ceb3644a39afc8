// `vorlent`'s own options, read before anything needs a display: --help and
// --version answer and exit, an unknown option is bad usage, Qt's options are
// left to Qt and the first other argument is the file to open.

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <string>
#include <vector>

#include "ui/shared/program_arguments.h"

using vorlent::ParseProgramArguments;
using Action = vorlent::ProgramRequest::Action;
using Arguments = std::vector<std::string>;

// Checks the command line in two ways. Run starts the built program as a process of its own with
// the display variables taken away, and the help, version and bad usage tests compare its exit
// code and output streams. parse() calls ParseProgramArguments in the test's own process, with
// table rows for different orders of options and file. The two types are made known to Qt here so
// that this table can hold them as columns.
Q_DECLARE_METATYPE(Arguments)
Q_DECLARE_METATYPE(Action)

namespace {

struct Outcome {
    // -1 when the program crashed, which no test expects, so a crash does not pass for an exit.
    int exitCode;
    QString out, err;
};

// The program as a script or a terminal without a display runs it.
Outcome Run(const QStringList& args) {
    QProcess process;
    // Starts from the full environment, so that everything but the display is found as usual.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VORLENT_PROGRAM), args);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class ProgramOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void helpWithoutADisplay_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h after a file") << QStringList{"data.txt", "-h"};
    }
    void helpWithoutADisplay() {
        QFETCH(QStringList, args);
        const Outcome run = Run(args);
        QCOMPARE(run.exitCode, 0);
        // A complaint about the missing display would show up here.
        QCOMPARE(run.err, QString());
        for (const char* part : {"usage: vorlent [FILE]\n", "vorlent --export-chart IMAGE [--line]",
                                 "--size WxH", "--help | --version", "--precision N", "--x-name TEXT"})
            QVERIFY2(run.out.contains(QString::fromUtf8(part)), part);
    }

    void versionWithoutADisplay() {
        const Outcome run = Run({"--version"});
        QCOMPARE(run.exitCode, 0);
        // Anchored at both ends, so nothing may come before or after the one line.
        QVERIFY2(QRegularExpression("^vorlent \\d+\\.\\d+\\.\\d+\n$").match(run.out).hasMatch(),
                 qPrintable(run.out));
    }

    void badUsageIsOneLineAndStatus64_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown long option")
            << QStringList{"--frobnicate"} << "vorlent: unknown option --frobnicate (see vorlent --help)\n";
        QTest::newRow("unknown short option, after a file")
            << QStringList{"data.txt", "-x"} << "vorlent: unknown option -x (see vorlent --help)\n";
        // Answered in the program's own words and with its own status, like an unknown option.
        QTest::newRow("Qt's option without its value")
            << QStringList{"-platform"} << "vorlent: option -platform needs a value (see vorlent --help)\n";
    }
    void badUsageIsOneLineAndStatus64() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Outcome run = Run(args);
        QCOMPARE(run.exitCode, 64);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, message);
    }

    void parse_data() {
        QTest::addColumn<Arguments>("args");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("file");
        QTest::newRow("nothing") << Arguments{} << Action::kWindow << "";
        // -platform takes xcb as its value, --style carries its value after the equals sign and
        // -reverse takes none, so a.txt is the first argument left over.
        QTest::newRow("Qt's options, then the file")
            << Arguments{"-platform", "xcb", "--style=fusion", "-reverse", "a.txt"} << Action::kWindow
            << "a.txt";
        QTest::newRow("only the first file") << Arguments{"a.txt", "b.txt"} << Action::kWindow << "a.txt";
        QTest::newRow("-- before a file named like an option")
            << Arguments{"--", "-x.txt"} << Action::kWindow << "-x.txt";
        // After -- nothing is an option any more, not even --help.
        QTest::newRow("--help after -- is a file")
            << Arguments{"--", "--help"} << Action::kWindow << "--help";
        QTest::newRow("- is a file") << Arguments{"-"} << Action::kWindow << "-";
        QTest::newRow("--version among others") << Arguments{"a.txt", "--version"} << Action::kVersion << "";
        // As first argument --export-chart wins over the --help after it, and a.png is not taken
        // as the file to open; after another argument it is bad usage, as the next row shows.
        QTest::newRow("--export-chart first")
            << Arguments{"--export-chart", "a.png", "--help"} << Action::kExportChart << "";
        QTest::newRow("--export-chart later")
            << Arguments{"a.txt", "--export-chart"} << Action::kUsageError << "";
        QTest::newRow("a Qt flag takes no value") << Arguments{"-reverse=1"} << Action::kUsageError << "";
    }
    void parse() {
        QFETCH(Arguments, args);
        QFETCH(Action, action);
        QFETCH(QString, file);
        const vorlent::ProgramRequest request = ParseProgramArguments(args);
        QCOMPARE(request.action, action);
        QCOMPARE(QString::fromStdString(request.file), file);
    }
};

QTEST_MAIN(ProgramOptionsTest)
#include "program_options_test.moc"
