/*
 * Runs the program from the arguments to the exit code. Main parses the arguments and calls Run,
 * which reads the input, refuses an output that is the same file, computes, and passes the result
 * to Finish and Deliver; sheets go to their own functions. Bad usage, unreadable input and
 * exhausted memory travel as exceptions to Main, while file creation and write errors become codes
 * in DeliverReportingFailures. A failed write to standard output is kept in the shared
 * OutputStream, and Main turns it into an exit code at the end.
 */
#include "cli/cli_run.h"

#include <clocale>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "app/command_errors.h"
#include "app/deviation_command.h"
#include "app/messages/message_catalog.h"
#include "app/pairs_command.h"
#include "app/result_bytes.h"
#include "app/result_files.h"
#include "app/summary_command.h"
#include "cli/sheet_command.h"
#include "platform/input_file.h"
#include "platform/locale_separator.h"

namespace vorlent::cli {
namespace {

void WriteMessage(const std::string& message, std::FILE* err) {
    std::fputs(message.c_str(), err);
    std::fputc('\n', err);
}

// A line comes with a repeat count, passed on so that repeats need not be stored one by one.
// Finish closes the encoder, so callers flush, commit or ask for Unsaved after this returns.
void WriteLines(const CommandResult& result, LineBytes& bytes) {
    result.ForEachLine([&bytes](std::string_view line, std::size_t times) { bytes.Line(line, times); });
    bytes.Finish();
}

// A complete result goes to standard output as UTF-8 lines, or with --output
// only there, in the bytes the window's save writes.
int Deliver(const CommandResult& result, const Options& options, OutputStream& out, std::FILE* err) {
    return DeliverReportingFailures(
        [&] {
            // Leaving --output out and giving "--output -" differ: the first writes UTF-8 with LF,
            // the second sends the Shift-JIS, CR LF bytes of the saved file to standard output.
            if (!options.outputPath) {
                LineBytes lines(LineBytesForm::kUtf8Lf, [&out](std::string_view piece) { out.Write(piece); });
                WriteLines(result, lines);
                out.Flush();
                return;
            }
            std::unique_ptr<ResultFileWriter> file;  // none for "-"
            if (*options.outputPath != "-")
                file = std::make_unique<ResultFileWriter>(*options.outputPath, OtherFiles::kWrittenDirectly);
            LineBytes bytes(LineBytesForm::kShiftJisCrLf, [&](std::string_view piece) {
                if (file)
                    file->Write(piece);
                else
                    out.Write(piece);
            });
            WriteLines(result, bytes);
            // Commit is reached after the last line has been written; an exception on the way
            // skips it and goes to DeliverReportingFailures.
            if (file)
                file->Commit();
            else
                out.Flush();
            // Characters that Shift-JIS could not hold lead to a warning and not to a failure: the
            // result is already delivered and the exit code stays kExitComplete.
            if (!bytes.Unsaved().empty()) WriteMessage(ShiftJisWarning(bytes.Unsaved()), err);
        },
        options.outputPath.value_or("-"), err);
}

// The check's messages (exit 2); the lines written before an error (exit 1);
// or the whole result.
int Finish(const CommandResult& result, const Options& options, OutputStream& out, std::FILE* err) {
    // A failed check comes first and writes nothing to standard output, so a reader of the results
    // does not get half a table.
    if (result.CheckFailed()) {
        for (const std::string& message : result.checkMessages) WriteMessage(message, err);
        return kExitCheckFailed;
    }
    // The lines up to the error go to standard output in UTF-8 even with --output, so an existing
    // output file is left as it was. The flush comes before the report so that the lines appear
    // ahead of it when both go to one terminal.
    if (result.error) {
        LineBytes lines(LineBytesForm::kUtf8Lf, [&out](std::string_view piece) { out.Write(piece); });
        WriteLines(result, lines);
        out.Flush();
        WriteMessage(result.ErrorReport(), err);
        return kExitComputationError;
    }
    return Deliver(result, options, out, err);
}

}  // namespace

// Two kinds of failure are turned into codes here. Others, such as std::bad_alloc, pass through to
// the caller, and Main reports them.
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

// An input that cannot be read ends the run as bad usage does (exit 64).
InputText ReadInputOrRefuse(const std::string& path) {
    try {
        return ReadInput(path, InputBudget());
    } catch (const InputReadError& error) {
        throw InputFileError{ReadErrorMessage(error.path(), error.error())};
    }
}

// Writing the result over the input would lose the class's own file (or,
// as a workbook, the input's other sheets): refused before anything is
// computed or written, whatever name or link leads to the file.
bool OutputIsTheInput(const InputText& input, const Options& options, std::FILE* err) {
    // Without an identity for the input there is nothing to compare. The test also has to come
    // first because two missing identities could compare as equal and refuse a good output.
    if (!options.outputPath || *options.outputPath == "-" || !input.identity()) return false;
    if (RegularFileIdentity(*options.outputPath) != input.identity()) return false;
    WriteMessage(SameAsInputMessage(*options.outputPath), err);
    return true;
}

}  // namespace

DecodedInput DecodedText(std::string_view bytes, const std::string& path) {
    try {
        return DecodeInputOrRefuse(bytes, path);
    } catch (const NotTextError& error) {
        throw InputFileError{error.what()};
    }
}

// Help and Version are answered before any input is touched, so they do not wait on standard
// input. Their text is not flushed here; Main does that.
int Run(const Options& options, const std::string& separator, OutputStream& out, std::FILE* err) {
    switch (options.command) {
        case Command::Help:
            out.Write(HelpText(options.helpTopic));
            return kExitComplete;
        case Command::Version:
            out.Write("vorlent-cli " VORLENT_VERSION "\n");
            return kExitComplete;
        case Command::Deviation:
        case Command::Pairs:
        case Command::Sheet:
        case Command::Summary:
            break;
    }
    // Only sheet accepts --by-file, so no test of the command is needed. Each file is compared
    // with the output right after it is read, and the computation starts once all have passed.
    if (options.byFile) {
        std::vector<GradeFile> files;
        for (const std::string& path : options.gradeFiles) {
            files.push_back({path, ReadInputOrRefuse(path)});
            if (OutputIsTheInput(files.back().input, options, err)) return kExitCannotCreate;
        }
        return RunGradeSheet(std::move(files), options, separator, out, err);
    }
    InputText input = ReadInputOrRefuse(options.inputPath);
    if (OutputIsTheInput(input, options, err)) return kExitCannotCreate;
    // The sheet gets the bytes undecoded, since they may be an .xlsx or .ods file, which
    // DecodedText would refuse as not being text.
    if (options.command == Command::Sheet) return RunSheet(std::move(input), options, separator, out, err);
    const DecodedInput text = DecodedText(input.bytes(), options.inputPath);
    const CommandChoices choices{options.precisionIndex, options.divisor, separator};
    switch (options.command) {
        case Command::Deviation:
            return Finish(RunDeviationCommand(text.text(), choices), options, out, err);
        case Command::Summary:
            return Finish(RunSummaryCommand(text.text(), choices), options, out, err);
        // Pairs is what remains: Help and Version returned in the first switch and Sheet just
        // above.
        default:
            return Finish(RunPairsCommand(text.text(), choices, options.xName, options.yName), options, out,
                          err);
    }
}

int Main(int argc, char** argv, int outFd, std::FILE* err) {
    // Only the locale parts the program uses: the character classes, the
    // system's error texts and (LocaleDecimalSeparator) the decimal
    // separator. Loading all of them cost more than a small input's whole
    // computation.
    for (const int category : {LC_CTYPE, LC_MESSAGES}) std::setlocale(category, "");
    // The loop above does not set LC_NUMERIC; the separator is instead handed down as a string
    // through Run to the commands.
    const std::string& separator = LocaleDecimalSeparator();
    OutputStream out(outFd);
    int code = kExitComplete;
    // Declared outside the try so the handler can still use it; it stays "-" if memory runs out
    // while the arguments are being parsed.
    std::string inputPath = "-";  // for the message when memory runs out
    try {
        // Skips the program name, so argc must be at least 1 for the range to be valid.
        const Options options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
        inputPath = options.inputPath;
        code = Run(options, separator, out, err);
    } catch (const UsageError& usage) {
        std::fprintf(err, "vorlent-cli: %s\n%s", usage.reason.c_str(), UsageText().c_str());
        return kExitUsage;
    } catch (const InputFileError& error) {
        std::fprintf(err, "vorlent-cli: %s\n", error.reason.c_str());
        return kExitUsage;
    } catch (const std::bad_alloc&) {
        std::fprintf(err, "vorlent-cli: %s\n", TooLargeForMemoryMessage(inputPath).c_str());
        return kExitOutOfMemory;
    }
    // The last chance to notice a failed write, for instance to a full disk. It replaces whatever
    // code the run ended with, so even a finished computation exits with kExitWriteError when its
    // lines did not get out.
    if (!out.Flush()) {
        WriteMessage(WriteErrorMessage("-", FileFaultText(FileFaultOf(out.error()), out.error())), err);
        return kExitWriteError;
    }
    return code;
}

}  // namespace vorlent::cli
