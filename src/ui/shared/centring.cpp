#include "ui/shared/centring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vorlent {

QPoint CentredPosition(QSize display, QSize outer) {
    return {(display.width() - outer.width()) / 2, (display.height() - outer.height()) / 2};
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // A window that exists on the platform may already know its frame.
    window.winId();
    window.move(CentredPosition(screen->geometry().size(), window.frameGeometry().size()));
}

}  // namespace vorlent
