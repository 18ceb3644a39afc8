// SplitDataLines and both input checks on arbitrary bytes: the lines join
// back to the text, and what a check lets through is what its analysis can
// take (every passed line, or x and y text, converts or is rejected only with
// ConversionError).

#include <cmath>
#include <cstdint>
#include <string>

#include "analysis/data_lines.h"
#include "analysis/errors.h"
#include "analysis/pair_check.h"
#include "analysis/parse_number.h"
#include "analysis/single_value_check.h"
#include "fuzz_require.h"

namespace {

// The text as the lines give it back: every CR LF an LF, less one final LF.
std::string Expected(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

std::string Joined(const vorlent::DataLines& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

bool ConvertsOrIsRejected(const std::string& text, bool mayBeNegative) {
    try {
        const long double v = vorlent::ParseNumber(text);
        return std::isfinite(v) && (mayBeNegative || !std::signbit(v));
    } catch (const vorlent::ConversionError&) {
        return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const vorlent::DataLines lines = vorlent::SplitDataLines(text);
    FUZZ_REQUIRE(Joined(lines) == Expected(text), "lines=%zu", lines.size());
    for (const auto& line : lines) FUZZ_REQUIRE(line.find('\n') == std::string::npos, "line break kept");

    if (vorlent::CheckSingleValueLines(lines)) {
        FUZZ_REQUIRE(lines.size() >= 2, "passed with %zu lines", lines.size());
        for (const auto& line : lines)
            FUZZ_REQUIRE(!line.empty() && ConvertsOrIsRejected(line, false), "line='%s'", line.c_str());
    }

    const vorlent::PairCheck check = vorlent::CheckPairedLines(lines);
    FUZZ_REQUIRE(check.xTexts.size() == lines.size() && check.yTexts.size() == lines.size(),
                 "%zu lines, %zu x, %zu y", lines.size(), check.xTexts.size(), check.yTexts.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool hasComma = lines[i].find(',') != std::string::npos;
        if (hasComma)
            FUZZ_REQUIRE(check.xTexts[i] + "," + check.yTexts[i] == lines[i] &&
                             check.xTexts[i].find(',') == std::string::npos,
                         "line %zu split wrongly", i);
        else
            FUZZ_REQUIRE(check.contentFault && check.xTexts[i].empty() && check.yTexts[i].empty(),
                         "line %zu has no comma", i);
    }
    if (lines.empty()) FUZZ_REQUIRE(check.commaFault && check.contentFault, "empty input passed");
    if (check.Passed()) {
        FUZZ_REQUIRE(lines.size() >= 2, "passed with %zu lines", lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            FUZZ_REQUIRE(
                ConvertsOrIsRejected(check.xTexts[i], true) && ConvertsOrIsRejected(check.yTexts[i], true),
                "line %zu", i);
    }
    return 0;
}
