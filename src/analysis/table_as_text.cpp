#include "analysis/table_as_text.h"

#include "analysis/table_text_writer.h"

namespace vorlent {

std::string TableAsText(const Table& table) {
    // A table of one column has no tab to tell the reader that tabs separate.
    const TableTextStyle style{.separator = table.ColumnCount() > 1 ? '\t' : ','};
    std::string text;
    std::size_t line = 1;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        for (; line < table.LineNumber(r); ++line) text += '\n';
        for (std::size_t c = 0; c < table.CellCount(r); ++c) {
            if (c > 0) text += style.separator;
            line += AppendTableCell(table.Cell(r, c), style, text);
        }
        text += '\n';
        ++line;
    }
    // The reader drops a leading byte-order mark; one of a cell's own stays.
    if (text.starts_with("\xEF\xBB\xBF")) text.insert(0, "\xEF\xBB\xBF");
    return text;
}

}  // namespace vorlent
