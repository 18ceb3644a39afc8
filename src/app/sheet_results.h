#pragma once
// A computed class sheet kept with the text it was read from, laid out once
// for the views that show it.

#include <memory>
#include <string>
#include <vector>

#include "analysis/class_sheet.h"
#include "analysis/sheet_layout.h"
#include "platform/input_file.h"

namespace vorlent {

struct SheetResults {
    // The sheet's cells are views into its text: `text`, made for it, or a
    // part of the bytes of `input`, kept as they were read rather than copied.
    std::string text;
    InputText input;
    SheetOptions options;
    ClassSheet sheet;
    SheetOutputColumns columns;  // a view of `sheet`

    // The chosen decimals and separator, for the figures as the window shows them.
    ReportForm Form() const { return {options.precisionIndex, options.separator}; }

    // The output column that shows the table's column `inputColumn`.
    int OutputColumnOf(std::size_t inputColumn) const;
};

// Reads `text` as a class sheet (see ComputeClassSheet) and lays it out.
// Throws what ComputeClassSheet throws.
std::unique_ptr<const SheetResults> ComputeSheetResults(std::string text, const SheetOptions& options);
// The same for `text` that lies in the bytes of `input`, which the results keep.
std::unique_ptr<const SheetResults> ComputeSheetResults(InputText input, std::string_view text,
                                                        const SheetOptions& options);

}  // namespace vorlent
