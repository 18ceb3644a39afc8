#pragma once
// The calls the browser page makes, with the plain structs they take and
// give; vorlent_module.cpp binds them for JavaScript. Each is one entry of
// src/app, its result put in the shape the page shows.

#include <emscripten/val.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/command_choices.h"
#include "app/sheet_command.h"
#include "app/sheet_rows.h"
#include "app/workbook_table.h"

namespace vorlent::web {

// The box's text as the commands read a file of it: a byte-order mark
// dropped, CR LF and a lone CR made LF (DecodeInputOrRefuse).
std::string TextAsRead(const std::string& text);

// `bytes` copied into a new Uint8Array.
emscripten::val BytesArray(std::string_view bytes);

// ---- the deviation and pairs commands ----

enum class LinesCommand { kDeviation, kPairs };

struct LinesRequest {
    LinesCommand command = LinesCommand::kDeviation;
    std::string text;  // the data lines, UTF-8
    CommandChoices choices;
    std::string xName, yName;  // for pairs
};

struct LinesResult {
    std::vector<std::string> checkMessages;  // when there are any, nothing was computed
    std::string text;                        // the result lines, each followed by LF
    int lineCount = 0;
    std::string errorReport;  // the error that ended the lines; empty when complete
    bool complete = false;
};

// The command's result lines. `progress`, when a function, hears the share
// of the lines written (0 to 1) as they are.
LinesResult RunLines(const LinesRequest& request, emscripten::val progress);

// The saved file's bytes (Shift-JIS, CR LF) as a Uint8Array; null when the
// result is not complete.
emscripten::val ResultFile(const LinesRequest& request, emscripten::val progress);

// ---- opening a file ----

struct OpenedText {
    bool isText = false;
    std::string text;  // UTF-8, LF line ends
    int encoding = 0;  // 0 UTF-8, 1 Shift-JIS, 2 UTF-16 LE, 3 UTF-16 BE
};

OpenedText OpenText(const std::string& bytes);

// ---- the class sheet ----

struct SheetCall {
    std::string text;  // table text
    int precision = 2;
    Divisor divisor = Divisor::kSampleMinusOne;
    int header = 0;  // 0 guessed, 1 the first row is the header, 2 it is data
    // The input columns (from 0) the user made the subjects; empty: as guessed.
    std::vector<int> subjects;
};

struct SheetShown {
    bool failed = false;
    std::string message;               // why nothing was computed
    std::vector<std::string> notices;  // how the table was read, then the columns that failed
    SheetRows rows;
};

SheetShown ShowSheet(const SheetCall& call);

// The sheet command on the call's text with its choices.
SheetCommandResult RunSheetCall(const SheetCall& call);

// The sheet as the window copies it (TSV as typed) or saves it (the UTF-8 CSV
// file), as a Uint8Array; null when nothing can be computed.
emscripten::val SheetCopyBytes(const SheetCall& call);
emscripten::val SheetCsvFile(const SheetCall& call);

// ---- 度数分布 ----

struct FrequencyCall {
    std::string text;  // table text
    int subject = 0;   // the subjects in order, the totals last
    bool useDefault = true;
    double start = 0, width = 0, end = 0;
};

struct FrequencyShown {
    bool shown = false;  // false: no class sheet, or no subject has more than one score
    std::vector<std::string> subjects;
    int subject = 0;
    double start = 0, width = 0, end = 0;
    bool rangeError = false;
    std::vector<std::vector<std::string>> rows;  // the window's table, 合計 last
    int total = 0, below = 0, above = 0;
    std::string copyText;    // the table as the window copies it
    std::string countsText;  // under the table: 全体, 下限未満, 上限超, or why the range was refused
};

FrequencyShown ShowFrequency(const FrequencyCall& call);

// ---- the chart ----

struct ChartCall {
    std::string text;  // the paired lines
    int precision = 2;
    double width = 540, height = 360;  // the plot in pixels
};

struct ChartTick {
    double value = 0;
    std::string label;
};

struct ChartAxisShown {
    double min = 0, max = 1;
    std::vector<ChartTick> ticks;
};

struct ChartShown {
    bool checkFailed = false;
    std::string error;           // a pair that cannot be converted
    std::vector<double> points;  // x0, y0, x1, y1, …
    ChartAxisShown x, y;
    std::string label;  // the line's
    bool hasLine = false;
    double slope = 0, intercept = 0;
};

ChartShown ShowChart(const ChartCall& call);

// ---- 箱ひげ図 ----

struct BoxPlotCall {
    bool outliers = false;  // 外れ値を分ける
    double width = 600;     // the value axis in pixels, for its ticks
};

struct BoxShown {
    std::string name;
    double min = 0, q1 = 0, median = 0, q3 = 0, max = 0;
    double whiskerLow = 0, whiskerHigh = 0;
    double mean = 0;
    std::vector<double> outliers;    // each value beyond the fences once, ascending
    std::vector<std::string> texts;  // the table's cells under `headers`
};

struct BoxPlotShown {
    std::vector<std::string> checkMessages;  // the data lines' failed check
    std::string error;                       // why there are no boxes
    std::vector<BoxShown> boxes;             // top to bottom
    ChartAxisShown axis;                     // the value axis under every box
    std::vector<std::string> headers;        // the table's, 科目 (or 組) first
    std::string copyText;                    // the table as the window copies it
};

// A box per subject of the class sheet the same call shows.
BoxPlotShown ShowSheetBoxPlot(const SheetCall& sheet, const BoxPlotCall& call);
// One box, データ, of the data lines after the deviation command's check.
BoxPlotShown ShowValuesBoxPlot(const std::string& text, const CommandChoices& choices,
                               const BoxPlotCall& call);

}  // namespace vorlent::web
