#pragma once
// The import itself: liborcus reading a .xlsx or .ods archive into a book.

#include <string_view>

#include "spreadsheet/spreadsheet_reader.h"

namespace vorlent {

// liborcus parses an .ods's content.xml in a thread of its own unless the
// process says otherwise; that thread runs ahead of the cells' reading and
// keeps every token of the part at once (300 MiB for 10^5 rows, three times
// the part), where the reading in one thread needs none of it and is
// faster. Call before any thread exists.
void ReadOdsContentInOneThread();

// Checks the zip archive `bytes` (CheckUnpackedSize: sizes and CRCs), then
// reads it with liborcus. Throws SpreadsheetError naming `fileName` for a broken,
// password-protected or unsupported file, or one with too many cells;
// std::bad_alloc passes through. A .xlsx's inline-string cells, which
// liborcus drops, are filled in (FillInlineStrings). A book
// without sheets is returned as it is.
//
// Debian's liborcus is built with assertions, so a broken file can also end
// the process: only the import program calls this.
SpreadsheetBook ImportWithOrcus(std::string_view bytes, std::string_view fileName);

}  // namespace vorlent
