/*
 * Passes a message through ErrorReportText and hands it to the subclass's box.
 */
#include "ui/shared/dialogs.h"

#include "app/command_errors.h"

namespace vorlent {

void Dialogs::ErrorReport(const std::string& message) {
    ShowErrorReport(QString::fromStdString(ErrorReportText(message)));
}

}  // namespace vorlent
