/*
 * Splits lines at their first comma into x and y texts and tests these byte by byte, without
 * reading them as numbers. CheckPairedLines goes through the whole input, gathering the texts and
 * two fault flags, while FirstFaultyPairLine stops at the first line that breaks the pair form.
 */
#include "analysis/pair_check.h"

#include <string_view>

namespace vorlent {

namespace {

bool IsPairedValueByte(char c) { return c == '-' || c == '.' || (c >= '0' && c <= '9'); }

bool AllPairedValueBytes(std::string_view text) {
    for (char c : text)
        if (!IsPairedValueByte(c)) return false;
    return true;
}

bool IsPairedValueLine(std::string_view line) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view x = line.substr(0, comma);
    const std::string_view y = line.substr(comma + 1);
    return y.find(',') == std::string_view::npos && AllPairedValueBytes(x) && AllPairedValueBytes(y);
}

}  // namespace

PairCheck CheckPairedLines(const DataLines& lines) {
    PairCheck check;
    const std::size_t n = lines.size();
    check.xTexts.reserve(n);
    check.yTexts.reserve(n);

    if (LineAt(lines, 0).empty()) check.commaFault = true;
    // A single line is a content fault even when well formed, such as "1,2"; FirstFaultyPairLine
    // reports nothing for that input.
    if (n == 1 || LineAt(lines, 0).find(',') == std::string_view::npos) check.contentFault = true;

    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view line = lines[i];
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            check.contentFault = true;
            // Empty texts keep entry i of both lists in step with line i.
            check.xTexts.emplace_back();
            check.yTexts.emplace_back();
            continue;
        }
        const std::string_view x = check.xTexts.emplace_back(line.substr(0, comma));
        const std::string_view y = check.yTexts.emplace_back(line.substr(comma + 1));
        // "1,2,3" splits into "1" and "2,3": the second comma sets this flag and, not being a
        // value byte, the content flag too.
        if (y.find(',') != std::string_view::npos) check.commaFault = true;
        if (!AllPairedValueBytes(x) || !AllPairedValueBytes(y)) check.contentFault = true;
    }
    return check;
}

std::optional<std::size_t> FirstFaultyPairLine(const DataLines& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!IsPairedValueLine(lines[i])) return i;
    return std::nullopt;
}

}  // namespace vorlent
