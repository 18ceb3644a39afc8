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
#include "analysis/number_text.h"
#include "analysis/table_text.h"
#include "module_files.h"

namespace {

using vorlent::web::Number;
using vorlent::web::Quoted;

// `value` with two decimals, the nearer one and a tie away from zero, as the
// window's figures and range boxes write it ("0.13" for 0.125).
std::string TwoDecimals(double value) {
    // Exact: a double times 100 needs at most 60 significant bits.
    const long double hundredths = static_cast<long double>(std::fabs(value)) * 100;
    long double whole = std::floor(hundredths);
    if (hundredths - whole >= 0.5L) whole += 1;
    const auto n = static_cast<unsigned long long>(whole);
    char text[48];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", value < 0 && n != 0 ? "-" : "", n / 100, n % 100);
    return text;
}

// What a range box holds once given `value`: two decimals, then kept within its bounds.
double RangeBoxValue(double value, double lowest) {
    const double rounded = std::stod(TwoDecimals(value));
    return std::min(std::max(rounded, lowest), 1e9);
}

std::string Row(const std::vector<std::string>& cells) {
    std::string row = "[";
    for (const std::string& cell : cells) row += (row.size() > 1 ? "," : "") + Quoted(cell);
    return row + "]";
}

std::string TableJson(const vorlent::FrequencyTable& table) {
    std::string rows;
    std::size_t inClasses = 0;
    vorlent::Extended shareInClasses = 0;
    for (const vorlent::FrequencyClass& c : table.classes) {
        rows += (rows.empty() ? "" : ",") +
                Row({vorlent::FrequencyClassLabel(c), vorlent::NumberText(c.midpoint),
                     std::to_string(c.count), TwoDecimals(static_cast<double>(c.share)),
                     std::to_string(c.cumulativeCount), TwoDecimals(static_cast<double>(c.cumulativeShare))});
        inClasses += c.count;
        shareInClasses += c.share;
    }
    if (!table.classes.empty())
        rows += "," + Row({"合計", "", std::to_string(inClasses),
                           TwoDecimals(static_cast<double>(shareInClasses)), "", ""});
    return "\"rows\":[" + rows + "],\"total\":" + std::to_string(table.total) +
           ",\"below\":" + std::to_string(table.below) + ",\"above\":" + std::to_string(table.above);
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
        json += "," + TableJson(vorlent::ComputeFrequencyTable(values, {start, width, end}));
    } catch (const std::invalid_argument&) {
        json += ",\"rangeError\":true";
    }
    return vorlent::web::WriteWhole(outPath, json + "}") ? 0 : -1;
}

}  // extern "C"
