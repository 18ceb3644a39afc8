#include "cli_run.h"

#include <clocale>
#include <cstring>
#include <new>
#include <vector>

#include "data_lines.h"
#include "deviation.h"
#include "errors.h"
#include "file_errors.h"
#include "input_file.h"
#include "pair_check.h"
#include "pair_statistics.h"
#include "result_sink.h"
#include "shown_text.h"
#include "single_value_check.h"

namespace vorlent::cli {
namespace {

void WriteMessage(const std::string& message, std::FILE* err) {
    std::fputs(message.c_str(), err);
    std::fputc('\n', err);
}

// The error report's text; a rejected number is named only in part when long.
std::string ReportOf(const CommandError& error) {
    if (const auto* conversion = dynamic_cast<const ConversionError*>(&error))
        return ErrorReportText(ConversionMessage(ShownText(conversion->text())));
    return ErrorReportText(error.what());
}

void WriteLines(const ResultList& lines, ResultSink& sink) {
    for (const auto& line : lines) sink.Line(line);
}

// A complete result goes to standard output, or with --output only there, in
// the bytes the window's save writes.
int Deliver(const ResultList& result, const Options& options, OutputStream& out, std::FILE* err) {
    try {
        if (!options.outputPath) {
            StandardOutputLines lines(out);
            WriteLines(result, lines);
            lines.Finish();
            return kExitComplete;
        }
        SavedFileBytes bytes(*options.outputPath, out);
        WriteLines(result, bytes);
        bytes.Finish();
    } catch (const FileCreationError& error) {
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitCannotCreate;
    } catch (const StreamWriteError& error) {
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitWriteError;
    }
    return kExitComplete;
}

// The lines written before an error go to standard output.
int ComputationFailed(const ResultList& linesSoFar, const CommandError& error, OutputStream& out,
                      std::FILE* err) {
    StandardOutputLines lines(out);
    WriteLines(linesSoFar, lines);
    lines.Finish();
    WriteMessage(ReportOf(error), err);
    return kExitComputationError;
}

int RunDeviation(const DataLines& lines, const Options& options, const std::string& separator,
                 OutputStream& out, std::FILE* err) {
    if (!CheckSingleValueLines(lines)) {
        WriteMessage(kSingleValueCheckMessage, err);
        return kExitCheckFailed;
    }
    ResultList result;
    try {
        ComputeDeviationResult(lines, options.precisionIndex, result, separator, options.divisor);
    } catch (const CommandError& error) {
        return ComputationFailed(result, error, out, err);
    }
    return Deliver(result, options, out, err);
}

int RunPairs(DataLines lines, const Options& options, const std::string& separator, OutputStream& out,
             std::FILE* err) {
    const TPairCheck check = CheckPairedLines(lines);
    lines = {};  // the split texts hold everything from here on
    if (!check.Passed()) {
        for (const auto& message : PairCheckMessages(check)) WriteMessage(message, err);
        return kExitCheckFailed;
    }
    ResultList result;
    try {
        result = ComputePairStatistics(check.XTexts, check.YTexts, options.precisionIndex, options.xName,
                                       options.yName, separator, options.divisor);
    } catch (const CommandError& error) {
        return ComputationFailed({}, error, out, err);
    }
    return Deliver(result, options, out, err);
}

}  // namespace

int Run(const Options& options, const std::string& separator, OutputStream& out, std::FILE* err) {
    switch (options.command) {
        case Command::Help:
            out.Write(HelpText());
            return kExitComplete;
        case Command::Version:
            out.Write("vorlent-cli " VORLENT_VERSION "\n");
            return kExitComplete;
        case Command::Deviation:
        case Command::Pairs:
            break;
    }
    const InputText input = ReadInput(options.inputPath, InputBudget());
    DataLines lines = SplitDataLines(input.text());
    return options.command == Command::Deviation ? RunDeviation(lines, options, separator, out, err)
                                                 : RunPairs(std::move(lines), options, separator, out, err);
}

int Main(int argc, char** argv, int outFd, std::FILE* err) {
    std::setlocale(LC_ALL, "");
    const std::string separator = std::localeconv()->decimal_point;
    OutputStream out(outFd);
    int code = kExitComplete;
    try {
        const Options options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
        code = Run(options, separator, out, err);
    } catch (const UsageError& usage) {
        std::fprintf(err, "vorlent-cli: %s\n%s", usage.reason.c_str(), UsageText().c_str());
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        std::fputs("vorlent-cli: out of memory\n", err);
        return kExitOutOfMemory;
    }
    if (!out.Flush()) {
        std::fprintf(err, "vorlent-cli: cannot write standard output: %s\n", std::strerror(out.error()));
        return kExitWriteError;
    }
    return code;
}

}  // namespace vorlent::cli
