#include "cli_run.h"

#include <clocale>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "deviation.h"
#include "errors.h"
#include "file_errors.h"
#include "file_messages.h"
#include "input_file.h"
#include "message_catalog.h"
#include "pair_check.h"
#include "pair_columns.h"
#include "pair_statistics.h"
#include "result_sink.h"
#include "sheet_command.h"
#include "shown_text.h"
#include "single_value_check.h"
#include "two_thread_halves.h"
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
            if (!bytes.Unsaved().empty()) WriteMessage(ShiftJisWarning(bytes.Unsaved()), err);
        },
        options.outputPath.value_or("-"), err);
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
const HalvesRunner& Halves(std::string_view text) {
    constexpr std::size_t kSideBySideFrom = 256 * 1024;
    static const TwoThreadHalves halves(UsefulThreads());
    return text.size() >= kSideBySideFrom ? static_cast<const HalvesRunner&>(halves) : HalvesInOrder();
}

int RunDeviation(std::string_view text, const Options& options, const std::string& separator,
                 OutputStream& out, std::FILE* err) {
    DeviationLines lines;
    try {
        std::optional<ValueColumn> column = ReadValueColumn(text, separator, Halves(text));
        if (!column) {
            WriteMessage(kSingleValueCheckMessage, err);
            return kExitCheckFailed;
        }
        const ColumnFigures figures = FiguresOf(*column, options.divisor);
        ValueCounts distinct = column->values.Distinct();
        column.reset();  // the lines below need only the distinct values
        lines = ComputeDeviationLines(figures, std::move(distinct), options.precisionIndex, separator,
                                      options.divisor, Halves(text));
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
        const PairText pairs = ReadPairColumns(text, separator, Halves(text));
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

int DeliverReportingFailures(const std::function<void()>& write, std::string_view target, std::FILE* err) {
    try {
        write();
    } catch (const FileCreationError& error) {
        WriteMessage(CreationMessage(error), err);
        return kExitCannotCreate;
    } catch (const StreamWriteError& error) {
        WriteMessage(WriteErrorMessage(target, error.Reason()), err);
        return kExitWriteError;
    }
    return kExitComplete;
}

namespace {

// An input that cannot be read is a usage error (exit 64).
InputText ReadInputOrRefuse(const std::string& path) {
    try {
        return ReadInput(path, InputBudget());
    } catch (const InputReadError& error) {
        throw UsageError{ReadErrorMessage(error.path(), error.error())};
    }
}

}  // namespace

DecodedInput DecodedText(std::string_view bytes, const std::string& path) {
    try {
        return DecodeInputOrRefuse(bytes, path);
    } catch (const NotTextError& error) {
        throw UsageError{error.what()};
    }
}

int Run(const Options& options, const std::string& separator, OutputStream& out, std::FILE* err) {
    switch (options.command) {
        case Command::Help:
            out.Write(HelpText(options.helpTopic));
            return kExitComplete;
        case Command::Version:
            out.Write("vorlent-cli " VORLENT_VERSION "\n");
            return kExitComplete;
        case Command::Sheet:
            return RunSheet(ReadInputOrRefuse(options.inputPath).bytes(), options, separator, out, err);
        case Command::Deviation:
        case Command::Pairs:
            break;
    }
    const InputText input = ReadInputOrRefuse(options.inputPath);
    const DecodedInput text = DecodedText(input.bytes(), options.inputPath);
    return options.command == Command::Deviation ? RunDeviation(text.text(), options, separator, out, err)
                                                 : RunPairs(text.text(), options, separator, out, err);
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
        WriteMessage(WriteErrorMessage("-", FileFaultText(FileFaultOf(out.error()), out.error())), err);
        return kExitWriteError;
    }
    return code;
}

}  // namespace vorlent::cli
