/*
 * Formats an error message as a report and shows it.
 */
#include "dialogs.h"

#include "errors.h"

namespace vorlent {

void Dialogs::ErrorReport(const std::string& message) {
    ShowErrorReport(QString::fromStdString(ErrorReportText(message)));
}

}  // namespace vorlent
