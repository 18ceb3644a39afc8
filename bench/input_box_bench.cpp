// Filling the main window's input box with 10^5 and 10^6 lines of pairs
// ("73.5,48.25", as a two-column copy gives them, tab-separated with CR LF):
// a paste from the clipboard, opening a UTF-8 and a Shift-JIS file, and the
// snapshot the commands take. For comparison, the same paste into Qt's own
// QPlainTextEdit, which the box used to be. Each step is timed until the box
// has been laid out and painted.
//   bench_input_box [count ...]      (default: 100000 1000000)

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <vector>

#include "main_window_controls.h"
#include "ui/main/input_box.h"
#include "ui/main/main_window.h"
#include "window_bench.h"

namespace {

using vorlent::bench::kRepeats;
using vorlent::bench::Median;
using vorlent::bench::Seconds;
using vorlent::testing::Controls;

QString SpreadsheetPairs(int count) {
    std::mt19937 random(20240602);
    std::uniform_int_distribution<int> hundredths(0, 10000);
    QString text;
    text.reserve(count * 14);
    for (int i = 0; i < count; ++i) {
        const int x = hundredths(random), y = hundredths(random);
        text += QString::asprintf("%d.%d\t%d.%02d\r\n", x / 100, (x % 100) / 10, y / 100, y % 100);
    }
    return text;
}

template <class Box>
void Settle(Box& box) {
    QApplication::processEvents();
    box.viewport()->repaint();
}

double MedianOf(const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        times.push_back(Seconds(work));
    }
    return Median(times);
}

void Measure(vorlent::Program& program, int count) {
    vorlent::MainWindow& window = program.Main();
    vorlent::InputBox& box = *Controls(window).dataEdit;
    const QString pairs = SpreadsheetPairs(count);
    QApplication::clipboard()->setText(pairs);
    box.setFocus();

    const double paste = MedianOf([&] { box.setPlainText({}); },
                                  [&] {
                                      box.paste();
                                      Settle(box);
                                  });

    QTemporaryDir folder;
    const QString utf8Path = folder.filePath("utf8.txt"), sjisPath = folder.filePath("sjis.txt");
    // The Shift-JIS file starts with a header, "身長<TAB>体重"; the numbers are ASCII in both.
    const std::pair<QString, QByteArray> files[] = {
        {utf8Path, pairs.toUtf8()},
        {sjisPath, QByteArray("\x90\x67\x92\xB7\t\x91\xCC\x8F\x64\r\n") + pairs.toLatin1()}};
    for (const auto& [path, bytes] : files) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    const double openUtf8 = MedianOf([&] { box.setPlainText({}); },
                                     [&] {
                                         window.OpenFile(utf8Path);
                                         Settle(box);
                                     });
    const double openShiftJis = MedianOf([&] { box.setPlainText({}); },
                                         [&] {
                                             window.OpenFile(sjisPath);
                                             Settle(box);
                                         });
    // Under an X server, a paste of what another program copied: the text
    // crosses the server in pieces (xclip holds the clipboard).
    double pasteFromOther = -1;
    const QString xclip = QStandardPaths::findExecutable("xclip");
    if (QGuiApplication::platformName() == "xcb" && !xclip.isEmpty()) {
        const QString copied = folder.filePath("copied.txt");
        QFile file(copied);
        file.open(QIODevice::WriteOnly);
        file.write(pairs.toUtf8());
        file.close();
        QProcess::execute(xclip, {"-selection", "clipboard", "-i", copied});
        QElapsedTimer waited;
        waited.start();
        while (QApplication::clipboard()->ownsClipboard() && waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (QApplication::clipboard()->ownsClipboard()) std::printf("  (xclip did not take the clipboard)\n");
        pasteFromOther = MedianOf([&] { box.setPlainText({}); },
                                  [&] {
                                      box.paste();
                                      Settle(box);
                                  });
        if (box.Utf8Text().size() != static_cast<std::size_t>(file.size()) - count)
            std::printf("  (the paste from xclip came short: %zu bytes)\n", box.Utf8Text().size());
        QApplication::clipboard()->setText(pairs);  // xclip ends when it loses the clipboard
    }
    std::string snapshotText;
    const double snapshot = MedianOf([] {}, [&] { snapshotText = box.Utf8Text(); });

    std::printf("lines %d (%lld bytes as UTF-8)\n", count, static_cast<long long>(pairs.toUtf8().size()));
    std::printf("  paste into the input box          %8.3f s median of %d\n", paste, kRepeats);
    if (pasteFromOther >= 0)
        std::printf("  paste copied by another program   %8.3f s median of %d\n", pasteFromOther, kRepeats);
    std::printf("  open a UTF-8 file                 %8.3f s\n", openUtf8);
    std::printf("  open a Shift-JIS file             %8.3f s\n", openShiftJis);
    std::printf("  snapshot as UTF-8                 %8.3f s\n", snapshot);

    // The former box, once: it takes seconds.
    QPlainTextEdit plain;
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.resize(161, 233);
    plain.show();
    plain.setFocus();
    const double plainPaste = Seconds([&] {
        plain.paste();
        Settle(plain);
    });
    std::printf("  paste into a QPlainTextEdit       %8.3f s (once)\n", plainPaste);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    return vorlent::bench::RunOnMainWindow(argc, argv, {100000, 1000000}, Measure);
}
