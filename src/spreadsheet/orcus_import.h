#pragma once
// The import itself: liborcus reading a .xlsx or .ods archive into a book.

#include <string_view>

#include "spreadsheet_reader.h"

namespace vorlent {

// Reads the zip archive `bytes` (already checked by CheckUnpackedSize) with
// liborcus. Throws SpreadsheetError naming `fileName` for a broken,
// password-protected or unsupported file, one with too many cells, or a
// .xlsx with inline-string cells; std::bad_alloc passes through. A book
// without sheets is returned as it is.
//
// Debian's liborcus is built with assertions, so a broken file can also end
// the process: ReadSpreadsheetBook calls this in a child process only.
SpreadsheetBook ImportWithOrcus(std::string_view bytes, std::string_view fileName);

// CheckUnpackedSize, then ImportWithOrcus: the whole import, as it runs in
// the import program.
SpreadsheetBook ImportChecked(std::string_view bytes, std::string_view fileName);

}  // namespace vorlent
