#pragma once
// The file choosers of the class-sheet window, behind an interface so tests
// can script the answers.

#include <QString>
#include <optional>

class QWidget;

namespace vorlent {

enum class SheetFileEncoding {
    kUtf8WithMark,  // UTF-8 with a byte-order mark, which spreadsheets open as UTF-8
    kShiftJis,
};

struct SheetSaveChoice {
    QString path;
    SheetFileEncoding encoding;
};

class SheetFileDialogs {
public:
    virtual ~SheetFileDialogs() = default;

    // The table file to open (CSV, TSV or text); nullopt when cancelled.
    virtual std::optional<QString> OpenTableFile() = 0;
    // Where to save the sheet as CSV and in which encoding; the chooser asks
    // before a file is replaced. nullopt when cancelled.
    virtual std::optional<SheetSaveChoice> SaveCsvFile(const QString& suggestedName) = 0;
};

// The platform's file dialogs, modal to `parent`.
class QtSheetFileDialogs : public SheetFileDialogs {
public:
    explicit QtSheetFileDialogs(QWidget* parent) : parent_(parent) {}

    std::optional<QString> OpenTableFile() override;
    std::optional<SheetSaveChoice> SaveCsvFile(const QString& suggestedName) override;

private:
    QWidget* parent_;
    QString folder_;  // where the last chooser ended
};

}  // namespace vorlent
