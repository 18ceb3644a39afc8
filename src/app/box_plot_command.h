#pragma once
// The 箱ひげ図 command: one box per subject of a class sheet, or one for the
// deviation command's values, with the figures the window and the page draw
// and the table they show under the chart.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/box_plot.h"
#include "app/command_choices.h"
#include "app/command_result.h"
#include "app/sheet_results.h"
#include "output/chart/axis_scale.h"

namespace vorlent {

// The table's columns after the box's name, in order.
inline constexpr std::array<std::string_view, 7> kBoxTableHeaders = {
    "人数", "最小値", "第1四分位数", "中央値", "第3四分位数", "最大値", "平均値"};

struct BoxPlotBox {
    std::string name;
    BoxFigures figures;  // exact
    double mean = 0;     // where the ＋ is drawn
    // Under kBoxTableHeaders: 最小値 and 最大値 as the values read, the
    // others rounded with the chosen precision.
    std::array<std::string, 7> texts;
};

struct BoxPlotChoices {
    bool separateOutliers = false;  // 外れ値を分ける
    double plotPixels = 600;        // the value axis's length, for its ticks
    double markerSize = 7;
    // For a class sheet with a column of classes (組): the place among its
    // score columns of the subject to draw one box per class of; -1 for a
    // box per subject.
    int groupsOfSubject = -1;
};

struct BoxAxisTick {
    double value;
    std::string label;  // with the chosen decimal separator
};

struct BoxPlot {
    std::string nameHeader = "科目";  // what the boxes' names are: 科目, or 組 for a box per class
    std::vector<BoxPlotBox> boxes;    // top to bottom as drawn
    AxisScale axis;                   // the value axis under every box
    std::vector<BoxAxisTick> ticks;   // from axis.min to axis.max
    // For the deviation data: the check's messages and its first faulty
    // line, or the error that stopped the figures (then `boxes` is empty).
    std::vector<std::string> checkMessages;
    std::optional<std::size_t> faultyLine;
    std::exception_ptr error;
};

// The deviation command's values (one a line) read once, after its input
// check, for a box drawn again with other choices.
struct BoxPlotValues {
    std::string name;
    CommandChoices choices;
    std::vector<ValueCount> ascending;  // AscendingValueCounts; empty after a failure
    Extended mean = 0;                  // the deviation command's
    std::vector<std::string> checkMessages;
    std::optional<std::size_t> faultyLine;
    std::exception_ptr error;  // a value that cannot be read
};
BoxPlotValues ReadBoxPlotValues(std::string_view text, std::string_view name, const CommandChoices& choices);

// The box of values read by ReadBoxPlotValues, with the failure it met.
BoxPlot BoxPlotOf(const BoxPlotValues& values, const BoxPlotChoices& box);

// One box of the deviation command's values (one a line), named `name`,
// after the deviation command's input check: BoxPlotOf(ReadBoxPlotValues(…)).
BoxPlot BoxPlotOfValues(std::string_view text, std::string_view name, const CommandChoices& choices,
                        const BoxPlotChoices& box);

// One box per score column of the sheet, in column order (合計 left out),
// each from the sheet's own figures; or, with `groupsOfSubject` naming a
// subject of a sheet with classes, one box per class in the order the
// classes first appear, named by the class, from the class's figures. A
// column or class whose figures cannot be computed has no box.
BoxPlot BoxPlotOfSheet(const SheetResults& sheet, const BoxPlotChoices& box);

// The table as the window copies it: nameHeader and kBoxTableHeaders, then a row
// per box, tab between the cells, LF after each row.
std::string BoxTableText(const BoxPlot& plot);

}  // namespace vorlent
