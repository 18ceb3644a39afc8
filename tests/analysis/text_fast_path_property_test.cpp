// The command line reads the input straight from the text (ReadValueColumn,
// ReadPairColumns) and forms each distinct line once (ComputeDeviationLines),
// ordered by the digits the values were read from where it can, on one or two
// threads. On random texts, full of the forms the checks and
// the conversion treat specially, it must give exactly what the window's path
// gives: the same check outcome, the same lines, the same error.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/data_lines.h"
#include "analysis/deviation.h"
#include "analysis/errors.h"
#include "analysis/pair_check.h"
#include "analysis/pair_columns.h"
#include "analysis/pair_statistics.h"
#include "analysis/single_value_check.h"
#include "analysis/value_column.h"
#include "platform/two_thread_halves.h"

namespace vorlent {
namespace {

// What a command gives: a failed check, or lines and maybe an error message.
struct Outcome {
    bool checkPassed = true;
    bool commaFault = false;
    ResultList lines;
    std::string error;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    os << (o.checkPassed ? "passed" : "failed") << (o.commaFault ? " comma" : "") << " [" << o.error << "]";
    for (const auto& line : o.lines) os << "\n  " << line;
    return os;
}

std::string Digits(std::mt19937_64& rng, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('0' + rng() % 10);
    return text;
}

// One value text: mostly ordinary numbers, sometimes the rare forms.
std::string ValueText(std::mt19937_64& rng, bool signs) {
    switch (rng() % 20) {
        case 0:
            return "";
        case 1:
            return ".";
        case 2:
            return Digits(rng, 1 + rng() % 3) + ".";
        case 3:
            return "." + Digits(rng, 1 + rng() % 3);
        case 4:
            return "1.2.3";
        case 5:
            return Digits(rng, 18 + rng() % 4) + "." + Digits(rng, rng() % 4);  // around 19 digits
        case 6:
            return "0.000000000" + Digits(rng, 12);
        case 7:
            return std::string(4933, '9');  // beyond long double as a whole number
        case 8:
            return std::string(4932, '9');  // its square overflows, the sum of two too
        case 9:
            return signs ? "-" + Digits(rng, 2) : "x";
        case 10:
            return signs ? Digits(rng, 2) + "-" : "7 ";
        case 11:
            return signs ? "-" : "\r";
        default:
            return Digits(rng, 1 + rng() % 3) + (rng() % 2 ? "." + Digits(rng, 1 + rng() % 2) : "");
    }
}

// Lines joined by LF or CR LF, sometimes with a line break at the end, an
// empty line, or a lone CR.
std::string RandomText(std::mt19937_64& rng, bool pairs) {
    const std::size_t n = rng() % 12 == 0 ? rng() % 3 : rng() % 40;
    // Most texts are clean, so that the computation is reached.
    const bool clean = rng() % 3 != 0;
    std::string text;
    for (std::size_t i = 0; i < n; ++i) {
        std::string line = clean ? Digits(rng, 1 + rng() % 3) : ValueText(rng, pairs);
        if (clean && rng() % 4 == 0) line += "." + Digits(rng, 1 + rng() % 3);
        if (clean && rng() % 3 == 0) line = Digits(rng, 1) + "0";  // repeats
        if (!clean && rng() % 15 == 0) line = "";
        if (pairs && !line.empty()) {
            const std::string y = clean ? "-" + Digits(rng, 1 + rng() % 2) : ValueText(rng, true);
            line += (!clean && rng() % 15 == 0) ? y : "," + y;
            if (!clean && rng() % 25 == 0) line += ",1";
        }
        text += line;
        if (i + 1 < n || rng() % 2) text += rng() % 5 == 0 ? "\r\n" : "\n";
    }
    if (!clean && rng() % 10 == 0) text += "\n";
    return text;
}

// The error's kind and, for a conversion, the rejected text.
std::string Described(const CommandError& e) {
    const auto* conversion = dynamic_cast<const ConversionError*>(&e);
    return std::string(e.what()) + (conversion != nullptr ? " '" + conversion->text() + "'" : "");
}

Outcome WindowDeviation(const std::string& text, int precision, std::string_view separator, Divisor divisor) {
    Outcome o;
    const DataLines lines = SplitDataLines(text);
    o.checkPassed = CheckSingleValueLines(lines);
    if (!o.checkPassed) return o;
    try {
        ComputeDeviationResult(lines, precision, o.lines, separator, divisor);
    } catch (const CommandError& e) {
        o.error = Described(e);
    }
    return o;
}

Outcome FastDeviation(const std::string& text, int precision, std::string_view separator, Divisor divisor,
                      const HalvesRunner& halves) {
    Outcome o;
    try {
        std::optional<ValueColumn> column = ReadValueColumn(text, separator, halves);
        o.checkPassed = column.has_value();
        if (!column) return o;
        const ColumnFigures figures = FiguresOf(*column, divisor);
        const DeviationLines lines =
            ComputeDeviationLines(figures, std::move(column->values), precision, separator, divisor, halves);
        lines.perValue.ForEach([&o](std::string_view line, std::size_t times) {
            o.lines.insert(o.lines.end(), times, std::string(line));
        });
        o.lines.insert(o.lines.end(), lines.summary.begin(), lines.summary.end());
        if (lines.error) std::rethrow_exception(lines.error);
    } catch (const CommandError& e) {
        o.error = Described(e);
    }
    return o;
}

Outcome WindowPairs(const std::string& text, int precision, std::string_view separator, Divisor divisor) {
    Outcome o;
    const PairCheck check = CheckPairedLines(SplitDataLines(text));
    o.checkPassed = !check.contentFault;
    o.commaFault = check.commaFault;
    if (!check.Passed()) return o;
    try {
        o.lines = ComputePairStatistics(check.xTexts, check.yTexts, precision, "", "x", separator, divisor);
    } catch (const CommandError& e) {
        o.error = Described(e);
    }
    return o;
}

Outcome FastPairs(const std::string& text, int precision, std::string_view separator, Divisor divisor,
                  const HalvesRunner& halves) {
    Outcome o;
    try {
        const PairText pairs = ReadPairColumns(text, separator, halves);
        o.checkPassed = !pairs.contentFault;
        o.commaFault = pairs.commaFault;
        if (!pairs.Passed()) return o;
        const PairColumns& c = pairs.columns;
        o.lines = PairStatisticsLines(FiguresOf(c, divisor, halves), precision, "", "x", separator, divisor);
    } catch (const CommandError& e) {
        o.error = Described(e);
    }
    return o;
}

TEST(TextFastPath, GivesExactlyWhatTheWindowsPathGives) {
    std::mt19937_64 rng(12);
    int computed[2] = {0, 0};
    for (int round = 0; round < 2000; ++round) {
        const bool pairs = round % 2 == 1;
        const std::string text = RandomText(rng, pairs);
        const int precision = static_cast<int>(rng() % 6);
        const std::string_view separator = rng() % 8 == 0 ? "," : ".";
        const Divisor divisor = rng() % 2 ? Divisor::kPopulation : Divisor::kSampleMinusOne;
        const Outcome expected = pairs ? WindowPairs(text, precision, separator, divisor)
                                       : WindowDeviation(text, precision, separator, divisor);
        if (expected.checkPassed && !expected.commaFault && expected.error.empty()) ++computed[pairs];
        for (const int threads : {1, 2}) {
            const TwoThreadHalves halves(threads);
            const Outcome fast = pairs ? FastPairs(text, precision, separator, divisor, halves)
                                       : FastDeviation(text, precision, separator, divisor, halves);
            ASSERT_EQ(fast, expected) << "threads " << threads << ", text:\n" << text.substr(0, 400);
        }
    }
    // The random texts must reach the computation often, not only the checks.
    EXPECT_GT(computed[0], 300);
    EXPECT_GT(computed[1], 300);
}

// The first error in line order wins, wherever the halves split the text: a
// sum that overflows before a rejected text, a rejected text before an
// overflow, a rejected x before a rejected y.
TEST(TextFastPath, FirstErrorInLineOrderWhateverHalfItIsIn) {
    const std::string huge(4932, '9');
    const std::string filler = "1\n2\n3\n4\n5\n6\n";
    const std::string deviationTexts[] = {
        huge + "\n" + huge + "\n" + filler + filler + "1.2.3\n",
        "1.2.3\n" + filler + filler + huge + "\n" + huge + "\n",
        filler + huge + "\n" + huge + "\n" + filler + "5..\n" + filler,
        filler + filler + "1.2\n1.2.3\n",
    };
    for (const std::string& text : deviationTexts)
        for (const int threads : {1, 2})
            EXPECT_EQ(FastDeviation(text, 2, ".", Divisor::kSampleMinusOne, TwoThreadHalves(threads)),
                      WindowDeviation(text, 2, ".", Divisor::kSampleMinusOne))
                << threads << " " << text.substr(0, 40);
    const std::string pairFiller = "1,2\n3,4\n5,6\n7,8\n";
    const std::string pairTexts[] = {
        huge + ",1\n" + huge + ",2\n" + pairFiller + pairFiller + "1-,2\n",
        pairFiller + "1,2\n3,-4-\n" + pairFiller + "5-,2\n" + pairFiller,
        pairFiller + pairFiller + "1,2\n3,-4-\n4-,5\n",
        pairFiller + "1," + huge + "\n2," + huge + "\n" + pairFiller + "1-,1\n",
    };
    for (const std::string& text : pairTexts)
        for (const int threads : {1, 2})
            EXPECT_EQ(FastPairs(text, 2, ".", Divisor::kSampleMinusOne, TwoThreadHalves(threads)),
                      WindowPairs(text, 2, ".", Divisor::kSampleMinusOne))
                << threads << " " << text.substr(0, 40);
}

// Where the lines are ordered by the digits the values were read from: one
// value written in several ways, the exponent forms and the bounds of the
// plain form, texts at and past the longest the 64-bit keys take, and the
// comma as the separator.
TEST(TextFastPath, LinesOrderedByTheirDigitsAsTheWindowsPathOrdersThem) {
    const struct {
        const char* text;
        const char* separator;
    } cases[] = {
        {"5\n5.0\n05\n5.00\n.5\n0.50\n50\n", "."},
        {"0\n0.0\n.\n000\n7\n", "."},
        {"0.00001\n0.0001\n0.00012\n1000000000000000\n999999999999999\n12\n", "."},
        {"1234567890.12\n3\n99.5\n100\n", "."},
        {"123456789012.345\n1\n2\n", "."},
        {"1234567890123456789\n1\n2\n", "."},
        {"5\n7\n1000000000000000\n12\n", ","},
    };
    for (const auto& c : cases)
        for (const int threads : {1, 2})
            for (const int precision : {0, 5})
                EXPECT_EQ(FastDeviation(c.text, precision, c.separator, Divisor::kSampleMinusOne,
                                        TwoThreadHalves(threads)),
                          WindowDeviation(c.text, precision, c.separator, Divisor::kSampleMinusOne))
                    << threads << " " << precision << " " << c.text;
}

// Many repeated and distinct values, so that both halves find values the
// other also holds and the line sort has work to do.
TEST(TextFastPath, LargeInputsSplitInTwoGiveTheSameLines) {
    std::mt19937_64 rng(7);
    for (const bool negativeAndTiny : {false, true}) {
        std::string values, pairs;
        for (int i = 0; i < 20000; ++i) {
            std::string v = std::to_string(rng() % 300) + "." + std::to_string(rng() % 1000);
            if (negativeAndTiny && i % 3 == 0) v = "0.0000" + std::to_string(rng() % 100000);
            values += v + "\n";
            pairs += (negativeAndTiny && i % 2 ? "-" : "") + v + "," + std::to_string(rng() % 77) + "\n";
        }
        EXPECT_EQ(FastDeviation(values, 3, ".", Divisor::kSampleMinusOne, TwoThreadHalves(2)),
                  WindowDeviation(values, 3, ".", Divisor::kSampleMinusOne));
        EXPECT_EQ(FastPairs(pairs, 4, ".", Divisor::kPopulation, TwoThreadHalves(2)),
                  WindowPairs(pairs, 4, ".", Divisor::kPopulation));
    }
}

}  // namespace
}  // namespace vorlent
