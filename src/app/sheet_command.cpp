/*
 * Turns a file's bytes or ready table text into a computed sheet, trying a workbook first and
 * decoded text second. The computation runs inside Completed, which maps a table's fault to a
 * failure with its message and otherwise derives the notices and the caption from the results.
 * Failures found before that return directly. The paths differ in who owns the text: a text made
 * from the input is moved into the computation, while text viewed in place takes the input along.
 */
#include "app/sheet_command.h"

#include <string_view>
#include <utility>

#include "app/messages/message_catalog.h"
#include "output/encoding/text_decoding.h"
#if VORLENT_SPREADSHEET
#include "spreadsheet/spreadsheet_reader.h"
#endif

namespace vorlent {
namespace {

// Runs `compute`, which gives the results, and completes `result` from them,
// or names the table's fault.
template <typename Compute>
SheetCommandResult Completed(SheetCommandResult result, SheetHints hints, Compute compute) {
    try {
        // Assigned only when compute returns, so results stays null on a fault, while what the
        // caller already put into result, such as the workbook reading, is kept. Exceptions other
        // than the three below pass through.
        result.results = compute();
    } catch (const UnknownColumnError& error) {
        result.failure = SheetFailure::kUnknownColumn;
        result.message = CommandErrorMessage(error);
        result.unknownColumn = error.name();
        return result;
    } catch (const NoScoreColumnError& error) {
        result.failure = SheetFailure::kNoScoreColumn;
        result.message = CommandErrorMessage(error);
        return result;
    } catch (const TableTextError& error) {
        result.failure = SheetFailure::kTableText;
        result.message = TableTextErrorMessage(error);
        return result;
    }
    const ClassSheet& sheet = result.results->sheet;
    result.notices = CollectSheetNotices(*result.results, hints);
    // SubjectNamesText rather than SubjectsText, as the counts already name the columns that are
    // not computed.
    result.countsText = SheetCountsText(sheet) + "。" + SubjectNamesText(sheet);
    return result;
}

#if VORLENT_SPREADSHEET
// The text of the workbook's chosen sheet, as the sheet window shows it;
// which sheet that is goes into `result`.
std::string WorkbookText(const SheetRequest& request, std::string_view fileName, SheetCommandResult& result) {
    const SpreadsheetBook book = ReadSpreadsheetBook(request.input.bytes(), fileName);
    const SheetChoice chosen =
        request.sheet ? AskedSheet(book, *request.sheet, fileName) : DefaultSheet(book);
    // Filled after the sheet is chosen, so a choice that throws leaves no workbook reading behind.
    WorkbookReading& reading = result.workbook.emplace();
    reading.sheetRead = SheetReadNotice(book, chosen.index);
    reading.skippedHidden = SkippedHiddenNotice(book, chosen);
    if (!chosen.skippedHidden.empty()) reading.firstSkipped = book.sheets[chosen.skippedHidden.front()].name;
    return SheetTableText(book.sheets[chosen.index], request.options.separator);
}
#endif

}  // namespace

SheetCommandResult RunSheetCommand(SheetRequest request) {
    SheetCommandResult result;
    const std::string fileName = request.path == "-" ? "（標準入力）" : request.path;
#if VORLENT_SPREADSHEET
    if (LooksLikeSpreadsheet(request.input.bytes())) {
        std::string text;
        try {
            text = WorkbookText(request, fileName, result);
        } catch (const SpreadsheetError& error) {
            result.failure = SheetFailure::kWorkbook;
            result.message = error.what();
            return result;
        }
        request.input = InputText();  // the text made from it is all that is read
        return Completed(std::move(result), request.hints,
                         [&] { return ComputeSheetResults(std::move(text), request.options); });
    }
#endif
    // Reached when the input was not taken as a workbook, so there is no sheet to choose; tested
    // before any decoding.
    if (request.sheet) {
        result.failure = SheetFailure::kSheetOfText;
        return result;
    }
    // Optional, so that it can be made inside the try and still be used after it.
    std::optional<DecodedInput> decoded;
    try {
        decoded.emplace(DecodeInputOrRefuse(request.input.bytes(), request.path));
    } catch (const NotTextError& error) {
        result.failure = SheetFailure::kNotText;
        result.message = error.what();
        return result;
    }
    // Here decoding made a new text, so the original bytes can be let go before the computation
    // starts.
    if (!decoded->ViewsBytes()) {
        std::string text = std::move(*decoded).TakeConverted();
        request.input = InputText();
        return Completed(std::move(result), request.hints,
                         [&] { return ComputeSheetResults(std::move(text), request.options); });
    }
    // This view points into the input's bytes, so the input is handed over with it and must live
    // as long as the view is used.
    const std::string_view view = decoded->text();
    return Completed(std::move(result), request.hints,
                     [&] { return ComputeSheetResults(std::move(request.input), view, request.options); });
}

SheetCommandResult RunSheetCommandOnText(std::string text, const SheetOptions& options, SheetHints hints) {
    return Completed({}, hints, [&] { return ComputeSheetResults(std::move(text), options); });
}

}  // namespace vorlent
