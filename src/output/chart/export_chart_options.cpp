/*
 * Turns the arguments that follow --export-chart into an ExportChartOptions, or throws
 * ExportChartUsageError with the offending text. The parser walks the arguments once, setting
 * options as it meets them and collecting the rest as operands. The operands are judged after the
 * walk, so a bad option is reported before a missing or surplus file name.
 */
#include "output/chart/export_chart_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vorlent {
namespace {

constexpr int kLeastSide = 50;
constexpr int kLargestSide = 10000;

// Lowercases the text's characters but not the suffix's, so the suffix must be given in lowercase:
// "plot.PNG" ends with ".png".
bool EndsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12a", "+5" and a value too large for int give nullopt.
    // "-3" does parse, so callers check the range.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// text is one side; size is the whole value, needed for the message.
int Side(std::string_view text, const std::string& size) {
    const std::optional<int> side = WholeNumber(text);
    if (!side || *side < kLeastSide || *side > kLargestSide)
        throw ExportChartUsageError("--size: " + size + " is not WxH, each 50 to 10000");
    return *side;
}

}  // namespace

std::optional<ImageFormat> ImageFormatOf(std::string_view path) {
    if (EndsWith(path, ".png")) return ImageFormat::kPng;
    if (EndsWith(path, ".svg")) return ImageFormat::kSvg;
    if (EndsWith(path, ".pdf")) return ImageFormat::kPdf;
    return std::nullopt;
}

ExportChartOptions ParseExportChartOptions(const std::vector<std::string>& args) {
    ExportChartOptions options;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and words with a single dash count as operands, as does everything after
        // "--".
        if (optionsEnded || arg == "-" || arg.rfind("--", 0) != 0) {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--line") {
            options.line = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Without "=", equals is npos and substr returns the whole argument. "--line=1" also gets
        // this far and is refused as unknown.
        const std::string name = arg.substr(0, equals);
        std::string value;
        if (name != "--x-name" && name != "--y-name" && name != "--precision" && name != "--size")
            throw ExportChartUsageError("unknown option " + name);
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, even if it starts with "--"; the
            // increment keeps the loop from reading it again.
            value = args[++i];
        } else {
            throw ExportChartUsageError(name + " needs a value");
        }
        if (name == "--x-name") {
            options.xName = value;
        } else if (name == "--y-name") {
            options.yName = value;
        } else if (name == "--precision") {
            const std::optional<int> n = WholeNumber(value);
            if (!n || *n < 0 || *n > 5)
                throw ExportChartUsageError("--precision: " + value + " is not 0 to 5");
            options.precisionIndex = *n;
        } else {
            // Splits at the first x: "800x600" gives 800 and 600, while "800x600x2" fails because
            // "600x2" is not a whole number.
            const std::size_t x = value.find('x');
            if (x == std::string::npos)
                throw ExportChartUsageError("--size: " + value + " is not WxH, each 50 to 10000");
            options.width = Side(std::string_view(value).substr(0, x), value);
            options.height = Side(std::string_view(value).substr(x + 1), value);
        }
    }
    if (operands.empty()) throw ExportChartUsageError("--export-chart needs the image file's name");
    if (operands.size() > 2) throw ExportChartUsageError("more than one data file: " + operands[2]);
    options.imagePath = operands[0];
    const std::optional<ImageFormat> format = ImageFormatOf(options.imagePath);
    if (!format)
        throw ExportChartUsageError("unknown image type of " + options.imagePath +
                                    " (use .png, .svg or .pdf)");
    options.format = *format;
    // With one operand, dataPath keeps its default.
    if (operands.size() == 2) options.dataPath = operands[1];
    return options;
}

}  // namespace vorlent
