#include "sheet_command.h"

#include <filesystem>

#include "class_sheet.h"
#include "cli_run.h"
#include "errors.h"
#include "input_file.h"
#include "message_catalog.h"
#include "sheet_csv_file.h"
#include "sheet_layout.h"
#include "sheet_xlsx.h"
#include "spreadsheet_reader.h"
#include "write_result_file.h"

namespace vorlent::cli {
namespace {

void WriteMessage(const std::string& message, std::FILE* err) {
    std::fputs(message.c_str(), err);
    std::fputc('\n', err);
}

// The table of a .xlsx or .ods file's chosen sheet, or of table text, which
// is decoded into `decoded` (the table's cells point into it).
Table ReadSheetInput(std::string_view bytes, const Options& options, const std::string& separator,
                     std::optional<DecodedInput>& decoded) {
    const std::string fileName = options.inputPath == "-" ? "（標準入力）" : options.inputPath;
    if (!LooksLikeSpreadsheet(bytes)) {
        if (options.sheetName)
            throw UsageError{"--sheet needs a .xlsx or .ods file; " + fileName + " is table text"};
        decoded = DecodedText(bytes, options.inputPath);
        return ReadTableText(decoded->text());
    }
    const SpreadsheetBook book = ReadSpreadsheetBook(bytes, fileName);
    return SheetTable(book.sheets[FindSheet(book, options.sheetName.value_or("1"), fileName)], separator);
}

// The sheet's bytes to standard output, or to the --output file.
int DeliverSheet(const ClassSheet& sheet, const Options& options, const std::string& separator,
                 OutputStream& out, std::FILE* err) {
    try {
        return DeliverReportingFailures(
            [&] {
                if (options.sheetXlsx) {
                    WriteSheetXlsx(*options.outputPath, sheet, options.precisionIndex, separator);
                } else if (!options.outputPath || *options.outputPath == "-") {
                    // TSV for scripts as it stands; CSV is for spreadsheets.
                    const auto write = [&out](std::string_view piece) { out.Write(piece); };
                    if (options.sheetFormat == SheetFormat::kCsv) {
                        TableTextStyle csv = SheetCsvStyle(separator);
                        csv.lineEnd = "\n";
                        WriteSheetText(sheet, csv, write);
                    } else
                        WriteSheetText(sheet, options.sheetFormat, write);
                } else {
                    // A CSV file holds the bytes the sheet window saves in UTF-8.
                    ResultFileWriter file(*options.outputPath, OtherFiles::kWrittenDirectly);
                    const auto write = [&file](std::string_view piece) { file.Write(piece); };
                    if (options.sheetFormat == SheetFormat::kCsv)
                        WriteSheetCsvFile(sheet, separator, write);
                    else
                        WriteSheetText(sheet, options.sheetFormat, write);
                    file.Commit();
                }
            },
            err);
    } catch (const CommandError& error) {  // a cell too long for a workbook
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitComputationError;
    }
}

}  // namespace

int RunSheet(std::string_view bytes, const Options& options, const std::string& separator, OutputStream& out,
             std::FILE* err) {
    if (options.sheetXlsx && std::filesystem::is_character_file(*options.outputPath))
        throw UsageError{"--format xlsx does not write to a terminal or device: " + *options.outputPath};
    std::optional<DecodedInput> decoded;
    ClassSheet sheet;
    try {
        sheet = ComputeClassSheet(
            ReadSheetInput(bytes, options, separator, decoded),
            {.precisionIndex = options.precisionIndex, .divisor = options.divisor, .separator = separator});
    } catch (const SpreadsheetError& error) {
        WriteMessage(error.what(), err);
        return kExitUsage;
    } catch (const NoScoreColumnError& error) {
        WriteMessage(error.what(), err);
        return kExitCheckFailed;
    } catch (const TableTextError& error) {
        WriteMessage(TableTextErrorMessage(error), err);
        return kExitCheckFailed;
    }
    for (const LeftOutCell& cell : sheet.leftOut) WriteMessage(LeftOutCellReport(sheet, cell), err);

    if (const int delivered = DeliverSheet(sheet, options, separator, out, err); delivered != kExitComplete)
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
