#include "append_line.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace vorlent {

void AppendLine(QPlainTextEdit& box, const QString& line) {
    QTextDocument* document = box.document();
    // The last block is empty exactly when the text is empty or ends with a line break.
    const bool atLineStart = document->lastBlock().text().isEmpty();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(atLineStart ? line + QLatin1Char('\n') : QLatin1Char('\n') + line);
}

}  // namespace vorlent
