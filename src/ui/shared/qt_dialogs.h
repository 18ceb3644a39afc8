#pragma once
// The boxes as real Qt dialogs, each centred on the screen like the windows.

#include "ui/shared/dialogs.h"

namespace vorlent {

class QtDialogs : public Dialogs {
public:
    void Information(const QString& text) override;
    bool Confirm(const QString& text) override;
    std::optional<QString> InputText(const QString& caption, const QString& prompt,
                                     const QString& defaultText, int maxLength) override;
    std::optional<int> ChooseItem(const QString& caption, const QString& prompt, const QStringList& items,
                                  int current = 0) override;
    std::optional<QString> OpenFileName(const QString& folder) override;
    std::optional<SaveChoice> SaveFileName(const QString& suggestedPath) override;

protected:
    void ShowErrorReport(const QString& text) override;
};

}  // namespace vorlent
