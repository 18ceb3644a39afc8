// Times the 成績表 window's 箱ひげ図 for a table of ten subjects: from the
// button to the painted window (the boxes computed from the sheet, the table
// filled), median of five opens, for each row count given (default 10^5).
//   bench_box_plot_window [ROWS ...]
//   -> "box plot, 10 subjects × 100000 rows: 0.012 s"

#include <QPushButton>
#include <cstdio>
#include <random>
#include <string>

#include "ui/boxplot/box_plot_window.h"
#include "ui/sheet/sheet_window.h"
#include "window_bench.h"

namespace {

using vorlent::bench::Median;
using vorlent::bench::Seconds;

constexpr int kSubjects = 10;

// A header and `rows` rows of ten scores 0 to 100 with one decimal.
QString ClassTable(int rows) {
    std::mt19937 random(20261218);
    std::normal_distribution<double> score(62, 14);
    std::string text = "名前";
    for (int s = 1; s <= kSubjects; ++s) text += "\t科目" + std::to_string(s);
    text += '\n';
    char cell[16];
    for (int r = 0; r < rows; ++r) {
        text += "生徒" + std::to_string(r + 1);
        for (int s = 0; s < kSubjects; ++s) {
            const double v = std::clamp(score(random), 0.0, 100.0);
            std::snprintf(cell, sizeof cell, "\t%.1f", v);
            text += cell;
        }
        text += '\n';
    }
    return QString::fromStdString(text);
}

}  // namespace

int main(int argc, char* argv[]) {
    return vorlent::bench::RunOnMainWindow(argc, argv, {100000}, [](vorlent::Program& program, int rows) {
        vorlent::SheetWindow& sheet = program.Sheet();
        sheet.show();
        sheet.TakeTable(ClassTable(rows));
        QApplication::processEvents();
        auto* button = sheet.findChild<QPushButton*>(QStringLiteral("boxPlotButton"));
        std::vector<double> times;
        for (int i = 0; i < vorlent::bench::kRepeats; ++i) {
            sheet.BoxPlotOfSubjects().hide();
            QApplication::processEvents();
            times.push_back(Seconds([&] {
                button->click();
                sheet.BoxPlotOfSubjects().repaint();
                QApplication::processEvents();
            }));
        }
        std::printf("box plot, %d subjects × %d rows: %.3f s\n", kSubjects, rows, Median(times));
    });
}
