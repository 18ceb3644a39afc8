/*
 * Reads the arguments of the box plot export into one options struct. ReadExportArguments walks
 * the arguments and hands each option to the callback, which stores it; the data file and the
 * image path are checked once everything has been read.
 */
#include "app/export_box_plot_options.h"

#include <tuple>

#include "app/command_options.h"

namespace vorlent {

ExportBoxPlotOptions ParseExportBoxPlotOptions(const std::vector<std::string>& args) {
    // The enumerators index kOptions, so both lists must keep the same order.
    enum Option : std::size_t { kOutput, kSubject, kBy, kOutliers, kPrecision, kSize };
    static constexpr OptionName kOptions[] = {{"--output"},          {"--subject"},   {"--by"},
                                              {"--outliers", false}, {"--precision"}, {"--size"}};
    ExportBoxPlotOptions options;
    const auto take = [&options](std::size_t option, const std::string& value) {
        switch (option) {
            case kOutput:
                options.imagePath = value;
                return;
            case kSubject:
                options.subject = value;
                return;
            case kBy:
                // An empty column is refused because an empty byColumn already means a box per
                // subject.
                if (value.empty()) throw ExportChartUsageError("--by needs a column");
                options.byColumn = value;
                return;
            case kOutliers:
                options.outliers = true;
                return;
            case kPrecision:
                options.precisionIndex = PrecisionIndexOf(value);
                return;
            case kSize:
                std::tie(options.width, options.height) = ImageSizeOf(value);
        }
    };
    const std::vector<std::string> operands = ReadExportArguments(args, kOptions, take);
    if (operands.size() > 1) throw ExportChartUsageError("more than one data file: " + operands[1]);
    if (!operands.empty()) options.dataPath = operands[0];
    // Checked only now since --output may come anywhere; "--output=" with nothing after it ends
    // here too.
    if (options.imagePath.empty()) throw ExportChartUsageError("--export-boxplot needs --output IMAGE");
    options.format = ImageFormatOrRefuse(options.imagePath);
    return options;
}

}  // namespace vorlent
