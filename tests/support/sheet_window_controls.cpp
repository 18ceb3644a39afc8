/*
 * Gathers the class-sheet window's controls by object name, aborting if a listed one is not found.
 */
#include "sheet_window_controls.h"

#include <type_traits>

#include "find_control.h"

namespace vorlent::testing {

SheetWindowControls Controls(const SheetWindow& window) {
// Designated initializers must follow the declaration order of SheetWindowControls; a member
// omitted here would silently be null.
#define VORLENT_FIND(name) \
    .name = FindControl<std::remove_pointer_t<decltype(SheetWindowControls::name)>>(window, #name)
    return {
        VORLENT_FIND(precisionBox),
        VORLENT_FIND(divisorBox),
        VORLENT_FIND(headerBox),
        VORLENT_FIND(statusLabel),
        VORLENT_FIND(tabs),
        VORLENT_FIND(tableView),
        VORLENT_FIND(summaryView),
        VORLENT_FIND(noticeList),
        VORLENT_FIND(inputEdit),
        VORLENT_FIND(computeButton),
        VORLENT_FIND(viewOrderCopyAction),
    };
#undef VORLENT_FIND
}

}  // namespace vorlent::testing
