#include "cli_run.h"

#include <clocale>
#include <vector>

#include "data_lines.h"
#include "deviation.h"
#include "errors.h"
#include "input_file.h"
#include "pair_check.h"
#include "pair_statistics.h"
#include "result_file_bytes.h"
#include "sheet_command.h"
#include "single_value_check.h"
#include "write_result_file.h"

namespace vorlent::cli {
namespace {

void WriteLines(const std::vector<std::string>& lines, std::FILE* out) {
    for (const auto& line : lines) {
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
    }
}

void WriteMessage(const std::string& message, std::FILE* err) {
    std::fputs(message.c_str(), err);
    std::fputc('\n', err);
}

// A complete result goes to standard output, or with --output only to that
// file, in the bytes the window's save writes.
int Deliver(const ResultList& result, const Options& options, std::FILE* out, std::FILE* err) {
    if (!options.outputPath) {
        WriteLines(result, out);
        return kExitComplete;
    }
    try {
        WriteResultFile(*options.outputPath, ResultFileBytes(result));
    } catch (const CommandError& error) {
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitComputationError;
    }
    return kExitComplete;
}

int RunDeviation(const DataLines& lines, const Options& options, const std::string& separator, std::FILE* out,
                 std::FILE* err) {
    if (!CheckSingleValueLines(lines)) {
        WriteMessage(kSingleValueCheckMessage, err);
        return kExitCheckFailed;
    }
    ResultList result;
    try {
        ComputeDeviationResult(lines, options.precisionIndex, result, separator, options.divisor);
    } catch (const CommandError& error) {
        WriteLines(result, out);
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitComputationError;
    }
    return Deliver(result, options, out, err);
}

int RunPairs(DataLines lines, const Options& options, const std::string& separator, std::FILE* out,
             std::FILE* err) {
    const PairCheck check = CheckPairedLines(lines);
    lines = {};  // the split texts hold everything from here on
    if (!check.Passed()) {
        for (const auto& message : PairCheckMessages(check)) WriteMessage(message, err);
        return kExitCheckFailed;
    }
    ResultList result;
    try {
        result = ComputePairStatistics(check.xTexts, check.yTexts, options.precisionIndex, options.xName,
                                       options.yName, separator, options.divisor);
    } catch (const CommandError& error) {
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitComputationError;
    }
    return Deliver(result, options, out, err);
}

}  // namespace

int Run(const Options& options, const std::string& separator, std::FILE* out, std::FILE* err) {
    switch (options.command) {
        case Command::Help:
            std::fputs(kUsage, out);
            return kExitComplete;
        case Command::Version:
            std::fputs("vorlent-cli " VORLENT_VERSION "\n", out);
            return kExitComplete;
        case Command::Sheet:
            return RunSheet(ReadInput(options.inputPath), options, separator, out, err);
        case Command::Deviation:
        case Command::Pairs:
            break;
    }
    DataLines lines = SplitDataLines(ReadInput(options.inputPath));
    return options.command == Command::Deviation ? RunDeviation(lines, options, separator, out, err)
                                                 : RunPairs(std::move(lines), options, separator, out, err);
}

int Main(int argc, char** argv, std::FILE* out, std::FILE* err) {
    std::setlocale(LC_ALL, "");
    const std::string separator = std::localeconv()->decimal_point;
    try {
        const Options options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
        return Run(options, separator, out, err);
    } catch (const UsageError& usage) {
        std::fprintf(err, "vorlent-cli: %s\n%s", usage.reason.c_str(), kUsage);
        return kExitUsage;
    }
}

}  // namespace vorlent::cli
