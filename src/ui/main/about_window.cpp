#include "ui/main/about_window.h"

#include <QAction>

#include "ui/shared/fonts.h"

namespace vorlent {

AboutWindow::AboutWindow() {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(275, 200);
    auto* closeKey = new QAction(this);
    closeKey->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(closeKey, &QAction::triggered, this, &QWidget::close);
    addAction(closeKey);
    SetPixelFont(*this, kMsPGothic, 12);

    // Each text is drawn twice: the later, transparent copy in colour over the
    // earlier, opaque one, which shows as its shadow or outline.
    for (QWidget* title : {nameShadowLabel, nameLabel, statisticsShadowLabel, statisticsLabel})
        SetPixelFont(*title, kCentury, 32, Slant::Italic);
    for (QWidget* yellow : {nameLabel, statisticsLabel}) SetTextColour(*yellow, kYellow);
    for (QWidget* subtitle : {subtitleShadowLabel, subtitleLabel}) SetPixelFont(*subtitle, kMsPGothic, 15);
    SetTextColour(*subtitleLabel, kGreen);
    for (QWidget* credit : {creditShadowLabel, creditLabel}) SetPixelFont(*credit, kMsPGothic, 12);
    SetTextColour(*creditShadowLabel, Qt::black);
    SetTextColour(*creditLabel, kGreen);
    for (QWidget* contact : {mailShadowLabel, mailLabel, homepageShadowLabel, homepageLabel})
        SetPixelFont(*contact, kMsPGothic, 13);
    for (QWidget* white : {mailShadowLabel, homepageShadowLabel, studioShadowLabel})
        SetTextColour(*white, Qt::white);
    for (QWidget* black : {mailLabel, homepageLabel}) SetTextColour(*black, Qt::black);
    for (QWidget* studio : {studioShadowLabel, studioLabel})
        SetPixelFont(*studio, kCentury, 19, Slant::Italic);
    SetTextColour(*studioLabel, kNavy);

    // A label is as wide as its text; its height is the line height of its font.
    for (QLabel* label : findChildren<QLabel*>()) label->resize(label->sizeHint().width(), label->height());
}

}  // namespace vorlent
