// Deviation values of random data (fixed seed): each is the exact one
// rounded at five decimals, and they average 50 and have the sample
// standard deviation 10, up to that rounding.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "analysis/deviation.h"
#include "analysis/errors.h"
#include "analysis/parse_number.h"
#include "exact_column_reference.h"

namespace vorlent {
namespace {

// Values as the input check lets them through: digits and a full stop, at
// scales from thousandths to billions, some on a large base with a tiny
// spread, some all equal.
DataLines RandomLines(std::mt19937_64& rng) {
    const std::size_t n = 2 + rng() % 60;
    const int kind = static_cast<int>(rng() % 5);
    DataLines lines;
    for (std::size_t i = 0; i < n; ++i) {
        switch (kind) {
            case 0:
                lines.push_back(std::to_string(rng() % 101));
                break;
            case 1:
                lines.push_back(std::to_string(rng() % 1000) + "." + std::to_string(rng() % 100000));
                break;
            case 2:
                lines.push_back("1000000." + std::to_string(rng() % 1000));
                break;
            case 3:
                lines.push_back(std::to_string(rng() % 10000000000ULL) + "." + std::to_string(rng() % 1000));
                break;
            default:
                lines.push_back("0.3");
                break;
        }
    }
    return lines;
}

// The deviation value of each per-value line "<value>（<deviation value>）".
std::vector<std::string> DeviationTexts(const ResultList& result, std::size_t n) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& line = result.at(i);
        const std::size_t open = line.find("（") + std::string("（").size();
        texts.push_back(line.substr(open, line.rfind("）") - open));
    }
    return texts;
}

// The shown deviation values against the exact ones, both from the highest
// down (the lines stand in byte order, the values in numeric order).
void ExpectExactDeviationValues(const DataLines& lines, std::vector<std::string> shown) {
    std::vector<exact::Scaled> values;
    for (const auto& line : lines) values.push_back(exact::ScaledDecimal(line));
    const exact::ColumnReference reference(values, false);
    std::vector<long double> expected;
    for (const exact::Scaled v : values) expected.push_back(reference.DeviationValue(v));
    std::sort(expected.begin(), expected.end(), std::greater<>());
    std::sort(shown.begin(), shown.end(),
              [](const std::string& a, const std::string& b) { return ParseNumber(a) > ParseNumber(b); });
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(exact::ShowsRounded(shown[i], expected[i], 5)) << ::testing::PrintToString(lines);
}

// Each value is off by at most 0.000005 after rounding, so the mean is too,
// and the standard deviation by at most 0.000005 * sqrt(n / (n - 1)).
TEST(DeviationProperty, ValuesAverageFiftyWithStandardDeviationTen) {
    std::mt19937_64 rng(50);
    int spread = 0;
    for (int run = 0; run < 3000; ++run) {
        const DataLines lines = RandomLines(rng);
        const std::size_t n = lines.size();
        ResultList result;
        try {
            ComputeDeviationResult(lines, 5, result);
        } catch (const InvalidOperationError&) {
            // A variation of billions cannot be rounded at five decimals; the
            // per-value lines are written before that.
        }
        const std::vector<std::string> texts = DeviationTexts(result, n);
        ExpectExactDeviationValues(lines, texts);
        std::vector<long double> g;
        for (const std::string& text : texts) g.push_back(static_cast<long double>(ParseNumber(text)));

        long double sum = 0;
        for (const long double v : g) sum += v;
        const long double mean = sum / n;
        long double squares = 0;
        for (const long double v : g) squares += (v - mean) * (v - mean);
        const long double sd = std::sqrt(squares / (n - 1));

        bool allEqual = true;
        for (const auto& line : lines) allEqual = allEqual && ParseNumber(line) == ParseNumber(lines[0]);
        const std::string shown = ::testing::PrintToString(lines);
        EXPECT_NEAR(mean, 50, 0.0000051L) << shown;
        if (allEqual) {
            EXPECT_EQ(sd, 0) << shown;
        } else {
            EXPECT_NEAR(sd, 10, 0.0000051L * std::sqrt(static_cast<long double>(n) / (n - 1))) << shown;
            ++spread;
        }
        if (HasFailure()) return;  // the first failing data say enough
    }
    EXPECT_GT(spread, 2000);
}

// Per-value lines in descending byte order on many distinct values: texts longer than 16 bytes that share
// their beginning, value texts that round to the same 15 digits and are told
// apart by their deviation values alone, and texts of different lengths.
TEST(DeviationProperty, PerValueLinesStandInDescendingByteOrder) {
    std::mt19937_64 rng(16);
    for (int run = 0; run < 200; ++run) {
        DataLines lines;
        const std::size_t n = 2 + rng() % 3000;
        for (std::size_t i = 0; i < n; ++i) {
            switch (rng() % 4) {
                case 0:
                    lines.push_back("1234567890." + std::to_string(rng() % 100000));
                    break;
                case 1:  // 17 significant digits: several values share one text
                    lines.push_back("1234567890.123456" + std::to_string(rng() % 10));
                    break;
                case 2:
                    lines.push_back(std::to_string(rng() % 100) + "." + std::to_string(rng() % 1000000000));
                    break;
                default:
                    lines.push_back(std::to_string(rng() % 3));
                    break;
            }
        }
        ResultList result;
        try {
            ComputeDeviationResult(lines, static_cast<int>(rng() % 6), result);
        } catch (const InvalidOperationError&) {
        }
        ASSERT_GE(result.size(), n);
        const auto perValue = result.begin() + static_cast<std::ptrdiff_t>(n);
        ASSERT_TRUE(std::is_sorted(result.begin(), perValue, std::greater<>()))
            << ::testing::PrintToString(lines);
    }
}

}  // namespace
}  // namespace vorlent
