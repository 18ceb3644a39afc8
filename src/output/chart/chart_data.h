#pragma once
// The pairs a chart shows: their positions as doubles, side by side in one
// flat array, and their texts as typed, for the tooltip and the
// least-squares line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/pair_check.h"
#include "output/chart/chart_points.h"

namespace vorlent {

class ChartData {
public:
    ChartData() = default;

    // The pairs of a check that passed, converted as ChartPoints converts
    // them: every line before anything is returned, so a failing line (its
    // ConversionError or OverflowError) leaves the caller's chart as it was.
    // separator is the decimal separator the texts were typed with;
    // precisionIndex (0 to 5) chooses the decimals of the line's figures.
    static ChartData FromCheck(const PairCheck& check, std::string_view separator, int precisionIndex);
    // Points given as numbers: their texts are the shortest ones that read
    // back to the same doubles.
    static ChartData FromPoints(const std::vector<ChartPoint>& points, int precisionIndex = 2);

    std::size_t Size() const { return coordinates_.size() / 2; }
    bool Empty() const { return coordinates_.empty(); }
    // x0, y0, x1, y1, ...
    const std::vector<double>& Coordinates() const { return coordinates_; }
    double X(std::size_t i) const { return coordinates_[2 * i]; }
    double Y(std::size_t i) const { return coordinates_[2 * i + 1]; }
    std::string_view XText(std::size_t i) const { return Text(2 * i); }
    std::string_view YText(std::size_t i) const { return Text(2 * i + 1); }
    const std::string& Separator() const { return separator_; }
    int PrecisionIndex() const { return precisionIndex_; }

private:
    void Add(std::string_view xText, std::string_view yText, double x, double y);
    std::string_view Text(std::size_t k) const;

    std::vector<double> coordinates_;
    // Every text, one after the other, and where each ends: one string for
    // all of them costs a fraction of a string each.
    std::string texts_;
    std::vector<std::size_t> textEnds_;
    std::string separator_ = ".";
    int precisionIndex_ = 2;
};

}  // namespace vorlent
