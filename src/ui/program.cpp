#include "program.h"

#include <QApplication>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "application_title.h"
#include "fonts.h"

namespace vorlent {

void PrepareApplication(QApplication& app) {
    // The name, not the display name: Qt would append a display name to
    // every window's caption.
    app.setApplicationName(ApplicationTitle());
    RegisterFontSubstitutes();
}

Program::Program(Dialogs& dialogs)
    : form1_(std::make_unique<TForm1>(dialogs)),
      form2_(std::make_unique<TForm2>(*form1_)),
      form3_(std::make_unique<TForm3>()),
      form4_(std::make_unique<TForm4>()) {
    form1_->AttachWindows(form2_.get(), form4_.get());
}

Program::~Program() = default;

}  // namespace vorlent
