#include <memory>

#include "app/box_plot_command.h"
#include "ui/boxplot/box_plot_window.h"
#include "ui/main/main_window.h"
#include "ui/shared/command.h"
#include "ui/shared/dialogs.h"

namespace vorlent {

// The box of the data lines as they are now: a failed check is shown and
// pointed at, an error reported, and the window is left as it was.
void MainWindow::ShowBoxPlot() {
    RunCommand(dialogs_, [this] {
        // Read once: the window draws the box again for its choices and size.
        auto values = std::make_shared<const BoxPlotValues>(
            ReadBoxPlotValues(ui_.dataEdit->Utf8Text(), "データ", Choices()));
        if (!values->checkMessages.empty()) {
            for (const std::string& message : values->checkMessages)
                dialogs_.Information(QString::fromStdString(message));
            PointAtLine(values->faultyLine);
            return;
        }
        if (values->error) std::rethrow_exception(values->error);

        if (boxPlot_ == nullptr) boxPlot_ = new BoxPlotWindow(this);
        boxPlot_->SetSource([values](const BoxPlotChoices& box) { return BoxPlotOf(*values, box); });
        boxPlot_->show();
        boxPlot_->raise();
        boxPlot_->activateWindow();
    });
}

}  // namespace vorlent
