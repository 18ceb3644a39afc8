#pragma once
// Reading a workbook in the import program while the window stays
// responsive.

#include <QString>
#include <chrono>
#include <optional>
#include <string_view>

#include "app/workbook_import_steps.h"

class QWidget;

namespace vorlent {

// The book in `bytes`, read by the import program (vorlent-import) started
// as a QProcess. Events are handled while it runs; after a moment a
// progress dialog, window-modal on `parent`, shows with a cancel button.
// nullopt when the user cancels: the program is killed. Throws what
// WorkbookImportSteps throws: SpreadsheetError naming `fileName` (the
// refusals before and after the import, the program's own, a missing
// program, one that cannot start or takes longer than `limit`, then killed)
// and std::bad_alloc.
std::optional<SpreadsheetBook> ImportWorkbook(QWidget* parent, std::string_view bytes,
                                              const QString& fileName,
                                              std::chrono::milliseconds limit = kWorkbookImportTimeLimit);

}  // namespace vorlent
