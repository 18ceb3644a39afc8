#pragma once
// The fonts and colours the windows ask for by name, and the installed fonts
// that stand in for them.

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace vorlent {

inline const QString kMsPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMsGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kMsMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kMsPMincho = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString kCentury = QStringLiteral("Century");
inline const QString kTimesNewRoman = QStringLiteral("Times New Roman");

// Maps each family above onto an installed one (IPA fonts, C059, Liberation
// Serif). Call once before the first window is created.
void RegisterFontSubstitutes();

inline constexpr QColor kGreen(0, 128, 0);
inline constexpr QColor kYellow(255, 255, 0);
inline constexpr QColor kNavy(0, 0, 128);

enum class Slant { Upright, Italic };

// `pixels` is the character height in pixels.
QFont PixelFont(const QString& family, int pixels, Slant slant = Slant::Upright);
void SetPixelFont(QWidget& widget, const QString& family, int pixels, Slant slant = Slant::Upright);

// The colour of the widget's text, kept also while the widget is disabled.
void SetTextColour(QWidget& widget, const QColor& colour);

}  // namespace vorlent
