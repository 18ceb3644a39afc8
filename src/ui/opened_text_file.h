#pragma once
// Reading a file the user opens (menu, drop or command line) as text.

#include <QString>
#include <optional>
#include <string>

namespace vorlent {

class Dialogs;

// The file's text in UTF-8 with LF line ends (DecodeTextFile). When the file
// cannot be opened or read, is over 256 MB, or is not text, tells the user so
// through `dialogs` and returns nullopt.
std::optional<std::string> ReadOpenedTextFile(const QString& path, Dialogs& dialogs);

}  // namespace vorlent
