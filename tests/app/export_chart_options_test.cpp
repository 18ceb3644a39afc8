/*
 * Passes argument lists to ParseExportChartOptions and checks the options that come back. The
 * first plain argument is the image path, whose suffix picks the format, and the second is the
 * data path. Unusable arguments must throw ExportChartUsageError.
 */
#include "app/export_chart_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlent {
namespace {

TEST(ExportChartOptions, DefaultsAreTheWindowsChart) {
    const ExportChartOptions o = ParseExportChartOptions({"chart.png"});
    EXPECT_EQ(o.imagePath, "chart.png");
    EXPECT_EQ(o.format, ImageFormat::kPng);
    EXPECT_FALSE(o.line);
    EXPECT_EQ(o.xName, "");
    EXPECT_EQ(o.precisionIndex, 2);
    EXPECT_EQ(o.width, 545);
    EXPECT_EQ(o.height, 381);
    // With no second path this is "-", which a caller may also pass outright, as with a.pdf below.
    EXPECT_EQ(o.dataPath, "-");
}

TEST(ExportChartOptions, EveryOptionInBothSpellings) {
    // Options may stand before, between or after the paths, with the value after "=" or as the
    // next argument.
    const ExportChartOptions o =
        ParseExportChartOptions({"--line", "out.SVG", "--x-name", "重さ（g）", "--y-name=時間",
                                 "--precision=4", "--size", "800x600", "data.txt"});
    EXPECT_EQ(o.imagePath, "out.SVG");
    EXPECT_EQ(o.format, ImageFormat::kSvg);
    EXPECT_TRUE(o.line);
    EXPECT_EQ(o.xName, "重さ（g）");
    EXPECT_EQ(o.yName, "時間");
    EXPECT_EQ(o.precisionIndex, 4);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_EQ(o.dataPath, "data.txt");

    EXPECT_EQ(ParseExportChartOptions({"a.pdf", "-"}).format, ImageFormat::kPdf);
    // After a bare "--" a leading dash no longer marks an option.
    EXPECT_EQ(ParseExportChartOptions({"--", "--odd.png"}).imagePath, "--odd.png");
}

TEST(ExportChartOptions, BadUsage) {
    // Precision 6 is already too high, though 4 passes above; the last case ends before its value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"chart.gif"},
        {"chart"},
        {"a.png", "b.txt", "c.txt"},
        {"a.png", "--colour", "red"},
        {"a.png", "--precision", "6"},
        {"a.png", "--precision=-1"},
        {"a.png", "--precision", "2.5"},
        {"a.png", "--size", "800"},
        {"a.png", "--size", "40x300"},
        {"a.png", "--size", "800x20000"},
        {"a.png", "--size", "x300"},
        {"a.png", "--x-name"},
    };
    for (const auto& args : cases) {
        // Joined so a failure shows which arguments were accepted.
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        EXPECT_THROW(ParseExportChartOptions(args), ExportChartUsageError) << shown;
    }
}

}  // namespace
}  // namespace vorlent
