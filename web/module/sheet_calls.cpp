// The class sheet for the page: the table, the notices and the files.

#include <cstddef>
#include <utility>

#include "app/sheet_bytes.h"
#include "module_calls.h"

namespace vorlent::web {
namespace {

// Turns the page's sheet settings into SheetOptions and runs the sheet command afresh for each
// call; the display, the copy and the CSV file go through RunSheetCall, so the same call gives
// them the same options. OptionsOf drops negative columns and sets onlyPicked only if a column is
// left: {2, -1} picks column 2 alone, {-1} leaves the subjects to be guessed. A header other than
// 1 or 2 also means guessing.
SheetOptions OptionsOf(const SheetCall& call) {
    SheetOptions options{.precisionIndex = call.precision, .divisor = call.divisor, .separator = "."};
    for (const int column : call.subjects)
        if (column >= 0) options.picks.push_back({.name = {}, .index = static_cast<std::size_t>(column)});
    options.onlyPicked = !options.picks.empty();
    options.header = call.header == 1   ? HeaderChoice::kYes
                     : call.header == 2 ? HeaderChoice::kNo
                                        : HeaderChoice::kGuess;
    return options;
}

emscripten::val SheetFileBytes(const SheetCall& call, SheetBytesForm form) {
    const SheetCommandResult result = RunSheetCall(call);
    // Checked before results is dereferenced; the page gets a bare null here, while ShowSheet
    // gives the message.
    if (result.Failed()) return emscripten::val::null();
    return BytesArray(SheetBytes(result.results->sheet, form, result.results->Form()));
}

}  // namespace

SheetCommandResult RunSheetCall(const SheetCall& call) {
    return RunSheetCommandOnText(TextAsRead(call.text), OptionsOf(call), SheetHints::kMenus);
}

SheetShown ShowSheet(const SheetCall& call) {
    SheetCommandResult result = RunSheetCall(call);
    SheetShown shown;
    if (result.Failed()) {
        shown.failed = true;
        shown.message = std::move(result.message);
        return shown;
    }
    // Reading notices go before column errors, the order SheetShown promises.
    for (const SheetNotice& notice : result.notices.reading) shown.notices.push_back(notice.text);
    for (const SheetNotice& notice : result.notices.columnErrors) shown.notices.push_back(notice.text);
    shown.rows = SheetReportRows(*result.results);
    return shown;
}

emscripten::val SheetCopyBytes(const SheetCall& call) { return SheetFileBytes(call, SheetBytesForm::kTsv); }

emscripten::val SheetCsvFile(const SheetCall& call) { return SheetFileBytes(call, SheetBytesForm::kCsvFile); }

}  // namespace vorlent::web
