#pragma once
// Qt's own texts in Japanese, whatever the locale, since the whole interface
// is Japanese: the file dialogs, the context menus of the text fields and of
// the input box, the buttons Qt draws. They come from Qt's translation
// qtbase_ja.qm (Debian package qt6-translations-l10n) in Qt's translations
// folder.

class QCoreApplication;

namespace vorlent {

// Installs the translations on `app`. Without the file Qt's texts stay in
// English; nothing else changes.
void InstallQtTranslations(QCoreApplication& app);

}  // namespace vorlent
