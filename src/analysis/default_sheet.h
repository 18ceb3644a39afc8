#pragma once
// Which sheet of a workbook the class sheet reads when none is asked for:
// the same rule for the import program's books and the page's.

#include <cstddef>
#include <span>
#include <vector>

namespace vorlent {

struct DefaultSheetChoice {
    std::size_t index = 0;
    // Hidden sheets passed over: those before the one read, and the active
    // sheet when it is hidden.
    std::vector<std::size_t> skippedHidden;
};

// The sheet a workbook opens on (`active`; the first when it is beyond the
// sheets), unless it is hidden: then the first sheet that is not, or the
// first sheet when every one is hidden. `hidden` has one entry per sheet, at
// least one.
//   {F, F, F}, 1 -> 1      {F, T, F}, 1 -> 0, skipped {1}      {T, T}, 0 -> 0
DefaultSheetChoice ChooseDefaultSheet(std::span<const bool> hidden, std::size_t active);

}  // namespace vorlent
