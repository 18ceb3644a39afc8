// データを整える on arbitrary text (first byte: whether the header goes):
// every line it rewrote is one the paired-line check accepts on its own, or a
// single number; the lines it left are input lines; a second pass changes
// nothing; the first untidy line is a line of the result.

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/data_lines.h"
#include "analysis/pair_check.h"
#include "analysis/tidy_data.h"
#include "fuzz_require.h"

namespace {

bool IsSingleNumberBytes(std::string_view line) {
    if (line.empty()) return false;
    for (char c : line)
        if (c != '-' && c != '.' && (c < '0' || c > '9')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool removeHeader = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const vorlent::TidyResult result = vorlent::TidyData(text, removeHeader);
    // TidyData ends lines at LF, CR LF and CR alike.
    std::string lfText;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lfText += text[i] == '\r' ? '\n' : text[i];
    }
    const vorlent::DataLines inputLines = vorlent::SplitDataLines(lfText);
    const vorlent::DataLines lines = vorlent::SplitDataLines(result.text);
    std::size_t untidy = 0;
    for (const std::string& line : lines) {
        const bool tidy = line.find(',') != std::string::npos
                              ? !vorlent::FirstFaultyPairLine({line}).has_value()
                              : IsSingleNumberBytes(line);
        if (tidy && vorlent::TidyLine(line) == line) continue;
        ++untidy;
        bool fromInput = false;
        for (const std::string& input : inputLines) fromInput = fromInput || input == line;
        FUZZ_REQUIRE(fromInput, "line '%s' is neither tidy nor an input line", line.c_str());
    }
    FUZZ_REQUIRE(untidy == result.untidyLines, "%zu untidy lines counted, %zu found", result.untidyLines,
                 untidy);
    FUZZ_REQUIRE(!result.firstUntidyLine || *result.firstUntidyLine < lines.size(),
                 "first untidy line %zu past the end", *result.firstUntidyLine);
    FUZZ_REQUIRE(vorlent::TidyData(result.text, false).text == result.text, "a second pass changed the text");
    return 0;
}
