/*
 * Reads the arguments of the chart export and holds the checks the export parsers share: image
 * size, precision and image type. ReadExportArguments lets ReadOptions do the walking, passes each
 * option to the caller's callback and gathers the operands. Whatever is refused leaves as an
 * ExportChartUsageError whose text is the line to print.
 */
#include "app/export_chart_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tuple>

#include "app/command_options.h"

namespace vorlent {
namespace {

constexpr int kLeastSide = 50;
constexpr int kLargestSide = 10000;

bool EndsWith(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    // Only the path's characters are lowered, so the suffix passed in must be lower case already.
    // "A.PNG" matches ".png".
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12px" stops at the p and is refused, as are an empty
    // text, a leading blank or plus sign, and a number too large for int.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::pair<int, int> ImageSizeOf(const std::string& value, std::string_view option) {
    const auto refuse = [&] {
        return ExportChartUsageError(std::string(option) + ": " + value + " is not WxH, each 50 to 10000");
    };
    const auto side = [&](std::string_view text) {
        const std::optional<int> n = WholeNumber(text);
        if (!n || *n < kLeastSide || *n > kLargestSide) throw refuse();
        return *n;
    };
    // Splits at the first x. "640x400x2" leaves "400x2" for the height, which is no whole number,
    // so the value is refused; a capital X does not separate.
    const std::size_t x = value.find('x');
    if (x == std::string::npos) throw refuse();
    return {side(std::string_view(value).substr(0, x)), side(std::string_view(value).substr(x + 1))};
}

ImageFormat ImageFormatOrRefuse(const std::string& path) {
    const std::optional<ImageFormat> format = ImageFormatOf(path);
    if (!format) throw ExportChartUsageError("unknown image type of " + path + " (use .png, .svg or .pdf)");
    return *format;
}

int PrecisionIndexOf(const std::string& value) {
    const std::optional<int> n = WholeNumber(value);
    // WholeNumber accepts a minus sign, so the lower bound has to be tested as well.
    if (!n || *n < 0 || *n > 5) throw ExportChartUsageError("--precision: " + value + " is not 0 to 5");
    return *n;
}

std::optional<ImageFormat> ImageFormatOf(std::string_view path) {
    if (EndsWith(path, ".png")) return ImageFormat::kPng;
    if (EndsWith(path, ".svg")) return ImageFormat::kSvg;
    if (EndsWith(path, ".pdf")) return ImageFormat::kPdf;
    return std::nullopt;
}

// The number given to `take` is the option's place in `options`; callers switch on it with an enum
// in the same order.
std::vector<std::string> ReadExportArguments(
    const std::vector<std::string>& args, std::span<const OptionName> options,
    const std::function<void(std::size_t, const std::string&)>& take) {
    std::vector<std::string> operands;
    // Only OptionError is translated. A usage error thrown by `take`, such as a bad --size, passes
    // through with its own text.
    try {
        ReadOptions(args, {.options = options, .singleDashOptions = false},
                    {take, [&operands](const std::string& operand) { operands.push_back(operand); }});
    } catch (const OptionError& error) {
        // "--line=..." is no option either.
        throw ExportChartUsageError(error.fault == OptionFault::kNoValue ? error.name + " needs a value"
                                                                         : "unknown option " + error.name);
    }
    return operands;
}

ExportChartOptions ParseExportChartOptions(const std::vector<std::string>& args) {
    // Must stay in the order of kOptions, whose places these values are.
    enum Option : std::size_t { kLine, kXName, kYName, kPrecision, kSize };
    static constexpr OptionName kOptions[] = {
        {"--line", false}, {"--x-name"}, {"--y-name"}, {"--precision"}, {"--size"}};
    ExportChartOptions options;
    const auto take = [&options](std::size_t option, const std::string& value) {
        switch (option) {
            case kLine:
                options.line = true;
                return;
            case kXName:
                options.xName = value;
                return;
            case kYName:
                options.yName = value;
                return;
            case kPrecision:
                options.precisionIndex = PrecisionIndexOf(value);
                return;
            case kSize:
                std::tie(options.width, options.height) = ImageSizeOf(value);
        }
    };
    const std::vector<std::string> operands = ReadExportArguments(args, kOptions, take);
    if (operands.empty()) throw ExportChartUsageError("--export-chart needs the image file's name");
    // The first operand is the image and the second the data, so the third is the one to name:
    // {"a.png", "d.txt", "e.txt"} reports e.txt.
    if (operands.size() > 2) throw ExportChartUsageError("more than one data file: " + operands[2]);
    options.imagePath = operands[0];
    options.format = ImageFormatOrRefuse(options.imagePath);
    // With a single operand dataPath keeps its "-", standard input.
    if (operands.size() == 2) options.dataPath = operands[1];
    return options;
}

}  // namespace vorlent
