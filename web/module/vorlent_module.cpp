// The module's calls as JavaScript sees them: the requests are plain objects
// whose fields name the structs' members, the results come back the same way,
// their lists as vectors (get(i), size(), delete()).

#include <emscripten/bind.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/workbook_table.h"
#include "module_calls.h"

namespace {

using namespace emscripten;
using namespace vorlent;
using namespace vorlent::web;

// Binds the calls declared in module_calls.h, and two workbook helpers defined here, to JavaScript
// names through embind. An argument object is copied field by field into its struct, the C++
// function runs, and the returned struct is copied out as a new object. A struct, enum or vector
// type used in a bound signature or field needs its own registration, nested ones included.
std::string WorkbookText(const WorkbookSheetCells& sheet) { return WorkbookTableText(sheet); }

// The sheet vorlent-cli reads by default, of sheets hidden or not (1 or 0)
// and the one the workbook opens on.
int DefaultSheet(const std::vector<int>& hiddenFlags, int active) {
    // With no sheets there is nothing to choose from, so 0 is returned without calling
    // ChooseDefaultSheet.
    if (hiddenFlags.empty()) return 0;
    // A plain bool array, since std::vector<bool> packs its bits and cannot back a std::span<const
    // bool>.
    const auto hidden = std::make_unique<bool[]>(hiddenFlags.size());
    for (std::size_t i = 0; i < hiddenFlags.size(); ++i) hidden[i] = hiddenFlags[i] != 0;
    // A negative active becomes the sheet count, an index past the last sheet: with three sheets,
    // -1 gives 3, which matches none of them.
    const std::size_t opened = active < 0 ? hiddenFlags.size() : static_cast<std::size_t>(active);
    return static_cast<int>(
        ChooseDefaultSheet(std::span<const bool>(hidden.get(), hiddenFlags.size()), opened).index);
}

}  // namespace

// Fields are matched by name. Embind throws a TypeError when an argument object lacks a registered
// field, so a field added to a request here must also be set by the page; the struct's default
// values do not fill it in. A result member left out here does not reach JavaScript.
EMSCRIPTEN_BINDINGS(vorlent) {
    // One registration serves every use of the type: StringList carries checkMessages, notices and
    // headers alike, and embind refuses to register the same C++ type twice.
    register_vector<std::string>("StringList");
    register_vector<std::vector<std::string>>("RowList");
    register_vector<double>("NumberList");
    register_vector<std::vector<double>>("NumberRowList");
    // Also goes in as an argument: the hidden flags of defaultSheet and the subjects of SheetCall.
    register_vector<int>("IndexList");

    // JavaScript passes the registered member, such as Divisor.kPopulation of the module, not a
    // bare number.
    enum_<Divisor>("Divisor")
        .value("kSampleMinusOne", Divisor::kSampleMinusOne)
        .value("kPopulation", Divisor::kPopulation);
    value_object<CommandChoices>("CommandChoices")
        .field("precisionIndex", &CommandChoices::precisionIndex)
        .field("divisor", &CommandChoices::divisor)
        .field("separator", &CommandChoices::separator);

    enum_<LinesCommand>("LinesCommand")
        .value("kDeviation", LinesCommand::kDeviation)
        .value("kPairs", LinesCommand::kPairs);
    value_object<LinesRequest>("LinesRequest")
        .field("command", &LinesRequest::command)
        .field("text", &LinesRequest::text)
        .field("choices", &LinesRequest::choices)
        .field("xName", &LinesRequest::xName)
        .field("yName", &LinesRequest::yName);
    // After a failed check only checkMessages is set, and complete stays false, as it does when an
    // error ends the lines early.
    value_object<LinesResult>("LinesResult")
        .field("checkMessages", &LinesResult::checkMessages)
        .field("text", &LinesResult::text)
        .field("lineCount", &LinesResult::lineCount)
        .field("errorReport", &LinesResult::errorReport)
        .field("complete", &LinesResult::complete);
    // The second argument may be a value that is not a function, such as null; then no progress is
    // told.
    function("runLines", &RunLines);
    function("resultFile", &ResultFile);

    value_object<OpenedText>("OpenedText")
        .field("isText", &OpenedText::isText)
        .field("text", &OpenedText::text)
        .field("encoding", &OpenedText::encoding);
    // Takes the file's raw bytes, so the page has to pass a byte array: a JavaScript string would
    // be encoded as UTF-8 on its way into std::string.
    function("openText", &OpenText);

    enum_<WorkbookKind>("WorkbookKind").value("kXlsx", WorkbookKind::kXlsx).value("kOds", WorkbookKind::kOds);
    value_object<WorkbookCell>("WorkbookCell")
        .field("row", &WorkbookCell::row)
        .field("column", &WorkbookCell::column)
        .field("type", &WorkbookCell::type)
        .field("mark", &WorkbookCell::mark)
        .field("value", &WorkbookCell::value)
        .field("shown", &WorkbookCell::shown)
        .field("formula", &WorkbookCell::formula)
        .field("style", &WorkbookCell::style);
    register_vector<WorkbookCell>("WorkbookCellList");
    value_object<WorkbookNumberFormat>("WorkbookNumberFormat")
        .field("id", &WorkbookNumberFormat::id)
        .field("code", &WorkbookNumberFormat::code);
    register_vector<WorkbookNumberFormat>("WorkbookNumberFormatList");
    value_object<WorkbookSheetCells>("WorkbookSheetCells")
        .field("kind", &WorkbookSheetCells::kind)
        .field("cells", &WorkbookSheetCells::cells)
        .field("numberFormats", &WorkbookSheetCells::numberFormats)
        .field("cellFormats", &WorkbookSheetCells::cellFormats)
        .field("date1904", &WorkbookSheetCells::date1904);
    function("workbookTableText", &WorkbookText);
    function("defaultSheet", &DefaultSheet);

    value_object<SheetCall>("SheetCall")
        .field("text", &SheetCall::text)
        .field("precision", &SheetCall::precision)
        .field("divisor", &SheetCall::divisor)
        .field("header", &SheetCall::header)
        .field("subjects", &SheetCall::subjects);
    value_object<SheetInputColumn>("SheetInputColumn")
        .field("name", &SheetInputColumn::name)
        .field("subject", &SheetInputColumn::subject);
    register_vector<SheetInputColumn>("SheetInputColumnList");
    value_object<SheetRows>("SheetRows")
        .field("header", &SheetRows::header)
        .field("body", &SheetRows::body)
        .field("bodyNumbers", &SheetRows::bodyNumbers)
        .field("summary", &SheetRows::summary)
        .field("inputColumns", &SheetRows::inputColumns)
        .field("hasHeader", &SheetRows::hasHeader)
        .field("students", &SheetRows::students)
        .field("subjects", &SheetRows::subjects);
    // rows is a nested object; when failed is true it is left as constructed, and message holds
    // the reason.
    value_object<SheetShown>("SheetShown")
        .field("failed", &SheetShown::failed)
        .field("message", &SheetShown::message)
        .field("notices", &SheetShown::notices)
        .field("rows", &SheetShown::rows);
    function("showSheet", &ShowSheet);
    // This call and the next give a Uint8Array or null, so the page must test for null before
    // using the bytes.
    function("sheetCopyBytes", &SheetCopyBytes);
    function("sheetCsvFile", &SheetCsvFile);

    value_object<FrequencyCall>("FrequencyCall")
        .field("text", &FrequencyCall::text)
        .field("subject", &FrequencyCall::subject)
        .field("useDefault", &FrequencyCall::useDefault)
        .field("start", &FrequencyCall::start)
        .field("width", &FrequencyCall::width)
        .field("end", &FrequencyCall::end);
    // While shown is false the other fields keep their defaults.
    value_object<FrequencyShown>("FrequencyShown")
        .field("shown", &FrequencyShown::shown)
        .field("subjects", &FrequencyShown::subjects)
        .field("subject", &FrequencyShown::subject)
        .field("start", &FrequencyShown::start)
        .field("width", &FrequencyShown::width)
        .field("end", &FrequencyShown::end)
        .field("rangeError", &FrequencyShown::rangeError)
        .field("rows", &FrequencyShown::rows)
        .field("total", &FrequencyShown::total)
        .field("countsText", &FrequencyShown::countsText)
        .field("below", &FrequencyShown::below)
        .field("above", &FrequencyShown::above)
        .field("copyText", &FrequencyShown::copyText);
    function("showFrequency", &ShowFrequency);

    value_object<ChartCall>("ChartCall")
        .field("text", &ChartCall::text)
        .field("precision", &ChartCall::precision)
        .field("width", &ChartCall::width)
        .field("height", &ChartCall::height);
    value_object<ChartTick>("ChartTick").field("value", &ChartTick::value).field("label", &ChartTick::label);
    register_vector<ChartTick>("ChartTickList");
    // Shared by the chart's two axes and the box plot's one, so a changed field reaches both
    // pictures.
    value_object<ChartAxisShown>("ChartAxisShown")
        .field("min", &ChartAxisShown::min)
        .field("max", &ChartAxisShown::max)
        .field("ticks", &ChartAxisShown::ticks);
    // points is one flat list of x and y in turn: three pairs give six numbers, pair i at 2i and
    // 2i + 1. slope and intercept count only when hasLine is true.
    value_object<ChartShown>("ChartShown")
        .field("checkFailed", &ChartShown::checkFailed)
        .field("error", &ChartShown::error)
        .field("points", &ChartShown::points)
        .field("x", &ChartShown::x)
        .field("y", &ChartShown::y)
        .field("label", &ChartShown::label)
        .field("hasLine", &ChartShown::hasLine)
        .field("slope", &ChartShown::slope)
        .field("intercept", &ChartShown::intercept);
    function("showChart", &ShowChart);

    value_object<BoxPlotCall>("BoxPlotCall")
        .field("outliers", &BoxPlotCall::outliers)
        .field("width", &BoxPlotCall::width);
    value_object<BoxShown>("BoxShown")
        .field("name", &BoxShown::name)
        .field("min", &BoxShown::min)
        .field("q1", &BoxShown::q1)
        .field("median", &BoxShown::median)
        .field("q3", &BoxShown::q3)
        .field("max", &BoxShown::max)
        .field("whiskerLow", &BoxShown::whiskerLow)
        .field("whiskerHigh", &BoxShown::whiskerHigh)
        .field("mean", &BoxShown::mean)
        .field("outliers", &BoxShown::outliers)
        .field("texts", &BoxShown::texts);
    register_vector<BoxShown>("BoxShownList");
    // When the sheet itself cannot be computed, error alone is set and even headers is empty.
    value_object<BoxPlotShown>("BoxPlotShown")
        .field("checkMessages", &BoxPlotShown::checkMessages)
        .field("error", &BoxPlotShown::error)
        .field("boxes", &BoxPlotShown::boxes)
        .field("axis", &BoxPlotShown::axis)
        .field("headers", &BoxPlotShown::headers)
        .field("copyText", &BoxPlotShown::copyText);
    // Works out the sheet again from its SheetCall, so passing the same object as to showSheet
    // keeps the boxes and the table in step.
    function("showSheetBoxPlot", &ShowSheetBoxPlot);
    function("showValuesBoxPlot", &ShowValuesBoxPlot);
}
