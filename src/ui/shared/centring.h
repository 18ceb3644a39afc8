#pragma once
// Placing a window in the middle of the primary screen.

#include <QPoint>
#include <QSize>

class QWidget;

namespace vorlent {

// The top-left corner that centres a window of outer size `outer` on a display
// of size `display`: each coordinate is (display - outer) / 2, divided as
// signed integers truncating toward zero.
//   display width 1024, window 495 -> left 264
//   display width 640, window 645 -> left -2 (not -3)
QPoint CentredPosition(QSize display, QSize outer);

// Moves `window` so that its outer (frame) rectangle is centred on the whole
// primary screen, task bar included. Where the platform does not yet know
// the frame of a window that was never shown, the window's own size stands in.
void CentreOnScreen(QWidget& window);

}  // namespace vorlent
