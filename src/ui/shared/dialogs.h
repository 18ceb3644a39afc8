#pragma once
// The boxes through which commands talk to the user. Windows get one instance
// and never open a box themselves, so tests can script the answers.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace vorlent {

// How "名前を付けて保存" writes the result list.
enum class SaveEncoding {
    kShiftJis,  // CR LF, as 保存 writes it
    kUtf8,      // LF, no byte-order mark
};

struct SaveChoice {
    QString path;
    SaveEncoding encoding;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Modal; caption: the application title; no icon; one "OK" button.
    virtual void Information(const QString& text) = 0;

    // Modal; caption "確認"; question icon; "はい(&Y)" (default) and "いいえ(&N)"
    // (taken by Escape). True only for "はい(&Y)"; Escape and closing the box are No.
    virtual bool Confirm(const QString& text) = 0;

    // Modal; one line field that starts with `defaultText`, all of it selected,
    // and takes at most `maxLength` characters; "OK" (default) and "キャンセル".
    // The field's text on OK; nullopt on Cancel, Escape or closing the box.
    virtual std::optional<QString> InputText(const QString& caption, const QString& prompt,
                                             const QString& defaultText, int maxLength) = 0;

    // Modal; `prompt` over a list of `items` with the item `current` chosen;
    // "OK" (default; a double click or Enter takes the item too) and
    // "キャンセル". The chosen item's index; nullopt on Cancel, Escape or
    // closing the box.
    virtual std::optional<int> ChooseItem(const QString& caption, const QString& prompt,
                                          const QStringList& items, int current = 0) = 0;

    // Modal file chooser for opening, starting in `folder`. The chosen file;
    // nullopt when cancelled.
    virtual std::optional<QString> OpenFileName(const QString& folder) = 0;

    // Modal file chooser for saving, starting with `suggestedPath`, offering
    // the two encodings; ".txt" is added to a name without a suffix. It does
    // not ask about replacing a file. nullopt when cancelled.
    virtual std::optional<SaveChoice> SaveFileName(const QString& suggestedPath) = 0;

    // Modal; caption: the application title; critical icon; "OK". The message
    // (UTF-8) is shown as ErrorReportText makes it: "不正な浮動小数点数演算命令"
    // is shown as "不正な浮動小数点数演算命令.".
    void ErrorReport(const std::string& message);

protected:
    virtual void ShowErrorReport(const QString& text) = 0;
};

}  // namespace vorlent
