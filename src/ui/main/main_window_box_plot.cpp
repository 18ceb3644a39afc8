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
        std::string text = ui_.dataEdit->Utf8Text();
        const CommandChoices choices = Choices();
        const BoxPlot first = BoxPlotOfValues(text, "データ", choices, {});
        if (!first.checkMessages.empty()) {
            for (const std::string& message : first.checkMessages)
                dialogs_.Information(QString::fromStdString(message));
            PointAtLine(first.faultyLine);
            return;
        }
        if (first.error) std::rethrow_exception(first.error);

        if (boxPlot_ == nullptr) boxPlot_ = new BoxPlotWindow(this);
        boxPlot_->SetSource([text = std::move(text), choices](const BoxPlotChoices& box) {
            return BoxPlotOfValues(text, "データ", choices, box);
        });
        boxPlot_->show();
        boxPlot_->raise();
        boxPlot_->activateWindow();
    });
}

}  // namespace vorlent
