#include "app/workbook_table.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "analysis/blanks.h"
#include "analysis/cell_texts.h"
#include "analysis/table_as_text.h"
#include "analysis/table_text.h"

namespace vorlent {
namespace {

// The shape a .xlsx cell format gives its numbers. Format 0 is the sheet's
// plain one, whatever it says; a format of the file's own wins over a
// built-in one of the same id.
NumberShape ShapeOfStyle(const WorkbookSheetCells& sheet, int style) {
    if (style <= 0 || static_cast<std::size_t>(style) >= sheet.cellFormats.size()) return {};
    const int id = sheet.cellFormats[static_cast<std::size_t>(style)];
    NumberShape shape = ShapeOfBuiltInFormat(id < 0 ? 0 : static_cast<std::size_t>(id));
    for (const WorkbookNumberFormat& format : sheet.numberFormats)
        if (format.id == id) shape = ShapeOfFormatCode(format.code);
    return shape;
}

std::string XlsxCellText(const WorkbookSheetCells& sheet, const WorkbookCell& cell) {
    const std::string_view type = cell.type;
    if (type == "s" || type == "str" || type == "inlineStr" || type == "e") return cell.value;
    if (type == "b") return cell.value == "1" ? "TRUE" : cell.value == "0" ? "FALSE" : "";
    if (type == "d") return IsoDateText(cell.value).value_or("");
    if (!type.empty() && type != "n") return {};
    const std::optional<double> value = StoredNumber(cell.value);
    // A value past a double's range (1e400) comes as the text it is.
    if (!value) return cell.value.find_first_of("eE") != std::string::npos ? cell.value : std::string();
    const OriginDate origin = sheet.date1904 ? OriginDate{1904, 1, 1} : OriginDate{};
    return NumberTextInShape(*value, ShapeOfStyle(sheet, cell.style), origin)
        .value_or(ShortestNumberText(*value));
}

std::string OdsCellText(const WorkbookCell& cell) {
    const std::string_view type = cell.type;
    // A formula's error as it shows (#DIV/0!): older writers give it the value 0.
    if (cell.mark == "error") return cell.shown;
    if (type == "float") {
        const std::optional<double> value = StoredNumber(cell.value);
        if (!value) return {};
        // A boolean in all but its value type: marked so, the formula TRUE()
        // or FALSE(), or a 1 or 0 shown as TRUE or FALSE.
        if ((*value == 1 || *value == 0) && (cell.mark == "boolean" || IsBooleanFormula(cell.formula) ||
                                             cell.shown == (*value == 1 ? "TRUE" : "FALSE")))
            return *value == 1 ? "TRUE" : "FALSE";
        return ShortestNumberText(*value);
    }
    if (type == "currency") {
        const std::optional<double> value = StoredNumber(cell.value);
        return value ? ShortestNumberText(*value) : std::string();
    }
    // A percentage is no score: the text the spreadsheet shows (95%).
    if (type == "percentage") {
        if (!cell.shown.empty()) return cell.shown;
        const std::optional<double> value = StoredNumber(cell.value);
        return value ? PercentText(*value, {.kind = NumberKind::kPercent}) : std::string();
    }
    if (type == "time") return cell.shown.empty() ? TimeValueText(cell.value) : cell.shown;
    if (type == "boolean") return cell.value == "true" ? "TRUE" : cell.value == "false" ? "FALSE" : "";
    return cell.shown;
}

}  // namespace

std::string WorkbookCellText(const WorkbookSheetCells& sheet, const WorkbookCell& cell) {
    return sheet.kind == WorkbookKind::kXlsx ? XlsxCellText(sheet, cell) : OdsCellText(cell);
}

std::string WorkbookTableText(const WorkbookSheetCells& sheet) {
    struct Placed {
        std::size_t row, column;
        std::string text;
    };
    std::vector<Placed> cells;
    cells.reserve(sheet.cells.size());
    for (const WorkbookCell& cell : sheet.cells) {
        if (cell.row < 0 || cell.column < 0) continue;
        std::string text = WorkbookCellText(sheet, cell);
        if (!text.empty())
            cells.push_back(
                {static_cast<std::size_t>(cell.row), static_cast<std::size_t>(cell.column), std::move(text)});
    }
    std::stable_sort(cells.begin(), cells.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    Table table;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t end = i;
        bool blank = true;
        for (; end < cells.size() && cells[end].row == cells[i].row; ++end)
            blank = blank && Trimmed(cells[end].text).empty();
        if (!blank) {
            table.AddRow(cells[i].row + 1);
            std::size_t column = 0;
            for (std::size_t c = i; c < end; ++c) {
                // Of two cells at one place the later one stays.
                if (c + 1 < end && cells[c + 1].column == cells[c].column) continue;
                for (; column < cells[c].column; ++column) table.AddCell({});
                table.AddCell(Trimmed(cells[c].text));
                ++column;
            }
        }
        i = end;
    }
    return TableAsText(table);
}

}  // namespace vorlent
