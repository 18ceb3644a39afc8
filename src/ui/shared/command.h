#pragma once
// Runs the body of a window command so that no exception reaches Qt's event
// loop: an error that ends the command is shown in the error report.

#include <functional>

namespace vorlent {

class Dialogs;

void RunCommand(Dialogs& dialogs, const std::function<void()>& body);

}  // namespace vorlent
