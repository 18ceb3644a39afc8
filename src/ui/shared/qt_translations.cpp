#include "ui/shared/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vorlent {
namespace {

// QScintilla comes with no Japanese translation. The items of the input box's
// context menu are the same texts as a line edit's ("&Undo", "Cu&t",
// "Select All"), and Qt's own translation holds those. Owns Qt's translator,
// so that it never asks one that is gone.
class InputBoxMenuTranslator : public QTranslator {
public:
    InputBoxMenuTranslator(QTranslator* qt, QObject* parent) : QTranslator(parent), qt_(qt) {
        qt->setParent(this);
    }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QsciScintilla") != 0) return {};
        return qt_->translate("QLineEdit", sourceText, disambiguation, n);
    }
    bool isEmpty() const override { return qt_->isEmpty(); }

private:
    const QTranslator* qt_;
};

}  // namespace

void InstallQtTranslations(QCoreApplication& app) {
    auto* qt = new QTranslator;
    if (!qt->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return;
    }
    QCoreApplication::installTranslator(qt);
    QCoreApplication::installTranslator(new InputBoxMenuTranslator(qt, &app));
}

}  // namespace vorlent
