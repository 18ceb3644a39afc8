#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vorlent {
namespace {

// QScintilla comes with no Japanese translation. The items of the input box's
// context menu are the same texts as a line edit's ("&Undo", "Cu&t",
// "Select All"), and Qt's own translation holds those.
class InputBoxMenuTranslator : public QTranslator {
public:
    InputBoxMenuTranslator(const QTranslator& qt, QObject* parent) : QTranslator(parent), qt_(qt) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QsciScintilla") != 0) return {};
        return qt_.translate("QLineEdit", sourceText, disambiguation, n);
    }
    bool isEmpty() const override { return qt_.isEmpty(); }

private:
    const QTranslator& qt_;
};

}  // namespace

void InstallQtTranslations(QCoreApplication& app) {
    auto* qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return;
    }
    QCoreApplication::installTranslator(qt);
    QCoreApplication::installTranslator(new InputBoxMenuTranslator(*qt, &app));
}

}  // namespace vorlent
