#include "table_as_text.h"

#include <algorithm>

namespace vorlent {
namespace {

void AppendTabCell(std::string_view cell, std::string& out) {
    const std::size_t start = out.size();
    out += cell;
    std::replace_if(
        out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
        [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
}

void AppendCommaCell(std::string_view cell, std::string& out) {
    if (cell.find(',') == std::string_view::npos && !cell.starts_with('"')) {
        AppendTabCell(cell, out);
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c == '\r' || c == '\n' ? ' ' : c;
    }
    out += '"';
}

}  // namespace

std::string TableAsText(const Table& table) {
    const bool tabs = table.ColumnCount() > 1;
    std::string text;
    std::size_t line = 1;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        for (; line < table.LineNumber(r); ++line) text += '\n';
        for (std::size_t c = 0; c < table.CellCount(r); ++c) {
            if (c > 0) text += '\t';
            if (tabs)
                AppendTabCell(table.Cell(r, c), text);
            else
                AppendCommaCell(table.Cell(r, c), text);
        }
        text += '\n';
        ++line;
    }
    // The reader drops a leading byte-order mark; one of a cell's own stays.
    if (text.starts_with("\xEF\xBB\xBF")) text.insert(0, "\xEF\xBB\xBF");
    return text;
}

}  // namespace vorlent
