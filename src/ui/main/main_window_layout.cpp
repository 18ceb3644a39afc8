// Where the controls go when the window is larger than the form.

#include <QResizeEvent>
#include <algorithm>

#include "ui/main/main_window.h"

namespace vorlent {

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    PlaceControls();
}

void MainWindow::PlaceControls() {
    const QSize form = centralWidget()->minimumSize();
    const int wider = std::max(0, centralWidget()->width() - form.width());
    const int taller = std::max(0, centralWidget()->height() - form.height());
    // The input box and the result list share the extra width; the buttons
    // between them move along; what lies below the two moves down.
    const int inputShare = wider / 2;
    QRect inputAt, resultAt;
    for (const auto& [control, at] : formGeometry_) {
        if (control == ui_.dataEdit) inputAt = at;
        if (control == ui_.resultList) resultAt = at;
    }
    for (const auto& [control, at] : formGeometry_) {
        QRect place = at;
        if (control == ui_.dataEdit) {
            place.adjust(0, 0, inputShare, taller);
        } else if (control == ui_.resultList) {
            place.adjust(inputShare, 0, wider, taller);
        } else if (control == ui_.resultCaptionLabel ||
                   (at.left() > inputAt.right() && at.right() < resultAt.left() &&
                    at.top() < inputAt.bottom())) {
            place.translate(inputShare, 0);
        } else if (control == ui_.xNameEdit || control == ui_.yNameEdit || control == ui_.namesFrame) {
            place.translate(0, taller);
            place.setWidth(at.width() + wider);
        } else if (at.top() > inputAt.bottom()) {
            place.translate(0, taller);
        }
        if (control->geometry() != place) control->setGeometry(place);
    }
}

}  // namespace vorlent
