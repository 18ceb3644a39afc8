#include "cli_run.h"

#include <clocale>
#include <cstring>
#include <new>
#include <optional>
#include <thread>
#include <vector>

#include "deviation.h"
#include "errors.h"
#include "file_errors.h"
#include "input_file.h"
#include "pair_check.h"
#include "pair_columns.h"
#include "pair_statistics.h"
#include "result_sink.h"
#include "sheet_command.h"
#include "shown_text.h"
#include "single_value_check.h"
#include "value_column.h"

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

// The result as lines: the per-value lines (each formed once, written as
// often as its value occurs) and then the summary or the 21 pairs lines.
struct Result {
    const PerValueLines* perValue = nullptr;
    const std::vector<std::string>* lines = nullptr;
};

void WriteLines(const Result& result, ResultSink& sink) {
    if (result.perValue)
        for (const PerValueLines::Entry& e : result.perValue->entries)
            sink.Line(result.perValue->Line(e), e.count);
    if (result.lines)
        for (const auto& line : *result.lines) sink.Line(line);
}

// A complete result goes to standard output, or with --output only there, in
// the bytes the window's save writes.
int Deliver(const Result& result, const Options& options, OutputStream& out, std::FILE* err) {
    return DeliverReportingFailures(
        [&] {
            if (!options.outputPath) {
                StandardOutputLines lines(out);
                WriteLines(result, lines);
                lines.Finish();
                return;
            }
            SavedFileBytes bytes(*options.outputPath, out);
            WriteLines(result, bytes);
            bytes.Finish();
        },
        err);
}

// The lines written before an error go to standard output.
int ComputationFailed(const Result& linesSoFar, const CommandError& error, OutputStream& out,
                      std::FILE* err) {
    StandardOutputLines lines(out);
    WriteLines(linesSoFar, lines);
    lines.Finish();
    WriteMessage(ReportOf(error), err);
    return kExitComputationError;
}

// Two threads only for an input whose halves take longer to read than a
// thread (its stack and its malloc arena) takes to set up: a teacher's few
// hundred scores are read quicker on one.
int Threads(std::string_view text) {
    constexpr std::size_t kSideBySideFrom = 256 * 1024;
    return text.size() >= kSideBySideFrom && std::thread::hardware_concurrency() >= 2 ? 2 : 1;
}

int RunDeviation(std::string_view text, const Options& options, const std::string& separator,
                 OutputStream& out, std::FILE* err) {
    DeviationLines lines;
    try {
        std::optional<ValueColumn> column = ReadValueColumn(text, separator, Threads(text));
        if (!column) {
            WriteMessage(kSingleValueCheckMessage, err);
            return kExitCheckFailed;
        }
        lines = ComputeDeviationLines(FiguresOf(*column, options.divisor), column->values.Distinct(),
                                      options.precisionIndex, separator, options.divisor, Threads(text));
    } catch (const CommandError& error) {
        return ComputationFailed({}, error, out, err);
    }
    const Result result{&lines.perValue, &lines.summary};
    if (lines.error) {
        try {
            std::rethrow_exception(lines.error);
        } catch (const CommandError& error) {
            return ComputationFailed(result, error, out, err);
        }
    }
    return Deliver(result, options, out, err);
}

int RunPairs(std::string_view text, const Options& options, const std::string& separator, OutputStream& out,
             std::FILE* err) {
    std::vector<std::string> lines;
    try {
        const PairText pairs = ReadPairColumns(text, separator, Threads(text));
        if (!pairs.Passed()) {
            if (pairs.commaFault) WriteMessage(kCommaFaultMessage, err);
            if (pairs.contentFault) WriteMessage(kContentFaultMessage, err);
            return kExitCheckFailed;
        }
        const PairColumns& c = pairs.columns;
        lines = PairStatisticsLines(FiguresOf(c, options.divisor), options.precisionIndex, options.xName,
                                    options.yName, separator, options.divisor);
    } catch (const CommandError& error) {
        return ComputationFailed({}, error, out, err);
    }
    return Deliver({nullptr, &lines}, options, out, err);
}

}  // namespace

int DeliverReportingFailures(const std::function<void()>& write, std::FILE* err) {
    try {
        write();
    } catch (const FileCreationError& error) {
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitCannotCreate;
    } catch (const StreamWriteError& error) {
        WriteMessage(ErrorReportText(error.what()), err);
        return kExitWriteError;
    }
    return kExitComplete;
}

int Run(const Options& options, const std::string& separator, OutputStream& out, std::FILE* err) {
    switch (options.command) {
        case Command::Help:
            out.Write(HelpText());
            return kExitComplete;
        case Command::Version:
            out.Write("vorlent-cli " VORLENT_VERSION "\n");
            return kExitComplete;
        case Command::Sheet:
            return RunSheet(ReadInput(options.inputPath, InputBudget()).text(), options, separator, out, err);
        case Command::Deviation:
        case Command::Pairs:
            break;
    }
    const InputText input = ReadInput(options.inputPath, InputBudget());
    return options.command == Command::Deviation ? RunDeviation(input.text(), options, separator, out, err)
                                                 : RunPairs(input.text(), options, separator, out, err);
}

int Main(int argc, char** argv, int outFd, std::FILE* err) {
    // Only the locale parts the program uses: the decimal separator, the
    // character classes and the system's error texts. Loading all of them
    // cost more than a small input's whole computation.
    for (const int category : {LC_CTYPE, LC_NUMERIC, LC_MESSAGES}) std::setlocale(category, "");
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
