#include "Unit2.h"

#include <QCloseEvent>

#include "fonts.h"

namespace vorlent {
namespace {

constexpr QColor kGreen(0, 128, 0);
constexpr QColor kYellow(255, 255, 0);
constexpr QColor kNavy(0, 0, 128);

}  // namespace

TForm2::TForm2(QWidget& mainWindow) : mainWindow_(mainWindow) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(275, 200);
    SetPixelFont(*this, kMsPGothic, 12);

    // Each text is drawn twice: the later, transparent copy in colour over the
    // earlier, opaque one, which shows as its shadow or outline.
    for (QWidget* title : {Label1, Label4, Label13, Label14})
        SetPixelFont(*title, kCentury, 32, Slant::Italic);
    for (QWidget* yellow : {Label4, Label14}) SetTextColour(*yellow, kYellow);
    for (QWidget* subtitle : {Label2, Label3}) SetPixelFont(*subtitle, kMsPGothic, 15);
    SetTextColour(*Label3, kGreen);
    for (QWidget* credit : {Label5, Label6}) SetPixelFont(*credit, kMsPGothic, 12);
    SetTextColour(*Label5, Qt::black);
    SetTextColour(*Label6, kGreen);
    for (QWidget* contact : {Label7, Label8, Label9, Label10}) SetPixelFont(*contact, kMsPGothic, 13);
    for (QWidget* white : {Label7, Label9, Label11}) SetTextColour(*white, Qt::white);
    for (QWidget* black : {Label8, Label10}) SetTextColour(*black, Qt::black);
    for (QWidget* studio : {Label11, Label12}) SetPixelFont(*studio, kCentury, 19, Slant::Italic);
    SetTextColour(*Label12, kNavy);

    // A label is as wide as its text; its height is the line height of its font.
    for (QLabel* label : findChildren<QLabel*>()) label->resize(label->sizeHint().width(), label->height());
}

void TForm2::FormClose() {
    hide();
    mainWindow_.setEnabled(true);
}

void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

}  // namespace vorlent
