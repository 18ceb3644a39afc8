#pragma once
// A sheet the user chose of a workbook opened in a window, taken in as the
// class sheet's table text or as the main window's number columns.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/number_columns.h"
#include "spreadsheet/spreadsheet_reader.h"

namespace vorlent {

// The book stays whole until the sheet is taken from it.
struct ChosenWorkbookSheet {
    SpreadsheetBook book;
    std::size_t index = 0;
};

// The sheet a workbook opens on in a spreadsheet, unless it is hidden
// (DefaultSheet): the one offered first.
std::size_t OpeningSheetIndex(const SpreadsheetBook& book);

// The sheet as table text, numbers written with `separator`, as the command
// line reads the same sheet (SheetTableText).
std::string TakeWorkbookSheetText(ChosenWorkbookSheet sheet, std::string_view separator);

// The sheet's first one or two number columns as input lines
// (TakeNumberColumns); the book is let go before they are made. nullopt when
// the sheet has no number column.
std::optional<NumberColumnsInput> TakeWorkbookNumberColumns(ChosenWorkbookSheet sheet,
                                                            std::string_view separator);

}  // namespace vorlent
