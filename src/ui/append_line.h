#pragma once

class QPlainTextEdit;
class QString;

namespace vorlent {

// Adds `line` as the new last line of `box`: when the box is empty or its
// text ends with a line break, the line and a line break go at the end;
// otherwise a line break and then the line.
//   "" + "1,2" -> "1,2\n"      "5" + "1,2" -> "5\n1,2"      "5\n" + "1,2" -> "5\n1,2\n"
void AppendLine(QPlainTextEdit& box, const QString& line);

}  // namespace vorlent
