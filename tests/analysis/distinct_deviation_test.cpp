// The deviation lines of mostly distinct values, formed from sorted records
// as they are written: exactly the lines and figures of the window's path.

#include "analysis/distinct_deviation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/data_lines.h"
#include "analysis/deviation.h"
#include "analysis/errors.h"
#include "platform/two_thread_halves.h"

namespace vorlent {
namespace {

ResultList WindowLines(const std::string& text, int precision, Divisor divisor) {
    ResultList lines;
    try {
        ComputeDeviationResult(SplitDataLines(text), precision, lines, ".", divisor);
    } catch (const CommandError& e) {
        lines.push_back(e.what());
    }
    return lines;
}

ResultList DistinctLines(const DeviationLines& lines) {
    ResultList all;
    lines.perValue.ForEach([&all](std::string_view line, std::size_t times) {
        all.insert(all.end(), times, std::string(line));
    });
    all.insert(all.end(), lines.summary.begin(), lines.summary.end());
    if (lines.error) {
        try {
            std::rethrow_exception(lines.error);
        } catch (const CommandError& e) {
            all.push_back(e.what());
        }
    }
    return all;
}

// Values of every form: leading and trailing zeros, a bare fraction, whole
// numbers, 15 significant digits, the smallest plain value and the exponent
// forms on both sides (the large ones only when `large`: their summary
// figures cannot be rounded at every precision), repeats.
std::string PlainValue(std::mt19937_64& rng, bool large) {
    switch (rng() % (large ? 11 : 10)) {
        case 9:
            return "0.00000" + std::to_string(rng() % 100000000);
        case 10:
            return std::to_string(1 + rng() % 999) + "000000000000000" + (rng() % 2 ? "0" : "");
        case 0:
            return "00" + std::to_string(rng() % 1000) + ".500";
        case 1:
            return "." + std::to_string(rng() % 100);
        case 2:
            return std::to_string(rng() % 100000);
        case 3:
            return std::to_string(100000 + rng() % 900000) + "." +
                   std::to_string(100000000 + rng() % 900000000);
        case 4:
            return "0.000" + std::to_string(1 + rng() % 9);
        case 5:
            return std::to_string(rng() % 3) + ".0";
        case 6:
            return "0";
        default:
            return std::to_string(rng() % 100) + "." + std::to_string(rng() % 1000000000);
    }
}

TEST(DistinctDeviation, GivesTheWindowsLinesForPlainValues) {
    std::mt19937_64 rng(27);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const std::size_t n = 2 + rng() % 400;
        for (std::size_t i = 0; i < n; ++i)
            text += PlainValue(rng, round % 4 == 0) + (rng() % 7 == 0 ? "\r\n" : "\n");
        const int precision = static_cast<int>(rng() % 6);
        const Divisor divisor = rng() % 2 ? Divisor::kPopulation : Divisor::kSampleMinusOne;
        const ResultList expected = WindowLines(text, precision, divisor);
        for (const int threads : {1, 2}) {
            const TwoThreadHalves halves(threads);
            const std::optional<DeviationLines> lines =
                DeviationOfPlainDecimals(text, precision, ".", divisor, halves, 1 + rng() % 64);
            ASSERT_TRUE(lines.has_value()) << text;
            ASSERT_EQ(DistinctLines(*lines), expected) << "threads " << threads << ", text:\n" << text;
        }
    }
}

// Enough records in one block for the radix sort rather than its fallback,
// with texts of every length, so that some differ only in the low word;
// once all of at most 16 bytes, once with longer ones among them too.
TEST(DistinctDeviation, SortsALargeBlockOfTextsOfEveryLength) {
    for (const bool longTexts : {false, true}) {
        std::mt19937_64 rng(28);
        std::string text;
        for (int i = 0; i < 20000; ++i) {
            if (longTexts && rng() % 3 == 0) {
                text +=
                    "0.000" + std::to_string(1 + rng() % 999) + std::to_string(rng() % 1000000000000) + "\n";
                continue;
            }
            const auto whole = std::to_string(rng() % 1000000);
            text += whole.substr(0, 1 + rng() % whole.size());
            if (rng() % 2) text += "." + std::to_string(rng() % 100000000);
            text += "\n";
        }
        const std::optional<DeviationLines> lines =
            DeviationOfPlainDecimals(text, 2, ".", Divisor::kSampleMinusOne);
        ASSERT_TRUE(lines.has_value());
        EXPECT_EQ(DistinctLines(*lines), WindowLines(text, 2, Divisor::kSampleMinusOne)) << longTexts;
    }
}

// Anything else is left to the general way, which gives the check's
// messages, the conversion error or the number texts of other forms.
TEST(DistinctDeviation, LeavesOtherTextsToTheGeneralWay) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"1\n2\n\n3\n", "empty line"},
        {"1\n-2\n", "minus sign"},
        {"1\n2 \n", "blank"},
        {"1\r2\n", "lone CR"},
        {"1\n1.2.3\n", "second full stop"},
        {"1\n.\n", "no digit"},
        {"1\n12345678901234567890\n", "20 digits"},
        {"1\n1234567890.123456\n", "16 significant digits"},
        {"1\n1234567890123456000\n", "16 significant digits, whole"},
        {"7\n", "one line"},
        {"", "no line"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DeviationOfPlainDecimals(c.text, 2, ".", Divisor::kSampleMinusOne)) << c.why;
    EXPECT_FALSE(DeviationOfPlainDecimals("1\n2\n", 2, ",", Divisor::kSampleMinusOne)) << "comma separator";
    EXPECT_TRUE(DeviationOfPlainDecimals("1\n2", 2, ".", Divisor::kSampleMinusOne)) << "no final LF";
}

TEST(DistinctDeviation, TakesLargeTextsOfMostlyDifferentValues) {
    std::string distinct;
    std::string repeated;
    for (int i = 0; repeated.size() < (1 << 18); ++i) {
        distinct += std::to_string(i) + ".25\n";
        repeated += std::to_string(i % 100) + ".25\n";
    }
    EXPECT_TRUE(RecordsSuit(distinct));
    EXPECT_FALSE(RecordsSuit(repeated));
    EXPECT_FALSE(RecordsSuit("1\n2\n3\n")) << "a small text";
}

}  // namespace
}  // namespace vorlent
