#pragma once
// libxlsxwriter, loaded when the first workbook is written rather than at
// every start of the programs: it brings libcrypto, libminizip and libz with
// it, which a command that writes no .xlsx never needs.

#include <xlsxwriter.h>

#include "analysis/errors.h"

namespace vorlent {

// The library could not be loaded (a broken installation).
class XlsxWriterMissingError : public CommandError {
public:
    explicit XlsxWriterMissingError(const char* reason);
};

// The functions of libxlsxwriter that the class sheet's workbook uses.
struct XlsxWriterCalls {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_close) workbook_close;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_string) worksheet_write_string;
};

// Loads the library on the first call (thread-safe); throws
// XlsxWriterMissingError when it or one of its functions is missing.
const XlsxWriterCalls& XlsxWriter();

}  // namespace vorlent
