#include "sheet_command.h"

#include "class_sheet.h"
#include "cli_run.h"
#include "errors.h"
#include "file_errors.h"
#include "sheet_layout.h"
#include "write_result_file.h"

namespace vorlent::cli {
namespace {

void WriteMessage(const std::string& message, std::FILE* err) {
    std::fputs(message.c_str(), err);
    std::fputc('\n', err);
}

// The sheet's bytes to standard output, or to the --output file.
int DeliverSheet(const ClassSheet& sheet, const Options& options, OutputStream& out, std::FILE* err) {
    if (!options.outputPath || *options.outputPath == "-") {
        WriteSheetText(sheet, options.sheetFormat, [&out](std::string_view piece) { out.Write(piece); });
        return kExitComplete;
    }
    try {
        ResultFileWriter file(*options.outputPath, OtherFiles::kWrittenDirectly);
        WriteSheetText(sheet, options.sheetFormat, [&file](std::string_view piece) { file.Write(piece); });
        file.Commit();
    } catch (const FileCreationError& error) {
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitCannotCreate;
    } catch (const StreamWriteError& error) {
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitWriteError;
    }
    return kExitComplete;
}

}  // namespace

int RunSheet(std::string_view text, const Options& options, const std::string& separator, OutputStream& out,
             std::FILE* err) {
    ClassSheet sheet;
    try {
        sheet = ComputeClassSheet(
            ReadTableText(text),
            {.precisionIndex = options.precisionIndex, .divisor = options.divisor, .separator = separator});
    } catch (const NoScoreColumnError& error) {
        WriteMessage(error.what(), err);
        return kExitCheckFailed;
    }
    for (const LeftOutCell& cell : sheet.leftOut) WriteMessage(LeftOutCellReport(sheet, cell), err);

    if (const int delivered = DeliverSheet(sheet, options, out, err); delivered != kExitComplete)
        return delivered;

    int exitCode = kExitComplete;
    const auto report = [&](const ScoreColumn& column) {
        if (column.HasDeviationValues()) return;
        WriteMessage(ColumnErrorReport(column), err);
        exitCode = kExitComputationError;
    };
    for (const ScoreColumn& column : sheet.scoreColumns) report(column);
    if (sheet.total) report(*sheet.total);
    return exitCode;
}

}  // namespace vorlent::cli
