#include "deviation.h"

#include <algorithm>
#include <cstdint>

#include "extended.h"
#include "number_text.h"
#include "parse_number.h"
#include "rounding.h"

namespace vorlent {
namespace {

struct Values {
    std::vector<long double> x;
    std::vector<std::string> texts;
    std::size_t width = 0;  // length of the longest value text
    long double total = 0;
    bool allEqual = true;
};

Values ConvertAll(const DataLines& lines, std::string_view separator) {
    Values v;
    v.x.reserve(lines.size());
    v.texts.reserve(lines.size());
    for (const auto& line : lines) {
        const long double x = ParseNumber(line, separator);
        std::string text = NumberText(x, separator);
        v.width = std::max(v.width, text.size());
        v.total = ext::Add(v.total, x);
        if (!v.x.empty() && x != v.x.front()) v.allEqual = false;
        v.x.push_back(x);
        v.texts.push_back(std::move(text));
    }
    return v;
}

std::string PerValueLine(const std::string& valueText, std::size_t width, long double rounded,
                         std::string_view separator) {
    std::string line;
    line.reserve(width + 24);
    line.append(width - valueText.size(), ' ');
    line += valueText;
    line += "（";
    line += NumberText(rounded, separator);
    line += "）";
    return line;
}

}  // namespace

void ComputeDeviationResult(const DataLines& lines, int precisionIndex, ResultList& result,
                            std::string_view separator) {
    Values v = ConvertAll(lines, separator);
    const std::size_t n = v.x.size();
    const auto count = static_cast<long double>(n);

    // Equal values whose sum does not divide back to them exactly would leave
    // every difference from the mean a tiny non-zero number, and noise for
    // deviation values; their mean is the value itself.
    const long double mean = n > 0 && v.allEqual ? v.x.front() : ext::Div(v.total, count);

    long double variation = 0;
    for (const long double x : v.x) {
        const long double t = ext::Sub(x, mean);
        variation = ext::Add(ext::Mul(t, t), variation);
    }
    const long double sd = ext::Sqrt(ext::Div(variation, count - 1));
    const std::int32_t factor = PrecisionFactor(precisionIndex);

    std::vector<std::string> perValue;
    perValue.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        long double g = 50;
        if (sd != 0) g = ext::Add(ext::Div(ext::Mul(ext::Sub(v.x[i], mean), 10), sd), 50);
        perValue.push_back(PerValueLine(v.texts[i], v.width, RoundToFactor(g, factor), separator));
    }
    v.texts = {};
    std::sort(perValue.begin(), perValue.end());
    result.reserve(result.size() + n + 7);
    std::move(perValue.rbegin(), perValue.rend(), std::back_inserter(result));

    result.emplace_back("------------------");
    result.push_back("　　総計：" + NumberText(v.total, separator));
    result.push_back("　標本数：" + std::to_string(n));

    // Rounded in this order; a figure that cannot be rounded ends the run here.
    const long double meanShown = RoundToFactor(mean, factor);
    const long double sdShown = RoundToFactor(sd, factor);
    const long double varianceShown = RoundToFactor(ext::Div(variation, count - 1), factor);
    const long double variationShown = RoundToFactor(variation, factor);

    result.push_back("　　平均：" + NumberText(meanShown, separator));
    result.push_back("　　変動：" + NumberText(variationShown, separator));
    result.push_back("　　分散：" + NumberText(varianceShown, separator));
    result.push_back("標準偏差：" + NumberText(sdShown, separator));
}

}  // namespace vorlent
