/*
 * Reads a chosen file whole and turns it into either text or a workbook with one sheet picked.
 * Both entry points first load the bytes under a size limit; ReadOpenedFile then looks at the
 * content to choose between the workbook import and text decoding, while ReadOpenedTextFile goes
 * straight to decoding. An empty result means the file was not opened, so callers just stop: the
 * refusals found here have already been shown to the user.
 */
#include "ui/main/opened_text_file.h"

#include <QFile>
#include <QFileInfo>

#include "ui/shared/dialogs.h"
#include "ui/shared/workbook_import.h"

namespace vorlent {
namespace {

// Far more than the analyses are ever given; a larger file is refused
// before it is read.
constexpr qint64 kLargestOpenedFile = 256LL * 1024 * 1024;

std::optional<QByteArray> ReadOpenedBytes(const QString& path, Dialogs& dialogs) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        dialogs.Information(name + QStringLiteral(" を開けませんでした。"));
        return std::nullopt;
    }
    // A file of exactly 268,435,456 bytes still passes; one byte more is refused.
    if (file.size() > kLargestOpenedFile) {
        dialogs.Information(name + QStringLiteral(" は大きすぎて開けません（256 MB まで）。"));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll can return the part it got before a failure, so the error state decides, not whether
    // bytes came back.
    if (file.error() != QFileDevice::NoError) {
        dialogs.Information(name + QStringLiteral(" を読み込めませんでした。"));
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> TextOf(const QString& path, const QByteArray& bytes, Dialogs& dialogs,
                                  ControlCharacters controls = ControlCharacters::kRefused) {
    std::optional<DecodedText> text =
        DecodeTextFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), controls);
    if (!text) {
        dialogs.Information(QFileInfo(path).fileName() +
                            QStringLiteral(" はテキストファイルではないので開けません。"));
        return std::nullopt;
    }
    // The move is needed to avoid a copy, because a member of a local object is not moved on
    // return by itself.
    return std::move(text->utf8);
}

std::optional<ChosenWorkbookSheet> ChosenSheet(QWidget* parent, const QString& path, const QByteArray& bytes,
                                               Dialogs& dialogs) {
    const QString name = QFileInfo(path).fileName();
    std::optional<SpreadsheetBook> imported;
    try {
        imported = ImportWorkbook(parent, std::string_view(bytes.constData(), bytes.size()), name);
    } catch (const SpreadsheetError& error) {
        dialogs.Information(QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    if (!imported) return std::nullopt;
    const SpreadsheetBook& book = *imported;
    // Used as it is for a single sheet, and as the preselected entry when the user is asked.
    std::size_t chosen = OpeningSheetIndex(book);
    if (book.sheets.size() > 1) {
        QStringList names;
        // Hidden sheets are marked rather than skipped, so that a position in the names is also
        // the index in book.sheets.
        for (const SpreadsheetSheet& sheet : book.sheets)
            names << QString::fromStdString(sheet.name) +
                         (sheet.hidden ? QStringLiteral("（非表示）") : QString());
        const std::optional<int> index = dialogs.ChooseItem(
            QStringLiteral("シートを選ぶ"),
            name + QStringLiteral(" にはシートが%1枚あります。開くシートを選んで下さい。").arg(names.size()),
            names, static_cast<int>(chosen));
        if (!index) return std::nullopt;
        chosen = static_cast<std::size_t>(*index);
    }
    // `book` refers to the object moved from here and must not be used afterwards; the choice
    // survives because it is an index.
    return ChosenWorkbookSheet{std::move(*imported), chosen};
}

}  // namespace

std::optional<std::string> ReadOpenedTextFile(const QString& path, Dialogs& dialogs) {
    const std::optional<QByteArray> bytes = ReadOpenedBytes(path, dialogs);
    if (!bytes) return std::nullopt;
    return TextOf(path, *bytes, dialogs);
}

std::optional<OpenedFile> ReadOpenedFile(QWidget* parent, const QString& path, Dialogs& dialogs,
                                         ControlCharacters controls) {
    const std::optional<QByteArray> bytes = ReadOpenedBytes(path, dialogs);
    if (!bytes) return std::nullopt;
    OpenedFile file;
    // Judged by the bytes, so a workbook with a misleading file extension is still imported.
    if (LooksLikeSpreadsheet(std::string_view(bytes->constData(), bytes->size()))) {
        file.sheet = ChosenSheet(parent, path, *bytes, dialogs);
        if (!file.sheet) return std::nullopt;
        return file;
    }
    std::optional<std::string> text = TextOf(path, *bytes, dialogs, controls);
    if (!text) return std::nullopt;
    file.text = std::move(*text);
    return file;
}

}  // namespace vorlent
