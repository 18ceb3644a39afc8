#include <QApplication>

#include "Unit1.h"
#include "program.h"
#include "qt_dialogs.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vorlent::PrepareApplication(app);
    vorlent::QtDialogs dialogs;
    vorlent::Program program(dialogs);
    program.Form1().show();
    return app.exec();
}
