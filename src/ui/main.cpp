#include <QApplication>
#include <cstdio>
#include <cstring>

#include "export_chart_run.h"
#include "huge_page_memory.h"
#include "main_window.h"
#include "program.h"
#include "qt_dialogs.h"

int main(int argc, char* argv[]) {
    // Answered before QApplication is made, which needs a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("vorlent " VORLENT_VERSION);
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--export-chart") == 0) return vorlent::RunChartExport(argc, argv);
    vorlent::UseHugePagesForLargeBlocks();
    QApplication app(argc, argv);
    vorlent::PrepareApplication(app);
    vorlent::QtDialogs dialogs;
    vorlent::Program program(dialogs);
    program.Main().show();
    // vorlent FILE: the file's text in the input box, as ファイル → 開く… puts it.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) program.Main().OpenFile(arguments.at(1));
    return app.exec();
}
