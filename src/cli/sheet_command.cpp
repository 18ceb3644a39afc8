#include "cli/sheet_command.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/class_sheet.h"
#include "analysis/errors.h"
#include "analysis/sheet_layout.h"
#include "analysis/table_as_text.h"
#include "app/sheet_bytes.h"
#include "app/sheet_file.h"
#include "app/sheet_notices.h"
#include "app/sheet_results.h"
#include "cli/cli_run.h"
#include "app/messages/message_catalog.h"
#include "output/files/write_result_file.h"
#include "platform/input_file.h"
#if VORLENT_SPREADSHEET
#include "spreadsheet/spreadsheet_reader.h"
#endif

namespace vorlent::cli {
namespace {

void WriteMessage(const std::string& message, std::FILE* err) {
    std::fputs(message.c_str(), err);
    std::fputc('\n', err);
}

// The text of a .xlsx or .ods file's chosen sheet, as the sheet window
// shows it, or the table text itself: nullopt when that is the input's bytes
// as they stand (`view` then points into them), so that they are not copied.
std::optional<std::string> SheetInputText(std::string_view bytes, const Options& options,
                                          [[maybe_unused]] const std::string& separator,
                                          std::string_view& view, [[maybe_unused]] std::FILE* err) {
    const std::string fileName = options.inputPath == "-" ? "（標準入力）" : options.inputPath;
#if VORLENT_SPREADSHEET
    if (LooksLikeSpreadsheet(bytes)) {
        const SpreadsheetBook book = ReadSpreadsheetBook(bytes, fileName);
        const SheetChoice chosen =
            options.sheetName ? AskedSheet(book, *options.sheetName, fileName) : DefaultSheet(book);
        // Which sheet was read goes first among the notices.
        WriteMessage(SheetReadNotice(book, chosen.index), err);
        if (const std::string skipped = SkippedHiddenNotice(book, chosen); !skipped.empty())
            WriteMessage(
                skipped + "（読むには --sheet name:" + book.sheets[chosen.skippedHidden.front()].name + "）",
                err);
        return SheetTableText(book.sheets[chosen.index], separator);
    }
#endif
    if (options.sheetName)
        throw UsageError{"--sheet は .xlsx か .ods のファイルに使います（" + fileName + " は表の文字です）"};
    DecodedInput decoded = DecodedText(bytes, options.inputPath);
    if (!decoded.ViewsBytes()) return std::move(decoded).TakeConverted();
    view = decoded.text();
    return std::nullopt;
}

// TSV for scripts as it always was, unless --fixed asks for the report's
// form; CSV is for spreadsheets: in the report's form, as the window saves
// it, formulas guarded, LF line ends on standard output, and as the window's
// UTF-8 file in an output file.
SheetBytesForm ChosenForm(const Options& options, bool toFile) {
    if (options.sheetFormat == SheetFormat::kCsv)
        return toFile ? SheetBytesForm::kCsvFile : SheetBytesForm::kCsvLines;
    return options.fixedDecimals ? SheetBytesForm::kTsvReport : SheetBytesForm::kTsv;
}

// The sheet's bytes to standard output, or to the --output file.
int DeliverSheet(const ClassSheet& sheet, const Options& options, const std::string& separator,
                 OutputStream& out, std::FILE* err) {
    const ReportForm report{options.precisionIndex, separator};
    try {
        return DeliverReportingFailures(
            [&] {
#if !VORLENT_SPREADSHEET
                if (options.sheetXlsx) throw UsageError{"この版では --format xlsx は使えません"};
#endif
                if (!options.outputPath || *options.outputPath == "-")
                    WriteSheetBytes(sheet, ChosenForm(options, false), report,
                                    [&out](std::string_view piece) { out.Write(piece); });
                else
                    SaveSheetFile(*options.outputPath, sheet, {options.sheetXlsx, ChosenForm(options, true)},
                                  report, {OtherFiles::kWrittenDirectly, WriteToDescriptor, {}});
            },
            options.outputPath.value_or("-"), err);
    } catch (const CommandError& error) {  // a cell too long for a workbook
        WriteMessage(ErrorReportText(CommandErrorMessage(error)), err);
        return kExitComputationError;
    }
}

}  // namespace

int RunSheet(InputText input, const Options& options, const std::string& separator, OutputStream& out,
             std::FILE* err) {
    if (options.sheetXlsx && std::filesystem::is_character_file(*options.outputPath))
        throw UsageError{"--format xlsx は端末や装置には書き出せません: " + *options.outputPath};
    std::unique_ptr<const SheetResults> results;
    try {
        const SheetOptions sheetOptions{.precisionIndex = options.precisionIndex,
                                        .divisor = options.divisor,
                                        .separator = separator,
                                        .picks = options.columnPicks,
                                        .onlyPicked = options.onlyPicked,
                                        .header = options.header};
        std::string_view view;
        if (std::optional<std::string> text = SheetInputText(input.bytes(), options, separator, view, err)) {
            input = InputText();  // the text made from it is all that is read
            results = ComputeSheetResults(std::move(*text), sheetOptions);
        } else {
            results = ComputeSheetResults(std::move(input), view, sheetOptions);
        }
    } catch (const UnknownColumnError& error) {
        throw UsageError{CommandErrorMessage(error) + "（--scores・--not-scores）"};
    }
#if VORLENT_SPREADSHEET
    catch (const SpreadsheetError& error) {
        WriteMessage(error.what(), err);
        return kExitUsage;
    }
#endif
    catch (const NoScoreColumnError& error) {
        WriteMessage(CommandErrorMessage(error), err);
        return kExitCheckFailed;
    } catch (const TableTextError& error) {
        WriteMessage(TableTextErrorMessage(error), err);
        return kExitCheckFailed;
    }
    const ClassSheet& sheet = results->sheet;
    const SheetNotices notices =
        CollectSheetNotices(*results, options.menuHints ? SheetHints::kMenus : SheetHints::kCommandLine);
    for (const SheetNotice& notice : notices.reading) WriteMessage(notice.text, err);

    if (const int delivered = DeliverSheet(sheet, options, separator, out, err); delivered != kExitComplete)
        return delivered;

    for (const SheetNotice& notice : notices.columnErrors) WriteMessage(notice.text, err);
    return notices.columnErrors.empty() ? kExitComplete : kExitComputationError;
}

}  // namespace vorlent::cli
