// The one settings file: what each window remembers lands in
// ~/.config/vorlent/vorlent.conf, and the chart's line choice of earlier
// versions, kept in ~/.config/Vorlent/vorlent.conf, moves into it once.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include "scripted_dialogs.h"
#include "settings_folder.h"
#include "ui/chart/chart_window.h"
#include "ui/chart/scatter_chart_view.h"
#include "ui/shared/program.h"
#include "ui/shared/window_settings.h"

using namespace vorlent;
using namespace vorlent::testing;

namespace {

// The two paths differ only in the case of the folder's name, so these tests need a file system
// that tells Vorlent and vorlent apart.
QString OldFile() { return SettingsFolder() + "/Vorlent/vorlent.conf"; }
QString OneFile() { return SettingsFolder() + "/vorlent/vorlent.conf"; }

// The folder is made first because QFile creates no folders. A failed QVERIFY marks the test as
// failed but returns from Put alone, so the calling test still runs on.
void Put(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file and an empty one both read as an empty array; where the difference matters, the
// caller checks the path as well.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Paths are relative to the settings folder, so they compare with fixed text. Folders left empty
// do not appear in the list.
QStringList FilesUnderSettingsFolder() {
    QStringList files;
    QDirIterator it(SettingsFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(SettingsFolder()).relativeFilePath(it.next());
    return files;
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so no choice carries over from the one before.
    void init() { ForgetSettings(); }

    void everyChoiceGoesToTheOneFile() {
        RememberDivisor(Divisor::kPopulation);
        RememberFolder(QStringLiteral("/tmp"));
        RememberWindowSize(QSize(600, 500));
        ScriptedDialogs dialogs;
        {
            // The block ends the first program before the second is built, so the line's choice
            // has to come back from what was remembered.
            Program program(dialogs);
            QVERIFY(!program.Chart().Chart().LineShown());
            program.Chart().Chart().findChild<QAction*>(QStringLiteral("lineAction"))->trigger();
        }
        QVERIFY(Program(dialogs).Chart().Chart().LineShown());
        QCOMPARE(FilesUnderSettingsFolder(), QStringList{"vorlent/vorlent.conf"});
        const QByteArray bytes = Read(OneFile());
        // The population divisor is stored as the letter n. The second text also requires the
        // line's key to come directly under its [chart] heading.
        QVERIFY2(bytes.contains("divisor=n\n") && bytes.contains("[chart]\nleastSquaresLine=true\n"),
                 bytes.constData());
    }

    // The chart window shows the choice it is given and announces the
    // user's new one; remembering it is the program's business.
    void chartWindowLeavesTheSettingsAlone() {
        for (const bool given : {false, true}) {
            ChartWindow chart(given);
            QCOMPARE(chart.Chart().LineShown(), given);
            QList<bool> announced;
            connect(&chart, &ChartWindow::LineShownChosen, this, [&](bool shown) { announced << shown; });
            chart.Chart().findChild<QAction*>(QStringLiteral("lineAction"))->trigger();
            // One trigger gives exactly one announcement, of the opposite value: a chart given
            // false announces true.
            QCOMPARE(announced, QList<bool>{!given});
        }
        QCOMPARE(FilesUnderSettingsFolder(), QStringList());
    }

    // old: the old file's text; one: the one file's text before the move.
    void oldChartSettingMovesOnce_data() {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("one");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QByteArray>("oldAfter");  // empty: the file and its folder are gone
        QTest::newRow("line on") << QByteArray("[chart]\nleastSquaresLine=true\n") << QByteArray() << true
                                 << QByteArray();
        // Only the chart's key leaves the old file: [other] stays there, and the divisor already
        // in the one file must survive the move.
        QTest::newRow("line off, beside other keys")
            << QByteArray("[chart]\nleastSquaresLine=false\n\n[other]\nkey=1\n") << QByteArray("divisor=n\n")
            << false << QByteArray("[other]\nkey=1\n");
        // A choice already in the one file is kept, yet the old key is still removed, and with it
        // the file it was alone in.
        QTest::newRow("the one file's choice wins")
            << QByteArray("[chart]\nleastSquaresLine=true\n")
            << QByteArray("[chart]\nleastSquaresLine=false\n") << false << QByteArray();
        QTest::newRow("no old choice")
            << QByteArray("[other]\nkey=1\n") << QByteArray() << false << QByteArray("[other]\nkey=1\n");
    }
    void oldChartSettingMovesOnce() {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, one);
        QFETCH(bool, shown);
        QFETCH(QByteArray, oldAfter);
        Put(OldFile(), old);
        // An empty text means that the one file does not exist before the move, not that it exists
        // without content.
        if (!one.isEmpty()) Put(OneFile(), one);

        MoveOldChartSetting();
        QCOMPARE(RememberedLineShown(), shown);
        QCOMPARE(Read(OldFile()), oldAfter);
        // The old folder may remain exactly when the old file still holds other keys.
        QCOMPARE(QFileInfo::exists(QFileInfo(OldFile()).path()), !oldAfter.isEmpty());
        if (one.contains("divisor")) QCOMPARE(RememberedDivisor(), Divisor::kPopulation);

        // Once moved, the user's later choice is not overwritten.
        RememberLineShown(!shown);
        MoveOldChartSetting();
        QCOMPARE(RememberedLineShown(), !shown);
    }
};

// The tests build widgets, so a QApplication must exist before they run; the macro creates it. The
// .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
