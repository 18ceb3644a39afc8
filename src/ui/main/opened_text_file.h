#pragma once
// Reading a file the user opens (menu, drop or command line): text, or a
// sheet of a spreadsheet file.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "app/decoded_input.h"
#include "app/workbook_sheet.h"

class QWidget;

namespace vorlent {

class Dialogs;

// The file's text in UTF-8 with LF line ends (DecodeTextFile). When the file
// cannot be opened or read, is over 256 MB, or is not text, tells the user so
// through `dialogs` and returns nullopt.
std::optional<std::string> ReadOpenedTextFile(const QString& path, Dialogs& dialogs);

// What an opened file holds: its text, or for a .xlsx or .ods file (told by
// the content) the sheet the user chose, taken in by the caller.
struct OpenedFile {
    std::string text;  // UTF-8, LF line ends; empty for a spreadsheet
    std::optional<ChosenWorkbookSheet> sheet;
};

// Like ReadOpenedTextFile, but a spreadsheet file is read as one, by the
// import program while the window `parent` stays responsive (ImportWorkbook):
// with several sheets the user chooses one through `dialogs`; nullopt when
// they cancel the import or the choice. A file that cannot be read as a
// spreadsheet is named in a message with the reason.
// With ControlCharacters::kKept (a table for the class sheet) a text with
// control characters is opened, for the table's reader to name the cell.
std::optional<OpenedFile> ReadOpenedFile(QWidget* parent, const QString& path, Dialogs& dialogs,
                                         ControlCharacters controls = ControlCharacters::kRefused);

}  // namespace vorlent
