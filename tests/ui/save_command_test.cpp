// The save command in the main window, on real files in a temporary folder
// that is the current directory while each case runs.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <initializer_list>
#include <memory>
#include <optional>

#include "../worked_example_bytes.h"
#include "main_window_fixture.h"
#include "scripted_dialogs.h"
#include "ui/main/main_window.h"
#include "ui/shared/program.h"
#include "ui/shared/qt_dialogs.h"
#include "window_test_files.h"

using namespace vorlent;
using namespace vorlent::testing;
using Kind = ScriptedDialogs::Kind;

namespace {

const QString kSaveQuestion = "このデータをテキスト形式として保存しますか？";
const QByteArray kOldBytes = "old\r\n";

QByteArray Bytes(const std::string& s) { return QByteArray::fromStdString(s); }

}  // namespace

class SaveCommandTest : public ProgramFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    QString previousCurrent_;

    void Analyse(QPushButton* button, const QString& data) {
        Controls(mainWindow()).dataEdit->setPlainText(data);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Clicks the save button with the answers to the questions, in order, and the text
    // the name dialog returns (nullopt: cancelled).
    void Save(std::initializer_list<bool> answers, std::optional<QString> typed) {
        for (bool yes : answers) dialogs_->QueueConfirm(yes);
        dialogs_->QueueInput(std::move(typed));
        QTest::mouseClick(Controls(mainWindow()).saveButton, Qt::LeftButton);
    }

    // Every entry of the folder, hidden ones included, so that a temporary
    // file left behind shows.
    QStringList Entries() const {
        return QDir(folder_->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        previousCurrent_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder_->path()));
        StartProgram();
        mainWindow().show();
    }
    void cleanup() {
        StopProgram();
        QDir::setCurrent(previousCurrent_);
        folder_.reset();
    }

    // The question, then the name dialog, then the file: the current result
    // list once, in Shift-JIS with CR LF. Nothing else is shown or switched.
    void workedExamples_data() {
        QTest::addColumn<bool>("deviation");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("deviation values") << true << Bytes(kDeviationExampleBytes);
        QTest::newRow("two variables") << false << Bytes(kPairExampleBytes);
    }
    void workedExamples() {
        QFETCH(bool, deviation);
        QFETCH(QByteArray, bytes);
        Analyse(deviation ? Controls(mainWindow()).deviationButton : Controls(mainWindow()).pairsButton,
                deviation ? kDeviationData : kPairData);
        const QStringList lines = ShownLines(mainWindow());

        Save({true}, "data");

        const auto& shown = dialogs_->shown();
        QCOMPARE(shown.size(), size_t(2));
        QCOMPARE(shown[0].kind, Kind::Confirmation);
        QCOMPARE(shown[0].text, kSaveQuestion);
        QCOMPARE(shown[1].kind, Kind::TextInput);
        QCOMPARE(shown[1].caption, QString("テキスト形式で保存"));
        QCOMPARE(shown[1].text, QString("ファイル名を入力 （「.txt」はいりません。）"));
        QCOMPARE(shown[1].defaultText, QString("data"));
        QCOMPARE(shown[1].maxLength, 255);
        QCOMPARE(Entries(), QStringList{"data.txt"});
        QCOMPARE(Slurp("data.txt"), bytes);
        QCOMPARE(ShownLines(mainWindow()), lines);
        QCOMPARE(StatesOf(mainWindow()), kAllOn);
    }

    // ".txt" goes after exactly what was typed; the name is a path from the
    // current directory unless absolute; "*" and "?" are plain characters,
    // so "d*" does not find dummy.txt and asks nothing.
    void fileName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::newRow("default") << "data"
                                 << "data.txt";
        QTest::newRow("suffix typed") << "data.txt"
                                      << "data.txt.txt";
        QTest::newRow("empty") << ""
                               << ".txt";
        QTest::newRow("blanks kept") << " a b "
                                     << " a b .txt";
        QTest::newRow("Japanese") << "結果"
                                  << "結果.txt";
        QTest::newRow("wildcards") << "d*"
                                   << "d*.txt";
        QTest::newRow("relative folder") << "sub/r"
                                         << "sub/r.txt";
        QTest::newRow("absolute") << "{folder}/sub/a"
                                  << "sub/a.txt";
    }
    void fileName() {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        Put("dummy.txt", kOldBytes);
        QVERIFY(QDir().mkdir("sub"));
        Analyse(Controls(mainWindow()).deviationButton, kDeviationData);

        Save({true}, typed.replace("{folder}", folder_->path()));

        QCOMPARE(dialogs_->shown().size(), size_t(2));
        QCOMPARE(Slurp(file), Bytes(kDeviationExampleBytes));
        QCOMPARE(Slurp("dummy.txt"), kOldBytes);
    }

    void overwriteQuestion_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes replaces") << true;
        QTest::newRow("No keeps") << false;
    }
    void overwriteQuestion() {
        QFETCH(bool, yes);
        Put("data.txt", kOldBytes);
        Analyse(Controls(mainWindow()).deviationButton, kDeviationData);

        Save({true, yes}, "data");

        QCOMPARE(dialogs_->TextsOf(Kind::Confirmation),
                 QStringList({kSaveQuestion, "data.txtはすでに存在します。上書きしますか？"}));
        QCOMPARE(Slurp("data.txt"), yes ? Bytes(kDeviationExampleBytes) : kOldBytes);
        QCOMPARE(Entries(), QStringList{"data.txt"});
    }

    // The error report names the file as built; an existing file keeps its
    // bytes, no temporary file stays, and the controls stay as they were.
    void failedSaveChangesNothing_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asksToOverwrite");
        QTest::addColumn<QString>("report");
        QTest::newRow("folder named data.txt") << "folder"
                                               << "data" << false << "ファイル data.txt を作成できません.";
        QTest::newRow("missing folder")
            << ""
            << "missing/data" << false << "ファイル missing/data.txt を作成できません.";
        QTest::newRow("read-only file") << "read-only"
                                        << "data" << true << "ファイル data.txt を作成できません.";
        QTest::newRow("failed write") << "failed write"
                                      << "data" << true << "ストリームへの書き込みエラー.";
    }
    void failedSaveChangesNothing() {
        QFETCH(QString, setup);
        QFETCH(QString, typed);
        QFETCH(bool, asksToOverwrite);
        QFETCH(QString, report);
        if (setup == "folder") QVERIFY(QDir().mkdir("data.txt"));
        if (setup == "read-only" || setup == "failed write") Put("data.txt", kOldBytes);
        if (setup == "read-only")
            QVERIFY(
                QFile::setPermissions("data.txt", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (setup == "failed write")
            mainWindow().SetSaveWriter([](int, std::string_view bytes) { return bytes.size() / 2; });
        Analyse(Controls(mainWindow()).deviationButton, kDeviationData);
        const QStringList before = Entries();

        Save({true, true}, typed);

        QCOMPARE(dialogs_->TextsOf(Kind::Confirmation).size(), asksToOverwrite ? 2 : 1);
        QCOMPARE(dialogs_->TextsOf(Kind::ErrorReport), QStringList{report});
        QCOMPARE(Entries(), before);
        if (setup != "folder" && QFile::exists("data.txt")) QCOMPARE(Slurp("data.txt"), kOldBytes);
        QCOMPARE(StatesOf(mainWindow()), kAllOn);
    }

    // Nothing builds up between saves: every file holds the result list as it
    // is at that moment, once; after Clear that is an empty file.
    void eachSaveWritesTheCurrentListOnce() {
        Analyse(Controls(mainWindow()).deviationButton, kDeviationData);
        Save({true}, "first");
        Save({true, false}, "first");
        Save({true}, "second");
        QCOMPARE(Slurp("first.txt"), Bytes(kDeviationExampleBytes));
        QCOMPARE(Slurp("second.txt"), Bytes(kDeviationExampleBytes));

        Analyse(Controls(mainWindow()).pairsButton, kPairData);
        Save({true}, "pairs");
        QCOMPARE(Slurp("pairs.txt"), Bytes(kPairExampleBytes));

        dialogs_->QueueConfirm(true);
        QTest::mouseClick(Controls(mainWindow()).clearButton, Qt::LeftButton);
        Save({true}, "cleared");
        QCOMPARE(Slurp("cleared.txt"), QByteArray(""));
        QVERIFY(dialogs_->TextsOf(Kind::ErrorReport).isEmpty());
    }

    // Names that Shift-JIS cannot hold: the user is told which before the
    // file is written; Yes saves UTF-8, No the Shift-JIS file with "?".
    void charactersOutsideShiftJisAreNamed() {
        Controls(mainWindow()).xNameEdit->setText("😀𠮷");
        Controls(mainWindow()).yNameEdit->setText("ü");
        Analyse(Controls(mainWindow()).pairsButton, kPairData);
        const QString question =
            "次の文字は Shift-JIS で保存できません：😀 𠮷 ü\nUTF-8 "
            "で保存しますか？（「いいえ」では「?」に置き換えて保存します。）";
        Save({true, true}, "utf8");
        QCOMPARE(dialogs_->TextsOf(Kind::Confirmation).last(), question);
        QVERIFY(Slurp("utf8.txt").contains("😀𠮷"));
        Save({true, false}, "sjis");
        QVERIFY(Slurp("sjis.txt").contains("??"));
        QVERIFY(!Slurp("sjis.txt").contains("\xF0"));
        QCOMPARE(dialogs_->TextsOf(Kind::Confirmation).size(), 4);
    }

    // No to the first question, or a cancelled name dialog, ends the command:
    // no further box, and an existing data.txt is not touched.
    void endsWithoutWriting_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("boxes");
        QTest::newRow("No to the question") << false << 1;
        QTest::newRow("name dialog cancelled") << true << 2;
    }
    void endsWithoutWriting() {
        QFETCH(bool, yes);
        QFETCH(int, boxes);
        Put("data.txt", kOldBytes);
        Analyse(Controls(mainWindow()).deviationButton, kDeviationData);

        Save({yes, true}, std::nullopt);

        QCOMPARE(int(dialogs_->shown().size()), boxes);
        QCOMPARE(Entries(), QStringList{"data.txt"});
        QCOMPARE(Slurp("data.txt"), kOldBytes);
    }

    // With the real boxes: Enter at the question and in the name dialog saves
    // data.txt; Escape in the name dialog then ends without the overwrite box.
    void throughTheRealBoxes() {
        QtDialogs real;
        Program program(real);
        MainWindow& window = program.Main();
        window.show();
        Controls(window).dataEdit->setPlainText(kDeviationData);
        QTest::mouseClick(Controls(window).deviationButton, Qt::LeftButton);

        // A box after a cancelled name dialog is a fault; it is closed after a
        // second so that the test ends instead of waiting for it.
        bool boxAfterCancel = false;
        auto answerNameDialog = [&](Qt::Key key) {
            return [&, key](QWidget* question) {
                QTest::keyClick(question, Qt::Key_Return);
                WhenModalOpens([&, key](QWidget* nameDialog) {
                    QCOMPARE(nameDialog->windowTitle(), QString("テキスト形式で保存"));
                    QTest::keyClick(nameDialog->findChild<QLineEdit*>(), key);
                    if (key != Qt::Key_Escape) return;
                    QTimer::singleShot(1000, &window, [&] {
                        if (QWidget* box = QApplication::activeModalWidget()) {
                            boxAfterCancel = true;
                            box->close();
                        }
                    });
                });
            };
        };
        WhenModalOpens(answerNameDialog(Qt::Key_Return));
        QTest::mouseClick(Controls(window).saveButton, Qt::LeftButton);
        QCOMPARE(Slurp("data.txt"), Bytes(kDeviationExampleBytes));

        Put("data.txt", kOldBytes);
        WhenModalOpens(answerNameDialog(Qt::Key_Escape));
        QTest::mouseClick(Controls(window).saveButton, Qt::LeftButton);
        QCOMPARE(Slurp("data.txt"), kOldBytes);
        QVERIFY(!boxAfterCancel);
    }
};

QTEST_MAIN(SaveCommandTest)
#include "save_command_test.moc"
