#include "ui/shared/command.h"

#include <exception>

#include "app/command_errors.h"
#include "app/messages/message_catalog.h"
#include "ui/shared/dialogs.h"

namespace vorlent {

void RunCommand(Dialogs& dialogs, const std::function<void()>& body) {
    try {
        body();
    } catch (const CommandError& e) {
        dialogs.ErrorReport(CommandErrorMessage(e));
    } catch (const std::exception& e) {
        // Not an error the commands raise on purpose (for instance memory
        // running out); still reported instead of ending the program.
        dialogs.ErrorReport(e.what());
    }
}

}  // namespace vorlent
