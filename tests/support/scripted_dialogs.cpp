#include "scripted_dialogs.h"

#include "application_title.h"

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
    if (confirmAnswers_.empty()) return false;
    const bool yes = confirmAnswers_.front();
    confirmAnswers_.pop_front();
    return yes;
}

std::optional<QString> ScriptedDialogs::InputText(const QString& caption, const QString& prompt,
                                                  const QString& defaultText, int maxLength) {
    shown_.push_back({Kind::TextInput, caption, prompt, defaultText, maxLength});
    if (inputAnswers_.empty()) return std::nullopt;
    const std::optional<QString> answer = inputAnswers_.front();
    inputAnswers_.pop_front();
    return answer;
}

void ScriptedDialogs::ShowErrorReport(const QString& text) {
    shown_.push_back({Kind::ErrorReport, ApplicationTitle(), text});
}

}  // namespace vorlent
