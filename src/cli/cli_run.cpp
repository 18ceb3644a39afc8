#include "cli_run.h"

#include <clocale>
#include <vector>

#include "data_lines.h"
#include "deviation.h"
#include "errors.h"
#include "input_file.h"
#include "pair_check.h"
#include "pair_statistics.h"
#include "single_value_check.h"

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

int RunDeviation(const DataLines& lines, const Options& options, const std::string& separator,
                 std::FILE* out, std::FILE* err) {
    if (!CheckSingleValueLines(lines)) {
        WriteMessage(kSingleValueCheckMessage, err);
        return kExitCheckFailed;
    }
    ResultList result;
    try {
        ComputeDeviationResult(lines, options.precisionIndex, result, separator);
    } catch (const CommandError& error) {
        WriteLines(result, out);
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitComputationError;
    }
    WriteLines(result, out);
    return kExitComplete;
}

int RunPairs(DataLines lines, const Options& options, const std::string& separator, std::FILE* out,
             std::FILE* err) {
    const TPairCheck check = CheckPairedLines(lines);
    lines = {};  // the split texts hold everything from here on
    if (!check.Passed()) {
        for (const auto& message : PairCheckMessages(check)) WriteMessage(message, err);
        return kExitCheckFailed;
    }
    try {
        WriteLines(ComputePairStatistics(check.XTexts, check.YTexts, options.precisionIndex,
                                         options.xName, options.yName, separator),
                   out);
    } catch (const CommandError& error) {
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitComputationError;
    }
    return kExitComplete;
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
