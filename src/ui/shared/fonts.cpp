/*
 * Builds fonts and colours for widgets from family names and pixel sizes. The substitutes are
 * registered first; fonts made afterwards keep the requested name, and Qt looks for the substitute
 * when that family is not installed.
 */
#include "ui/shared/fonts.h"

#include <QPalette>
#include <QWidget>

namespace vorlent {

void RegisterFontSubstitutes() {
    QFont::insertSubstitution(kMsPGothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kMsGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kMsMincho, QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(kMsPMincho, QStringLiteral("IPAPMincho"));
    QFont::insertSubstitution(kCentury, QStringLiteral("C059"));
    QFont::insertSubstitution(kTimesNewRoman, QStringLiteral("Liberation Serif"));
}

QFont PixelFont(const QString& family, int pixels, Slant slant) {
    QFont font(family);
    // A pixel size, unlike a point size, does not vary with the display's resolution; Qt requires
    // it to be above zero.
    font.setPixelSize(pixels);
    font.setItalic(slant == Slant::Italic);
    return font;
}

void SetPixelFont(QWidget& widget, const QString& family, int pixels, Slant slant) {
    widget.setFont(PixelFont(family, pixels, slant));
}

void SetTextColour(QWidget& widget, const QColor& colour) {
    // Works on a copy of the widget's palette, so its other colour roles stay as they were.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

}  // namespace vorlent
