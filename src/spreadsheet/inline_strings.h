#pragma once
// Finding .xlsx cells that hold their text themselves.

#include <string_view>

namespace vorlent {

// Whether a worksheet part (a part under a "worksheets/" folder) of the .xlsx
// archive `bytes` has a cell of type inline string, <c t="inlineStr">, whose
// text sits in the cell instead of the shared strings. liborcus 0.17 hands
// such cells to no callback of its import interface, so they would vanish
// without a word. Looks for the attribute inside a tag, without parsing the
// XML: the same text in a cell's content does not count. A broken archive
// gives false; the import reports it.
bool HasInlineStringCells(std::string_view bytes);

}  // namespace vorlent
