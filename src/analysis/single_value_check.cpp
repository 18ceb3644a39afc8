/*
 * Accepts lines made only of ASCII digits and full stops; one line test serves both the overall
 * check and the search for the first faulty line.
 */
#include "analysis/single_value_check.h"

#include <string_view>

namespace vorlent {

namespace {
bool IsSingleValueByte(char c) { return c == '.' || (c >= '0' && c <= '9'); }

bool IsSingleValueLine(std::string_view line) {
    // Needed because the loop below would run zero times for an empty line and accept it.
    if (line.empty()) return false;
    for (char c : line)
        if (!IsSingleValueByte(c)) return false;
    return true;
}
}  // namespace

bool CheckSingleValueLines(const DataLines& lines) {
    if (lines.size() < 2) return false;
    for (const auto& line : lines)
        if (!IsSingleValueLine(line)) return false;
    return true;
}

std::optional<std::size_t> FirstFaultySingleValueLine(const DataLines& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!IsSingleValueLine(lines[i])) return i;
    return std::nullopt;
}

}  // namespace vorlent
