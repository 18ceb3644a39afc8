/*
 * Collects pointers to the main window's controls into one struct by looking each up under its
 * object name. FindControl searches the window's children and aborts on a miss, so callers need no
 * null checks. The pointers stay owned by the window and must not outlive it.
 */
#include "main_window_controls.h"

#include <type_traits>

#include "find_control.h"

namespace vorlent::testing {

MainWindowControls Controls(const MainWindow& window) {
// VORLENT_FIND(dataEdit) becomes .dataEdit = FindControl<InputBox>(window, "dataEdit"), so a
// member must be spelled as the form names the control. A member left out of the list below would
// be null without an abort.
#define VORLENT_FIND(name) \
    .name = FindControl<std::remove_pointer_t<decltype(MainWindowControls::name)>>(window, #name)
    return {
        VORLENT_FIND(dataEdit),
        VORLENT_FIND(resultList),
        VORLENT_FIND(deviationButton),
        VORLENT_FIND(saveButton),
        VORLENT_FIND(pairsButton),
        VORLENT_FIND(clearButton),
        VORLENT_FIND(chartButton),
        VORLENT_FIND(precisionGroup),
        VORLENT_FIND(precision0Button),
        VORLENT_FIND(precision1Button),
        VORLENT_FIND(precision2Button),
        VORLENT_FIND(precision3Button),
        VORLENT_FIND(precision4Button),
        VORLENT_FIND(precision5Button),
        VORLENT_FIND(xNameEdit),
        VORLENT_FIND(yNameEdit),
        VORLENT_FIND(xNameLabel),
        VORLENT_FIND(yNameLabel),
        VORLENT_FIND(titleLabel),
        VORLENT_FIND(titleShadowLabel),
        VORLENT_FIND(subtitleLabel),
        VORLENT_FIND(subtitleShadowLabel),
        VORLENT_FIND(dataCaptionLabel),
        VORLENT_FIND(resultCaptionLabel),
        VORLENT_FIND(pairNamesHintLabel),
        VORLENT_FIND(namesFrame),
        VORLENT_FIND(menuBar),
        VORLENT_FIND(fileMenu),
        VORLENT_FIND(helpMenu),
        VORLENT_FIND(exitAction),
        VORLENT_FIND(writingExampleAction),
        VORLENT_FIND(aboutAction),
    };
#undef VORLENT_FIND
}

}  // namespace vorlent::testing
