// `vorlent --export-chart` run as a script runs it: no display, the data from
// a file or standard input, the exit codes of the command line.

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the built program as a child process and judges it from outside, by its exit code, its
// standard error and the image files it leaves. Each test passes arguments, and optionally bytes
// for standard input, to one helper that prepares the environment and returns this record. Input
// and output files share one temporary folder that lasts as long as the test object, so file names
// must differ between tests wherever a check relies on a file being absent.
struct Outcome {
    int exitCode;
    QString err;
};

}  // namespace

class ExportChartCommandTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Starts the program with the action first and the other arguments after it, feeds it the
    // input, and waits up to a minute for it to end.
    Outcome Run(const QStringList& args, const QByteArray& input = {},
                const QString& action = QStringLiteral("--export-chart")) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No runtime folder either, as under cron or in a container: Qt notes that.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
            env.remove(name);
        // Arguments and messages contain Japanese and standard error is read back as UTF-8, so the
        // child needs a UTF-8 locale.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // Points the configuration folder at the temporary one, keeping the user's own settings
        // out of the run.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(VORLENT_PROGRAM), QStringList{action} + args);
        process.write(input);
        // Closing the channel gives the child its end of input; without it, a run reading standard
        // input would wait for more.
        process.closeWriteChannel();
        process.waitForFinished(60000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }

private slots:
    void writesTheChartWithoutADisplay() {
        QFile data(Path(QStringLiteral("pairs.txt")));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("2,3\n4,5\n6,4\n8,9\n10,8\n");
        // Closed before the run so that the buffered lines are on disk when the child opens the
        // file.
        data.close();

        // A run that succeeds says nothing, not even the platform's notices.
        const auto succeeds = [this](const QStringList& args, const QByteArray& input = {}) {
            const Outcome outcome = Run(args, input);
            // Compared before the exit code, so a failing run shows its message first.
            QCOMPARE(outcome.err, QString());
            QCOMPARE(outcome.exitCode, 0);
        };
        succeeds({Path("a.png"), "--line", "--size", "400x300", data.fileName()});
        // A PNG has twice the pixels of the requested size each way: 400x300 gives 800x600.
        QCOMPARE(QImage(Path("a.png")).size(), QSize(800, 600));

        // From standard input, with a byte-order mark.
        succeeds({Path("b.svg")},
                 "\xEF\xBB\xBF"
                 "1,2\n3,5\n");
        QVERIFY(QFile(Path("b.svg")).size() > 0);
        // Here "-" names standard input explicitly; the SVG run above gets it by leaving the data
        // argument out.
        succeeds({Path("c.pdf"), "-"}, "1,2\n3,5\n");
    }

    // The 箱ひげ図 of a class table, from a file or standard input.
    void writesTheBoxPlotWithoutADisplay() {
        QFile data(Path(QStringLiteral("class.csv")));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("名前,国語,数学\nA,80,72\nB,70,80\nC,90,65\nD,55,88\nE,70,95\nF,62,20\n");
        data.close();
        const QString boxPlot = QStringLiteral("--export-boxplot");

        Outcome outcome = Run(
            {data.fileName(), "--output", Path("box.png"), "--size", "400x300", "--outliers"}, {}, boxPlot);
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(QImage(Path("box.png")).size(), QSize(800, 600));

        outcome = Run({"-", "--output", Path("box.svg"), "--subject", "数学"}, "名前\t数学\nA\t40\nB\t60\n",
                      boxPlot);
        QCOMPARE(outcome.exitCode, 0);
        QFile svg(Path("box.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("数学"));

        // A box per class of a subject, the classes from the column --by names:
        // more boxes than the subject alone has.
        const QByteArray grade = "組\t名前\t国語\t数学\n1組\tA\t40\t50\n2組\tB\t60\t70\n1組\tC\t45\t55\n";
        // Counts the rectangles in an SVG as text; -1, lower than any real count, marks a file
        // that could not be opened.
        const auto rectangles = [this](const QString& name) {
            QFile drawn(Path(name));
            return drawn.open(QIODevice::ReadOnly) ? drawn.readAll().count("<rect") : -1;
        };
        outcome =
            Run({"-", "--output", Path("classes.svg"), "--by", "組", "--subject", "数学"}, grade, boxPlot);
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(Run({"-", "--output", Path("subject.svg"), "--subject", "数学"}, grade, boxPlot).exitCode,
                 0);
        // Only the order of the counts matters, since a drawing may hold rectangles other than
        // boxes. By 組 there are two classes, 1組 with 50 and 55 and 2組 with 70, against one box for
        // the whole subject.
        QVERIFY(rectangles("classes.svg") > rectangles("subject.svg"));
        // An unknown --by column counts as a usage error, 64, whereas an unknown subject below
        // gives 2.
        outcome = Run({data.fileName(), "--output", Path("none.png"), "--by", "音楽"}, {}, boxPlot);
        QCOMPARE(outcome.exitCode, 64);
        QVERIFY2(outcome.err.contains("--by"), qPrintable(outcome.err));

        outcome = Run({data.fileName(), "--output", Path("none.png"), "--subject", "理科"}, {}, boxPlot);
        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.err.contains("科目「理科」がありません"), qPrintable(outcome.err));
        outcome = Run({data.fileName()}, {}, boxPlot);
        QCOMPARE(outcome.exitCode, 64);
        QVERIFY2(outcome.err.contains("--output"), qPrintable(outcome.err));
        // Both refused runs above named this file, so neither may have created it.
        QVERIFY(!QFile::exists(Path("none.png")));
    }

    void failuresGiveTheCommandLinesExitCodes_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The rows tell the codes apart: 2 for data that fails the check, 1 for text that is not a
        // number, 64 for wrong usage or unreadable data, 73 for an output that cannot be created.
        QTest::newRow("check fails") << QStringList{"x.png"} << QByteArray("5\n") << 2 << "確認して下さい";
        // The second line, "5,", has nothing after its comma, which is why the message quotes an
        // empty text.
        QTest::newRow("no number") << QStringList{"x.png"} << QByteArray("1,2\n5,\n") << 1
                                   << "'' は浮動小数点数ではありません.";
        QTest::newRow("bad usage") << QStringList{"x.gif"} << QByteArray("1,2\n3,4\n") << 64 << "usage:";
        QTest::newRow("missing data file")
            << QStringList{"x.png", "/nonexistent/d.txt"} << QByteArray() << 64 << "を読み込めません";
        QTest::newRow("missing folder")
            << QStringList{"/nonexistent/x.png"} << QByteArray("1,2\n3,4\n") << 73
            << "ファイル /nonexistent/x.png を作成できません（フォルダがありません）.";
    }
    void failuresGiveTheCommandLinesExitCodes() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Relative names move into the temporary folder; an absolute one stays as it is, so that
        // its missing folder is what the program meets.
        if (!args[0].startsWith('/')) args[0] = Path(args[0]);
        const Outcome outcome = Run(args, input);
        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QVERIFY(!QFile::exists(Path("x.png")));
    }
};

// The test process needs no window system itself, so it too can run without a display.
QTEST_GUILESS_MAIN(ExportChartCommandTest)
#include "export_chart_command_test.moc"
