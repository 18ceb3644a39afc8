#pragma once
// The options of the program's headless chart export:
//   vorlent --export-chart FILE [--line] [--x-name T] [--y-name T]
//           [--precision N] [--size WxH] [DATAFILE]

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/command_options.h"

namespace vorlent {

enum class ImageFormat { kPng, kSvg, kPdf };

// From the file name's suffix, in any case: ".png", ".svg", ".pdf".
std::optional<ImageFormat> ImageFormatOf(std::string_view path);

struct ExportChartOptions {
    std::string imagePath;
    ImageFormat format = ImageFormat::kPng;
    bool line = false;
    std::string xName, yName;  // empty: the window's "ｘ→" and "ｙ→"
    int precisionIndex = 2;
    int width = 545, height = 381;  // the chart window's size
    std::string dataPath = "-";     // "-": standard input
};

// A usage error, with the line to print.
class ExportChartUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture's size, "WxH", each side 50 to 10000 pixels; throws
// ExportChartUsageError naming `option` otherwise.
//   "640x400" -> {640, 400}      "640" -> error
std::pair<int, int> ImageSizeOf(const std::string& value, std::string_view option = "--size");

// From the file name's suffix; throws ExportChartUsageError for another.
ImageFormat ImageFormatOrRefuse(const std::string& path);

// Whole numbers 0 to 5 for --precision; throws ExportChartUsageError otherwise.
int PrecisionIndexOf(const std::string& value);

// ReadOptions for an export's arguments (no single-dash options), its
// faults as ExportChartUsageError ("--size needs a value", "unknown option
// --frobnicate"). Returns the operands in order.
std::vector<std::string> ReadExportArguments(
    const std::vector<std::string>& args, std::span<const OptionName> options,
    const std::function<void(std::size_t, const std::string&)>& take);

// The arguments after "--export-chart". "--opt value" and "--opt=value" both
// work; "--" ends the options. Sizes are 50 to 10000 pixels each way.
//   {"a.png", "--line", "d.txt"} -> a.png, PNG, line on, data d.txt
//   {"a.gif"} -> ExportChartUsageError (unknown image type)
ExportChartOptions ParseExportChartOptions(const std::vector<std::string>& args);

}  // namespace vorlent
