#pragma once
// An empty window captioned "Sample". The program creates it with the others
// at start-up and keeps it hidden: nothing opens it yet.

#include <QWidget>

#include "ui_sample_window.h"

namespace vorlent {

class SampleWindow : public QWidget, public Ui::SampleWindow {
    Q_OBJECT

public:
    SampleWindow();
};

}  // namespace vorlent
