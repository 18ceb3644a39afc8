// The deviation and pairs commands for the page, and opening a text file.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "app/decoded_input.h"
#include "app/deviation_command.h"
#include "app/pairs_command.h"
#include "app/result_bytes.h"
#include "module_calls.h"

namespace vorlent::web {
namespace {

// Turns a request into a CommandResult, then writes its lines into one string: UTF-8 with LF for
// the page, Shift-JIS with CR LF for the saved file. Run normalises the text and picks the
// command; both entry points check the result before WrittenLines goes through it. Each call
// computes the result afresh, so the file does not depend on an earlier RunLines.
CommandResult Run(const LinesRequest& request) {
    const std::string text = TextAsRead(request.text);
    return request.command == LinesCommand::kDeviation
               ? RunDeviationCommand(text, request.choices)
               : RunPairsCommand(text, request.choices, request.xName, request.yName);
}

// A line comes with a repeat count, so the counts are summed: a line given with times 3 adds 3.
std::size_t LineCount(const CommandResult& result) {
    std::size_t lines = 0;
    result.ForEachLine([&lines](std::string_view, std::size_t times) { lines += times; });
    return lines;
}

// The result's lines in `form`, a chunk at a time, each chunk's share told.
std::string WrittenLines(const CommandResult& result, LineBytesForm form, std::size_t& lines,
                         const emscripten::val& progress) {
    const bool tell = progress.typeOf().as<std::string>() == "function";
    // At least 1, so that an empty result does not divide 0 by 0.
    const double total = static_cast<double>(std::max<std::size_t>(LineCount(result), 1));
    std::string bytes;
    lines = 0;
    LineBytes writer(form, [&](std::string_view piece) {
        bytes += piece;
        // lines grows only after writer.Line returns, so the share leaves out the line being
        // written: 50 of 200 done gives 0.25.
        if (tell) progress(std::min(static_cast<double>(lines) / total, 1.0));
    });
    result.ForEachLine([&](std::string_view line, std::size_t times) {
        writer.Line(line, times);
        lines += times;
    });
    writer.Finish();
    if (tell) progress(1.0);
    return bytes;
}

}  // namespace

std::string TextAsRead(const std::string& text) {
    try {
        DecodedInput decoded = DecodeInputOrRefuse(text, "-");
        return decoded.ViewsBytes() ? std::string(decoded.text()) : std::move(decoded).TakeConverted();
    } catch (const NotTextError&) {
        // Refused text goes on unchanged, so the caller's command still runs on it.
        return text;
    }
}

// A val, because embind would decode a returned std::string as UTF-8, which Shift-JIS bytes are
// not.
emscripten::val BytesArray(std::string_view bytes) {
    // A copy: the view into the module's memory lasts only until it grows.
    return emscripten::val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
}

LinesResult RunLines(const LinesRequest& request, emscripten::val progress) {
    const CommandResult result = Run(request);
    LinesResult shown;
    if (result.CheckFailed()) {
        shown.checkMessages = result.checkMessages;
        return shown;
    }
    std::size_t lines = 0;
    shown.text = WrittenLines(result, LineBytesForm::kUtf8Lf, lines, progress);
    shown.lineCount = static_cast<int>(lines);
    shown.errorReport = result.ErrorReport();
    // An error that comes after the check keeps the written lines in text but leaves complete
    // false; ResultFile gives null for the same result.
    shown.complete = !result.error;
    return shown;
}

emscripten::val ResultFile(const LinesRequest& request, emscripten::val progress) {
    const CommandResult result = Run(request);
    if (result.CheckFailed() || result.error) return emscripten::val::null();
    std::size_t lines = 0;
    return BytesArray(WrittenLines(result, LineBytesForm::kShiftJisCrLf, lines, progress));
}

OpenedText OpenText(const std::string& bytes) {
    std::optional<DecodedText> decoded = DecodeTextFile(bytes);
    if (!decoded) return {};
    return {true, std::move(decoded->utf8), static_cast<int>(decoded->encoding)};
}

}  // namespace vorlent::web
