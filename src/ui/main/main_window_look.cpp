// Fonts, colours and the result list's row height of the main window.

#include "ui/main/main_window.h"
#include "ui/shared/fonts.h"

namespace vorlent {

// The font set on the window itself is the base: Qt hands it down to child widgets that have none
// of their own, so only the exceptions are listed below.
void MainWindow::ApplyLook() {
    SetPixelFont(*this, kMsPGothic, 12);

    // Each title shares its font with its shadow label, so their letters match; only the front one
    // is coloured.
    for (QWidget* title : {ui_.titleShadowLabel, ui_.titleLabel})
        SetPixelFont(*title, kCentury, 32, Slant::Italic);
    SetTextColour(*ui_.titleLabel, kYellow);
    for (QWidget* subtitle : {ui_.subtitleShadowLabel, ui_.subtitleLabel})
        SetPixelFont(*subtitle, kMsPGothic, 15);
    SetTextColour(*ui_.subtitleLabel, kGreen);

    for (QWidget* caption : {ui_.dataCaptionLabel, ui_.resultCaptionLabel})
        SetPixelFont(*caption, kMsMincho, 12);
    for (QWidget* name : {ui_.xNameLabel, ui_.yNameLabel})
        SetPixelFont(*name, kTimesNewRoman, 24, Slant::Italic);
    SetPixelFont(*ui_.pairNamesHintLabel, kMsPMincho, 12);

    SetPixelFont(*ui_.dataEdit, kMsGothic, 12);
    for (QWidget* control : std::initializer_list<QWidget*>{ui_.deviationButton, ui_.saveButton,
                                                            ui_.pairsButton, ui_.precisionGroup})
        SetPixelFont(*control, kMsPMincho, 12);

    SetPixelFont(*ui_.resultList, kMsGothic, 13);
    // Equal to the list's 13 pixel font, so change the two together.
    ui_.resultList->SetRowHeight(13);
}

}  // namespace vorlent
