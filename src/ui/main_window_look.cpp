// Fonts, colours and the result list's row height of the main window.

#include "fonts.h"
#include "main_window.h"

namespace vorlent {

void MainWindow::ApplyLook() {
    SetPixelFont(*this, kMsPGothic, 12);

    // The shadow label gets the same font as the label it belongs to, so their letters match in
    // shape; only the front label is coloured here.
    for (QWidget* title : {titleShadowLabel, titleLabel}) SetPixelFont(*title, kCentury, 32, Slant::Italic);
    SetTextColour(*titleLabel, kYellow);
    for (QWidget* subtitle : {subtitleShadowLabel, subtitleLabel}) SetPixelFont(*subtitle, kMsPGothic, 15);
    SetTextColour(*subtitleLabel, kGreen);

    for (QWidget* caption : {dataCaptionLabel, resultCaptionLabel}) SetPixelFont(*caption, kMsMincho, 12);
    for (QWidget* name : {xNameLabel, yNameLabel}) SetPixelFont(*name, kTimesNewRoman, 24, Slant::Italic);
    SetPixelFont(*pairNamesHintLabel, kMsPMincho, 12);

    SetPixelFont(*dataEdit, kMsGothic, 12);
    // The list names its element type because a plain braced list needs all its pointers to be of
    // one type.
    for (QWidget* control :
         std::initializer_list<QWidget*>{deviationButton, saveButton, pairsButton, precisionGroup})
        SetPixelFont(*control, kMsPMincho, 12);

    SetPixelFont(*resultList, kMsGothic, 13);
    // Equal to the pixel size of the list's font just above; change the two together.
    resultList->SetRowHeight(13);
}

}  // namespace vorlent
