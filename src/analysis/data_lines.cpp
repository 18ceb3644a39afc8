/*
 * Cuts a text into lines that own their characters, and reads one back by index.
 */
#include "analysis/data_lines.h"

#include <algorithm>

namespace vorlent {

DataLines SplitDataLines(std::string_view text) {
    DataLines lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool hasBreak = end != std::string_view::npos;
        if (!hasBreak) end = text.size();
        std::size_t lineEnd = end;
        // Without a line feed after it, a final carriage return stays in the line.
        if (hasBreak && lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
        lines.emplace_back(text.substr(start, lineEnd - start));
        start = hasBreak ? end + 1 : end;
    }
    return lines;
}

std::string_view LineAt(const DataLines& lines, std::size_t i) {
    // The view points into `lines`, so it lasts only as long as that string.
    return i < lines.size() ? std::string_view(lines[i]) : std::string_view();
}

}  // namespace vorlent
