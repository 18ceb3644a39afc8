/*
 * Each call builds its box, runs it with exec() and turns the way it closed into the answer: a
 * bool, or an optional that is empty when the user backed out. Messages go through
 * ShowWithOkButton, which bounds their text before showing it. The text and list dialogs are laid
 * out by hand and share AddOkAndCancel, while the file choosers are QFileDialogs. Nothing is kept
 * between calls, so they can come in any order.
 */
#include "ui/shared/qt_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/shared/application_title.h"
#include "ui/shared/centring.h"

namespace vorlent {
namespace {

// A box without a parent, so application-modal, centred on the screen by the
// windows' rule once it has its size.
template <class Box>
class CentredBox : public Box {
public:
    using Box::Box;

protected:
    // The base class comes first: it may place the box by its own rule while showing it, which
    // would undo a centring done earlier.
    void showEvent(QShowEvent* event) override {
        Box::showEvent(event);
        CentreOnScreen(*this);
    }
};

// `text` with at most `maxLines` lines of at most `maxCharacters` each; a
// line or the text cut short ends with "…".
QString BoundedText(const QString& text, int maxLines, int maxCharacters) {
    QStringList lines = text.split('\n');
    // Noted before the resize, after which the count no longer tells. With maxLines 20, a text of
    // 25 lines becomes its first 20 and a line holding only the mark, 21 in all.
    const bool cutLines = lines.size() > maxLines;
    if (cutLines) lines.resize(maxLines);
    // The mark comes on top of the limit: 250 characters with a limit of 200 become 200 and the
    // mark.
    for (QString& line : lines)
        if (line.size() > maxCharacters) line = line.left(maxCharacters) + QStringLiteral("…");
    if (cutLines) lines << QStringLiteral("…");
    return lines.join('\n');
}

// A message fits on the screen whatever it holds: a long one shows its
// first lines, and the rest (still bounded) behind the box's details button.
void ShowWithOkButton(QMessageBox::Icon icon, const QString& fullText) {
    constexpr int kShownLines = 20, kShownCharacters = 200;
    const QString text = BoundedText(fullText, kShownLines, kShownCharacters);
    CentredBox<QMessageBox> box(icon, ApplicationTitle(), text, QMessageBox::NoButton);
    // Only a text that was cut gets the details button. A message of 25 short lines shows 20 of
    // them and the mark, with all 25 in the details.
    if (text != fullText) box.setDetailedText(BoundedText(fullText, 1000, 2000));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Escape and the window's close button end the box like OK, also when the details button
    // stands beside it.
    box.setEscapeButton(ok);
    box.exec();
}

// "OK" (the default) and "キャンセル" at the foot of `dialog`.
void AddOkAndCancel(QDialog& dialog, QVBoxLayout& layout) {
    // The dialog, as parent, owns the button box and deletes it, so callers can keep the dialog on
    // the stack.
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    // Enter in a text field of the dialog presses this button.
    ok->setDefault(true);
    // These connections end the dialog's exec() with Accepted or Rejected, which is what the
    // callers test.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
}

}  // namespace

void QtDialogs::Information(const QString& text) { ShowWithOkButton(QMessageBox::NoIcon, text); }

void QtDialogs::ShowErrorReport(const QString& text) { ShowWithOkButton(QMessageBox::Critical, text); }

bool QtDialogs::Confirm(const QString& text) {
    CentredBox<QMessageBox> box(QMessageBox::Question, QStringLiteral("確認"), text, QMessageBox::NoButton);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    // Enter answers yes; Escape or closing the window answers no.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    // The buttons are custom ones, so the answer is told by the button's address and not by the
    // result of exec().
    return box.clickedButton() == yes;
}

std::optional<QString> QtDialogs::InputText(const QString& caption, const QString& prompt,
                                            const QString& defaultText, int maxLength) {
    CentredBox<QDialog> dialog;
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(prompt, &dialog));
    auto* field = new QLineEdit(&dialog);
    // The limit holds for the default text too: with maxLength 5, "abcdefgh" appears as "abcde".
    field->setMaxLength(maxLength);
    field->setText(defaultText);
    // With everything selected, the first key typed replaces the default text.
    field->selectAll();
    layout->addWidget(field);
    AddOkAndCancel(dialog, *layout);
    // Cancelling gives nullopt, whereas OK on an empty field gives an empty string; callers can
    // tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return field->text();
}

std::optional<int> QtDialogs::ChooseItem(const QString& caption, const QString& prompt,
                                         const QStringList& items, int current) {
    CentredBox<QDialog> dialog;
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new QListWidget(&dialog);
    list->addItems(items);
    // A row outside the list falls back to the first: with 3 items, both -1 and 3 select row 0. An
    // empty list still has no current row afterwards.
    list->setCurrentRow(current >= 0 && current < items.size() ? current : 0);
    label->setBuddy(list);
    layout->addWidget(list);
    // Activating an item, by a double click for instance, accepts it without the OK button.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    AddOkAndCancel(dialog, *layout);
    // OK on an empty list leaves the row at -1, which counts as no choice.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return list->currentRow();
}

std::optional<QString> QtDialogs::OpenFileName(const QString& folder) {
    const QString path = QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("開く"), folder,
        QStringLiteral("テキスト (*.txt *.csv *.tsv *.dat);;表計算 (*.xlsx *.ods);;すべてのファイル (*)"));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<SaveChoice> QtDialogs::SaveFileName(const QString& suggestedPath) {
    const QString shiftJis = QStringLiteral("テキスト Shift-JIS (*.txt)");
    const QString utf8 = QStringLiteral("テキスト UTF-8 (*.txt)");
    QFileDialog dialog(nullptr, QStringLiteral("名前を付けて保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog returns the path of an existing file without asking whether to replace it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters({shiftJis, utf8});
    // A name typed without a suffix gets one: "marks" becomes "marks.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The two filters share one suffix, so only the filter's text tells the encoding. Whatever is
    // not the UTF-8 filter means Shift-JIS, the first one offered.
    const SaveEncoding encoding =
        dialog.selectedNameFilter() == utf8 ? SaveEncoding::kUtf8 : SaveEncoding::kShiftJis;
    return SaveChoice{dialog.selectedFiles().constFirst(), encoding};
}

}  // namespace vorlent
