/*
 * Runs the sheet command from its input to an exit code. RunSheet computes a single input, while
 * RunGradeSheet first joins several files into one text and computes that. From there both take
 * the same path: ReportFailure turns a failed result into a message with an exit code or into an
 * exception, and FinishSheet writes the notices around the delivery of the sheet. Messages go to
 * err and the sheet to out or the output file, so the two do not mix.
 */
#include "cli/sheet_command.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/command_errors.h"
#include "app/grade_files.h"
#include "app/messages/message_catalog.h"
#include "app/sheet_bytes.h"
#include "app/sheet_command.h"
#include "app/sheet_file.h"
#include "cli/cli_run.h"
#include "platform/input_file.h"

namespace vorlent::cli {
namespace {

void WriteMessage(const std::string& message, std::FILE* err) {
    std::fputs(message.c_str(), err);
    std::fputc('\n', err);
}

// TSV for scripts as it always was, unless --fixed asks for the report's
// form; CSV is for spreadsheets: in the report's form, as the window saves
// it, formulas guarded, LF line ends on standard output, and as the window's
// UTF-8 file in an output file.
SheetBytesForm ChosenForm(const Options& options, bool toFile) {
    // CSV is decided first, so fixedDecimals makes a difference only between the two TSV forms.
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
                // In a build without spreadsheet support an xlsx request ends here, before either
                // branch below has written anything.
                if (options.sheetXlsx) throw UsageError{"この版では --format xlsx は使えません"};
#endif
                // No --output and --output "-" both mean standard output; only a real path goes
                // through SaveSheetFile.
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

SheetOptions SheetOptionsOf(const Options& options, const std::string& separator) {
    // Designated initializers must stay in the order in which SheetOptions declares its members,
    // or this does not compile.
    return {.precisionIndex = options.precisionIndex,
            .divisor = options.divisor,
            .separator = separator,
            .picks = options.columnPicks,
            .onlyPicked = options.onlyPicked,
            .header = options.header,
            .groups = options.groups,
            .groupColumn = options.groupColumn};
}

SheetHints HintsOf(const Options& options) {
    return options.menuHints ? SheetHints::kMenus : SheetHints::kCommandLine;
}

// Which sheet of a workbook was read; `prefix` names the file among several.
void WriteWorkbookReading(const WorkbookReading& workbook, const std::string& prefix, std::FILE* err) {
    WriteMessage(prefix + workbook.sheetRead, err);
    // The second message appears only when hidden sheets were passed over, and it spells out the
    // --sheet argument that reads the first of them.
    if (!workbook.skippedHidden.empty())
        WriteMessage(
            prefix + workbook.skippedHidden + "（読むには --sheet name:" + workbook.firstSkipped + "）", err);
}

// Says why the sheet of the file `path` was not computed and gives the exit
// code, or throws as RunSheet says.
int ReportFailure(const SheetCommandResult& result, const Options& options, const std::string& path,
                  std::FILE* err) {
    // Both callers come here only after Failed(), so kNone is listed just to cover the
    // enumeration. Input that is not text and wrong options are thrown; the other failures are
    // written to err and returned as a code.
    switch (result.failure) {
        case SheetFailure::kNone:
            break;
        case SheetFailure::kNotText:
            throw InputFileError{result.message};
        case SheetFailure::kSheetOfText:
            throw UsageError{"--sheet は .xlsx か .ods のファイルに使います（" +
                             (path == "-" ? std::string("（標準入力）") : path) + " は表の文字です）"};
        case SheetFailure::kUnknownColumn:
            // The same failure can come from --by or from the score options, so the name decides
            // which one is blamed. With --by 組 and no such column, the message ends in （--by）. A
            // name given to both is blamed on --by, because this test comes first.
            if (options.groups == GroupChoice::kColumn && result.unknownColumn == options.groupColumn.name)
                throw UsageError{result.message + "（--by）"};
            throw UsageError{result.message + "（--scores・--not-scores）"};
        case SheetFailure::kWorkbook:
            WriteMessage(result.message, err);
            return kExitUsage;
        case SheetFailure::kNoScoreColumn:
        case SheetFailure::kTableText:
            WriteMessage(result.message, err);
            return kExitCheckFailed;
    }
    return kExitComplete;
}

// The computed sheet delivered, with its notices.
int FinishSheet(const SheetCommandResult& result, const Options& options, const std::string& separator,
                OutputStream& out, std::FILE* err) {
    for (const SheetNotice& notice : result.notices.reading) WriteMessage(notice.text, err);

    // The results are dereferenced without a test, so callers must have ruled out Failed() before.
    // When delivery fails, its exit code wins and the column errors below are not written.
    if (const int delivered = DeliverSheet(result.results->sheet, options, separator, out, err);
        delivered != kExitComplete)
        return delivered;

    // Column errors follow the sheet rather than precede it: they do not hold back the output,
    // they only change the exit code.
    for (const SheetNotice& notice : result.notices.columnErrors) WriteMessage(notice.text, err);
    return result.notices.columnErrors.empty() ? kExitComplete : kExitComputationError;
}

// Needs outputPath to be set whenever sheetXlsx is; for other formats the path is not looked at.
// /dev/null is refused as a character device, while a file that does not exist yet passes.
void RefuseXlsxToDevice(const Options& options) {
    if (options.sheetXlsx && std::filesystem::is_character_file(*options.outputPath))
        throw UsageError{"--format xlsx は端末や装置には書き出せません: " + *options.outputPath};
}

}  // namespace

int RunSheet(InputText input, const Options& options, const std::string& separator, OutputStream& out,
             std::FILE* err) {
    // Refused before the input is processed, so no computation is spent on a sheet that could not
    // be delivered.
    RefuseXlsxToDevice(options);
    const SheetCommandResult result = RunSheetCommand({.input = std::move(input),
                                                       .path = options.inputPath,
                                                       .sheet = options.sheetName,
                                                       .options = SheetOptionsOf(options, separator),
                                                       .hints = HintsOf(options)});
    // Which sheet was read goes first among the notices.
    if (result.workbook) WriteWorkbookReading(*result.workbook, "", err);
    // Checked only after the workbook's lines are out, so a failure inside a workbook still comes
    // with the name of the sheet it concerns.
    if (result.Failed()) return ReportFailure(result, options, options.inputPath, err);
    return FinishSheet(result, options, separator, out, err);
}

int RunGradeSheet(std::vector<GradeFile> files, const Options& options, const std::string& separator,
                  OutputStream& out, std::FILE* err) {
    RefuseXlsxToDevice(options);
    const SheetOptions sheetOptions = SheetOptionsOf(options, separator);
    GradeFilesResult joined = JoinGradeFiles({std::move(files), options.sheetName, sheetOptions});
    // Written before the failure checks, so the workbooks listed in the joined result are reported
    // even when the join did not succeed.
    for (const auto& [path, workbook] : joined.workbooks) WriteWorkbookReading(workbook, path + ": ", err);
    // The failure belongs to one file of several, so failedPath is passed on instead of
    // options.inputPath.
    if (joined.fileFailure) return ReportFailure(*joined.fileFailure, options, joined.failedPath, err);
    if (!joined.mismatch.empty()) {
        WriteMessage(joined.mismatch, err);
        return kExitCheckFailed;
    }
    const SheetCommandResult result =
        RunSheetCommandOnText(std::move(joined.text), GradeSheetOptions(sheetOptions), HintsOf(options));
    // From here there is one joined text and no single file to name; ReportFailure uses the path
    // only for kSheetOfText.
    if (result.Failed()) return ReportFailure(result, options, options.inputPath, err);
    return FinishSheet(result, options, separator, out, err);
}

}  // namespace vorlent::cli
