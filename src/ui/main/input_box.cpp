#include "ui/main/input_box.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QKeyEvent>

namespace vorlent {

InputBox::InputBox(QWidget* parent) : QsciScintilla(parent) {
    setUtf8(true);
    setEolMode(EolUnix);
    setWrapMode(WrapNone);
    for (int margin = 0; margin < 5; ++margin) setMarginWidth(margin, 0);
    setMarginLineNumbers(0, false);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1);
    // The horizontal range follows the longest line seen, not a fixed 2000 pixels.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    setCaretLineVisible(false);
    ApplyWidgetFont();
    FreeWindowShortcuts();
}

// The editor binds Ctrl with letters to commands of its own (Ctrl+T swaps
// lines, Ctrl+D duplicates one) and would take those keys from the window's
// menus. Only the usual editing keys stay: select all, copy, paste, cut,
// undo and redo.
void InputBox::FreeWindowShortcuts() {
    const auto isWindowKey = [](int key) {
        if (!(key & Qt::ControlModifier)) return false;
        const int letter = key & ~Qt::KeyboardModifierMask;
        if (letter < Qt::Key_A || letter > Qt::Key_Z) return false;
        return QStringLiteral("ACVXYZ").indexOf(QChar(letter)) < 0;
    };
    for (QsciCommand* command : standardCommands()->commands()) {
        if (isWindowKey(command->key())) command->setKey(0);
        if (isWindowKey(command->alternateKey())) command->setAlternateKey(0);
    }
}

std::string InputBox::Utf8Text() const {
    const auto length = static_cast<std::size_t>(SendScintilla(SCI_GETLENGTH));
    const auto* bytes = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return length == 0 ? std::string() : std::string(bytes, length);
}

void InputBox::setPlainText(const QString& text) {
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    normalised.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const QByteArray utf8 = normalised.toUtf8();
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

void InputBox::ReplaceAllUndoable(std::string_view utf8) {
    beginUndoAction();
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    endUndoAction();
}

void InputBox::SelectLine(std::size_t index) {
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(index));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(index));
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), end);
    ensureLineVisible(static_cast<int>(index));
    SendScintilla(SCI_SCROLLCARET);
}

void InputBox::AppendLine(const QString& line) {
    const long length = SendScintilla(SCI_GETLENGTH);
    const bool atLineStart =
        length == 0 || SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(length - 1)) == '\n';
    const QByteArray utf8 = (atLineStart ? line + QLatin1Char('\n') : QLatin1Char('\n') + line).toUtf8();
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
}

bool InputBox::event(QEvent* event) {
    // The editor would take Tab for itself; in this window Tab moves on.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (plain && key->key() == Qt::Key_Backtab) return focusNextPrevChild(false);
        if (plain && key->key() == Qt::Key_Tab)
            return focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
    }
    return QsciScintilla::event(event);
}

void InputBox::changeEvent(QEvent* event) {
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::FontChange) ApplyWidgetFont();
}

// The editor draws with its own styles, not with the widget's font; the
// windows set fonts in pixels, the styles take points.
void InputBox::ApplyWidgetFont() {
    QFont styleFont = font();
    if (styleFont.pixelSize() > 0) styleFont.setPointSizeF(styleFont.pixelSize() * 72.0 / logicalDpiY());
    const QByteArray family = QFontInfo(styleFont).family().toUtf8();
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT,
                  static_cast<long>(styleFont.pointSizeF() * static_cast<double>(SC_FONT_SIZE_MULTIPLIER)));
    SendScintilla(SCI_STYLECLEARALL);
}

}  // namespace vorlent
