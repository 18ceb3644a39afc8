#include "analysis/table_as_text.h"

#include "analysis/byte_order_mark.h"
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
    KeepLeadingByteOrderMark(text);
    return text;
}

}  // namespace vorlent
