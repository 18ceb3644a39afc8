#pragma once
// The file choosers of the class-sheet window, behind an interface so tests
// can script the answers.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace vorlent {

enum class SheetFileFormat {
    kCsvUtf8WithMark,  // UTF-8 with a byte-order mark, which spreadsheets open as UTF-8
    kCsvShiftJis,
    kXlsx,
};

struct SheetSaveChoice {
    QString path;
    SheetFileFormat format;
};

class SheetFileDialogs {
public:
    virtual ~SheetFileDialogs() = default;

    // The table file to open (CSV, TSV, text, .xlsx or .ods); nullopt when cancelled.
    virtual std::optional<QString> OpenTableFile() = 0;
    // One table file or several, each a class of a grade; nullopt when
    // cancelled. Without a chooser of several, the one of OpenTableFile.
    virtual std::optional<QStringList> OpenTableFiles();
    // Where to save the sheet and as what: CSV in either encoding, or a .xlsx
    // workbook; the chooser asks before a file is replaced. nullopt when cancelled.
    virtual std::optional<SheetSaveChoice> SaveSheetFile(const QString& suggestedName) = 0;
};

// The platform's file dialogs, modal to `parent`.
class QtSheetFileDialogs : public SheetFileDialogs {
public:
    explicit QtSheetFileDialogs(QWidget* parent) : parent_(parent) {}

    std::optional<QString> OpenTableFile() override;
    std::optional<QStringList> OpenTableFiles() override;
    std::optional<SheetSaveChoice> SaveSheetFile(const QString& suggestedName) override;

private:
    QWidget* parent_;
    QString folder_;  // where the last chooser ended
};

}  // namespace vorlent
