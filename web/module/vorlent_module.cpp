// What the browser page calls. Files pass through the module's memory file
// system: the page writes the input, calls one of these, reads the output.

#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/data_lines.h"
#include "analysis/errors.h"
#include "analysis/number_text.h"
#include "analysis/pair_check.h"
#include "app/chart_command.h"
#include "cli/cli_run.h"
#include "module_files.h"
#include "output/chart/axis_scale.h"
#include "output/chart/chart_data.h"
#include "output/chart/chart_line.h"
#include "app/messages/message_catalog.h"
#include "output/encoding/text_decoding.h"

namespace {

using vorlent::web::Number;
using vorlent::web::Quoted;
using vorlent::web::ReadWhole;
using vorlent::web::WriteWhole;

std::string AxisJson(const vorlent::AxisScale& a) {
    return "{\"min\":" + Number(a.min) + ",\"max\":" + Number(a.max) +
           ",\"intervals\":" + std::to_string(a.intervals) + ",\"step\":" + Number(a.ticks.step) +
           ",\"anchor\":" + Number(a.ticks.anchor) + ",\"format\":" + Quoted(a.ticks.labelFormat) + "}";
}

}  // namespace

extern "C" {

// vorlent-cli with `args` (one per line, without the program name): standard
// output's bytes to outPath, standard error's to errPath. Returns the exit code.
EMSCRIPTEN_KEEPALIVE int vorlent_run(const char* args, const char* outPath, const char* errPath) {
    std::vector<std::string> words{"vorlent-cli"};
    std::istringstream lines(args);
    for (std::string word; std::getline(lines, word);) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    const int out = ::open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::FILE* err = std::fopen(errPath, "wb");
    const int code = vorlent::cli::Main(static_cast<int>(words.size()), argv.data(), out, err);
    std::fclose(err);
    ::close(out);
    return code;
}

// A text file's bytes as UTF-8 with LF line ends, as the windows open it.
// Returns 0 UTF-8, 1 Shift-JIS, 2 UTF-16 LE, 3 UTF-16 BE; -1 when it is not text.
EMSCRIPTEN_KEEPALIVE int vorlent_decode(const char* inPath, const char* outPath) {
    const std::optional<vorlent::DecodedText> decoded = vorlent::DecodeTextFile(ReadWhole(inPath));
    if (!decoded || !WriteWhole(outPath, decoded->utf8)) return -1;
    return static_cast<int>(decoded->encoding);
}

// The scatter chart of the pairs in inPath (UTF-8) as JSON to outPath: the
// points, both axes' scales for a plot width x height pixels, and the
// least-squares line with its label. Returns 0, 2 when the pairs' check
// fails, 1 when a pair cannot be converted (the message in "error").
EMSCRIPTEN_KEEPALIVE int vorlent_chart(const char* inPath, int precisionIndex, double width, double height,
                                       double markerSize, const char* outPath) {
    const std::string text = ReadWhole(inPath);
    std::string json;
    int code = 0;
    try {
        const vorlent::ChartCommandResult run =
            vorlent::RunChartCommand(text, {.precisionIndex = precisionIndex});
        if (run.CheckFailed()) return 2;
        const vorlent::ChartData& data = run.data;
        const vorlent::ChartLine line = vorlent::ComputeChartLine(data);
        double minX = data.X(0), maxX = minX, minY = data.Y(0), maxY = minY;
        std::string points;
        for (std::size_t i = 0; i < data.Size(); ++i) {
            minX = std::min(minX, data.X(i));
            maxX = std::max(maxX, data.X(i));
            minY = std::min(minY, data.Y(i));
            maxY = std::max(maxY, data.Y(i));
            if (i) points += ',';
            points += Number(data.X(i)) + ',' + Number(data.Y(i));
        }
        const vorlent::TickSpacing horizontal{50, 7};
        json = "{\"points\":[" + points +
               "],\"x\":" + AxisJson(vorlent::ScaleAxis(minX, maxX, width, markerSize, horizontal)) +
               ",\"y\":" + AxisJson(vorlent::ScaleAxis(minY, maxY, height, markerSize)) +
               ",\"label\":" + Quoted(line.label);
        if (line.fit)
            json += ",\"slope\":" + Number(static_cast<double>(line.fit->slope)) +
                    ",\"intercept\":" + Number(static_cast<double>(line.fit->intercept));
        json += "}";
    } catch (const vorlent::CommandError& error) {
        json = "{\"error\":" + Quoted(vorlent::CommandErrorMessage(error)) + "}";
        code = 1;
    }
    return WriteWhole(outPath, json) ? code : -1;
}

}  // extern "C"
