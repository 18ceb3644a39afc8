/*
 * Stands in for the real dialogs by recording each request and answering from a queue prepared by
 * the test. Every method appends to shown_ before it looks at its queue, so a box is on record
 * even when nothing was queued for it. Each kind of question has its own queue, so only the order
 * within one kind matters. Forget() clears the record but leaves unused answers queued.
 */
#include "scripted_dialogs.h"

#include "ui/shared/application_title.h"

namespace vorlent {

QStringList ScriptedDialogs::TextsOf(Kind kind) const {
    QStringList texts;
    for (const auto& s : shown_)
        if (s.kind == kind) texts << s.text;
    return texts;
}

void ScriptedDialogs::Information(const QString& text) {
    shown_.push_back({Kind::Information, ApplicationTitle(), text});
}

bool ScriptedDialogs::Confirm(const QString& text) {
    shown_.push_back({Kind::Confirmation, QStringLiteral("確認"), text});
    // The empty check must come first, because front() on an empty deque is undefined.
    if (confirmAnswers_.empty()) return false;
    const bool yes = confirmAnswers_.front();
    confirmAnswers_.pop_front();
    return yes;
}

std::optional<QString> ScriptedDialogs::InputText(const QString& caption, const QString& prompt,
                                                  const QString& defaultText, int maxLength) {
    shown_.push_back({Kind::TextInput, caption, prompt, defaultText, maxLength});
    if (inputAnswers_.empty()) return std::nullopt;
    // A queued nullopt cancels the box just as an empty queue does, but uses up one entry. The
    // answer is not cut to maxLength.
    const std::optional<QString> answer = inputAnswers_.front();
    inputAnswers_.pop_front();
    return answer;
}

std::optional<int> ScriptedDialogs::ChooseItem(const QString& caption, const QString& prompt,
                                               const QStringList& items, int current) {
    // Shown is filled by position, so {} and 0 hold the places of defaultText and maxLength.
    shown_.push_back({Kind::Choice, caption, prompt, {}, 0, items, current});
    if (choiceAnswers_.empty()) return std::nullopt;
    const std::optional<int> answer = choiceAnswers_.front();
    choiceAnswers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::OpenFileName(const QString& folder) {
    shown_.push_back({Kind::OpenFile, QStringLiteral("開く"), folder});
    if (openAnswers_.empty()) return std::nullopt;
    const std::optional<QString> answer = openAnswers_.front();
    openAnswers_.pop_front();
    return answer;
}

std::optional<SaveChoice> ScriptedDialogs::SaveFileName(const QString& suggestedPath) {
    shown_.push_back({Kind::SaveFile, QStringLiteral("名前を付けて保存"), suggestedPath});
    if (saveAnswers_.empty()) return std::nullopt;
    const std::optional<SaveChoice> answer = saveAnswers_.front();
    saveAnswers_.pop_front();
    return answer;
}

void ScriptedDialogs::ShowErrorReport(const QString& text) {
    shown_.push_back({Kind::ErrorReport, ApplicationTitle(), text});
}

}  // namespace vorlent
