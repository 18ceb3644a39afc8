#pragma once
// The class sheet's delivered bytes, in each of the forms it is written in.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/class_sheet.h"
#include "analysis/sheet_layout.h"

namespace vorlent {

enum class SheetBytesForm {
    kTsv,          // every figure as computed, LF: for scripts
    kTsvReport,    // the report's form (chosen decimals and separator), LF
    kCsvLines,     // CSV in the report's form, formulas guarded, LF: standard output
    kCsvFile,      // the same with a UTF-8 byte-order mark and CR LF: the saved CSV file
    kCsvShiftJis,  // the saved CSV file in Shift-JIS (CP932), without a byte-order mark
};

// Hands the sheet's bytes to `write` in pieces. For kCsvShiftJis the
// characters CP932 cannot hold become "?" and are listed in `unsaved` when
// one is given.
void WriteSheetBytes(const ClassSheet& sheet, SheetBytesForm form, const ReportForm& report,
                     const std::function<void(std::string_view)>& write,
                     std::vector<std::string>* unsaved = nullptr);

// The same as one block.
std::string SheetBytes(const ClassSheet& sheet, SheetBytesForm form, const ReportForm& report,
                       std::vector<std::string>* unsaved = nullptr);

}  // namespace vorlent
