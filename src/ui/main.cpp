#include <QApplication>

#include "main_window.h"
#include "program.h"
#include "qt_dialogs.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vorlent::PrepareApplication(app);
    vorlent::QtDialogs dialogs;
    vorlent::Program program(dialogs);
    program.Main().show();
    return app.exec();
}
