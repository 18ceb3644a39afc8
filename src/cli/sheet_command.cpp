#include "sheet_command.h"

#include "class_sheet.h"
#include "cli_run.h"
#include "errors.h"
#include "sheet_layout.h"
#include "write_result_file.h"

namespace vorlent::cli {
namespace {

void WriteMessage(const std::string& message, std::FILE* err) {
    std::fputs(message.c_str(), err);
    std::fputc('\n', err);
}

}  // namespace

int RunSheet(std::string text, const Options& options, const std::string& separator, std::FILE* out,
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

    if (!options.outputPath) {
        WriteSheetText(sheet, options.sheetFormat,
                       [out](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), out); });
    } else {
        std::string bytes;
        WriteSheetText(sheet, options.sheetFormat, [&bytes](std::string_view piece) { bytes += piece; });
        try {
            WriteResultFile(*options.outputPath, bytes);
        } catch (const CommandError& error) {
            WriteMessage(ErrorReportText(error.what()), err);
            return kExitComputationError;
        }
    }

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
