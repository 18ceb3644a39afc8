#pragma once
// Dialogs for tests: answers come from queues, and every box "shown" is
// recorded with its kind, caption and text.

#include <QStringList>
#include <deque>
#include <vector>

#include "ui/shared/dialogs.h"

namespace vorlent {

class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Information, Confirmation, TextInput, Choice, ErrorReport, OpenFile, SaveFile };
    struct Shown {
        Kind kind;
        QString caption;
        QString text;              // the message, or the prompt of a text input
        QString defaultText = {};  // text input only
        int maxLength = 0;         // text input only
        QStringList items = {};    // choice only
        int current = 0;           // choice only: the item chosen when it opens
    };

    // Answers are taken in order; with none queued, Confirm answers No and
    // InputText is cancelled.
    void QueueConfirm(bool yes) { confirmAnswers_.push_back(yes); }
    void QueueInput(std::optional<QString> text) { inputAnswers_.push_back(std::move(text)); }
    // With none queued, ChooseItem is cancelled.
    void QueueChoice(std::optional<int> index) { choiceAnswers_.push_back(index); }
    // With none queued, the file choosers are cancelled. Their `text` records
    // the folder or suggested path they were given.
    void QueueOpenFile(std::optional<QString> path) { openAnswers_.push_back(std::move(path)); }
    void QueueSaveFile(std::optional<SaveChoice> choice) { saveAnswers_.push_back(std::move(choice)); }

    const std::vector<Shown>& shown() const { return shown_; }
    QStringList TextsOf(Kind kind) const;
    void Forget() { shown_.clear(); }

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

private:
    std::vector<Shown> shown_;
    std::deque<bool> confirmAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::deque<std::optional<int>> choiceAnswers_;
    std::deque<std::optional<QString>> openAnswers_;
    std::deque<std::optional<SaveChoice>> saveAnswers_;
};

}  // namespace vorlent
