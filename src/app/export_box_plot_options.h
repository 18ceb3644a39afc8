#pragma once
// The options of the program's headless box plot export:
//   vorlent --export-boxplot FILE --output IMAGE [--subject NAME] [--by COLUMN]
//           [--outliers] [--precision N] [--size WxH]

#include <string>
#include <vector>

#include "app/export_chart_options.h"

namespace vorlent {

struct ExportBoxPlotOptions {
    std::string dataPath = "-";  // the table, as the 成績表 reads it; "-": standard input
    std::string imagePath;
    ImageFormat format = ImageFormat::kPng;
    std::string subject;  // empty: every subject
    // The column of the rows' classes (組), as --by names it: a box per class
    // of the subject (the first when none is named). Empty: a box per subject.
    std::string byColumn;
    bool outliers = false;
    int precisionIndex = 2;
    int width = 800, height = 450;
};

// The arguments after "--export-boxplot": the data file, then options in
// any order. Throws ExportChartUsageError for a missing --output, an image
// type other than .png, .svg and .pdf, and a bad value.
//   {"class.csv", "--output", "box.svg", "--outliers"} -> class.csv, box.svg, SVG, outliers apart
ExportBoxPlotOptions ParseExportBoxPlotOptions(const std::vector<std::string>& args);

}  // namespace vorlent
