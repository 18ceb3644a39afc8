// The frequency table (度数分布) of a class sheet's subject for the page,
// with the classes, figures and texts of the distribution window.

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/class_sheet.h"
#include "analysis/errors.h"
#include "analysis/frequency_table.h"
#include "analysis/table_text.h"
#include "app/distribution_table.h"
#include "module_files.h"

namespace {

using vorlent::web::Number;
using vorlent::web::Quoted;

// What a range box holds once given `value`: two decimals, then kept within its bounds.
double RangeBoxValue(double value, double lowest) {
    const double rounded = std::stod(vorlent::TwoDecimalText(value));
    return std::min(std::max(rounded, lowest), 1e9);
}

std::string Row(const std::vector<std::string>& cells) {
    std::string row = "[";
    for (const std::string& cell : cells) row += (row.size() > 1 ? "," : "") + Quoted(cell);
    return row + "]";
}

// The window's table (app/distribution_table) as JSON rows, with the counts.
std::string TableJson(const vorlent::DistributionTable& table) {
    std::string rows;
    for (const auto& row : table.rows)
        rows += (rows.empty() ? "" : ",") + Row(std::vector<std::string>(row.begin(), row.end()));
    const vorlent::FrequencyTable& figures = table.figures;
    return "\"rows\":[" + rows + "],\"total\":" + std::to_string(figures.total) +
           ",\"below\":" + std::to_string(figures.below) + ",\"above\":" + std::to_string(figures.above);
}

}  // namespace

extern "C" {

// The frequency table of subject `subject` (the score columns in order, the
// totals last) of the class sheet in inPath (UTF-8 table text) as JSON to
// outPath: the subjects' names, the classes used, the rows of the window's
// table (階級, 階級値, 度数, 相対度数, 累積度数, 累積相対度数, then 合計) and
// the counts of all values and of those outside. With useDefault the
// subject's own default classes, else start, width and end; either way
// through the window's range boxes (two decimals). "rangeError" when the
// classes cannot be made. Returns 0, 2 when the text is no class sheet or
// no subject has more than one score.
EMSCRIPTEN_KEEPALIVE int vorlent_frequency(const char* inPath, int subject, int useDefault, double start,
                                           double width, double end, const char* outPath) {
    const std::string text = vorlent::web::ReadWhole(inPath);
    vorlent::ClassSheet sheet;
    try {
        sheet = vorlent::ComputeClassSheet(vorlent::ReadTableText(text), {});
    } catch (const vorlent::CommandError&) {
        return 2;
    } catch (const vorlent::TableTextError&) {
        return 2;
    }
    std::vector<const vorlent::ScoreColumn*> subjects;
    // As the window offers them: a column with a single number has no distribution.
    for (const vorlent::ScoreColumn& column : sheet.scoreColumns)
        if (column.HasFigures()) subjects.push_back(&column);
    if (sheet.total) subjects.push_back(&*sheet.total);
    if (subjects.empty()) return 2;  // every subject has a single score
    if (subject < 0 || static_cast<std::size_t>(subject) >= subjects.size()) subject = 0;

    const vorlent::ScoreColumn& column = *subjects[static_cast<std::size_t>(subject)];
    std::vector<vorlent::Extended> values;
    for (std::size_t row = 0; row < sheet.BodyRowCount(); ++row)
        if (const vorlent::SheetScore* score = column.ScoreOf(row)) values.push_back(score->value);
    if (useDefault) {
        const vorlent::FrequencyRange fallback = vorlent::DefaultFrequencyRange(values);
        start = static_cast<double>(fallback.start);
        width = static_cast<double>(fallback.width);
        end = static_cast<double>(fallback.end);
    }
    start = RangeBoxValue(start, -1e9);
    width = RangeBoxValue(width, 0.01);
    end = RangeBoxValue(end, -1e9);

    std::string names;
    for (const vorlent::ScoreColumn* s : subjects)
        names += (names.empty() ? "" : ",") + Quoted(sheet.NameOf(*s));
    std::string json = "{\"subjects\":[" + names + "],\"subject\":" + std::to_string(subject) +
                       ",\"start\":" + Number(start) + ",\"width\":" + Number(width) +
                       ",\"end\":" + Number(end);
    try {
        json += "," + TableJson(vorlent::ComputeDistributionTable(values, {start, width, end}, "."));
    } catch (const std::invalid_argument&) {
        json += ",\"rangeError\":true";
    }
    return vorlent::web::WriteWhole(outPath, json + "}") ? 0 : -1;
}

}  // extern "C"
