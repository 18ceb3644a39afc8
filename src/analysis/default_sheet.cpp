/*
 * Settles the index to read first, then derives the skipped hidden sheets from it in one ascending
 * pass.
 */
#include "analysis/default_sheet.h"

#include <algorithm>

namespace vorlent {

DefaultSheetChoice ChooseDefaultSheet(std::span<const bool> hidden, std::size_t active) {
    DefaultSheetChoice chosen;
    if (active >= hidden.size()) active = 0;
    if (!hidden[active]) {
        chosen.index = active;
    } else {
        const auto visible = std::find(hidden.begin(), hidden.end(), false);
        chosen.index = visible == hidden.end() ? 0 : static_cast<std::size_t>(visible - hidden.begin());
    }
    // A hidden active sheet after the chosen one is listed too: {T, T, F, T}, 3 gives index 2,
    // skipped {0, 1, 3}.
    for (std::size_t i = 0; i < hidden.size(); ++i)
        if (hidden[i] && i != chosen.index && (i < chosen.index || i == active))
            chosen.skippedHidden.push_back(i);
    return chosen;
}

}  // namespace vorlent
