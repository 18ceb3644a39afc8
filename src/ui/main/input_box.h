#pragma once
// The main window's input box: a plain text editor made for large texts
// (QScintilla keeps a million lines in one gap buffer, where Qt's own text
// widget builds and lays out a block per line). No margins, no wrapping, LF
// line ends; Tab and Shift+Tab move the focus on instead of typing a tab.

#include <Qsci/qsciscintilla.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlent {

class InputBox : public QsciScintilla {
    Q_OBJECT

public:
    explicit InputBox(QWidget* parent = nullptr);

    // The text as UTF-8, read straight from the editor's buffer.
    std::string Utf8Text() const;

    // Replaces the text; CR LF, a lone CR and U+2029 become LF, as when the
    // text is pasted. The undo history starts afresh.
    void setPlainText(const QString& text);
    QString toPlainText() const { return text(); }

    // Replaces the whole text with `utf8` (LF line ends) as one step that
    // Ctrl+Z takes back.
    void ReplaceAllUndoable(std::string_view utf8);

    // Selects line `index` (0 for the first), without its line end, and
    // scrolls it into view.
    void SelectLine(std::size_t index);

    // Adds `line` as the new last line: when the box is empty or its text ends
    // with a line break, the line and a line break go at the end; otherwise a
    // line break and then the line.
    //   "" + "1,2" -> "1,2\n"      "5" + "1,2" -> "5\n1,2"      "5\n" + "1,2" -> "5\n1,2\n"
    void AppendLine(const QString& line);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyWidgetFont();
    void FreeWindowShortcuts();
};

}  // namespace vorlent
