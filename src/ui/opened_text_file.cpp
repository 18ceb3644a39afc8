/*
 * Takes a path through opening, size check, reading and decoding; the first step that fails shows
 * its own message with the file's name, without the folder, and ends the attempt.
 */
#include "opened_text_file.h"

#include <QFile>
#include <QFileInfo>

#include "dialogs.h"
#include "text_decoding.h"

namespace vorlent {
namespace {

// Far more than the analyses are ever given; a larger file is refused
// before it is read.
constexpr qint64 kLargestOpenedFile = 256LL * 1024 * 1024;

}  // namespace

std::optional<std::string> ReadOpenedTextFile(const QString& path, Dialogs& dialogs) {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        dialogs.Information(name + QStringLiteral(" を開けませんでした。"));
        return std::nullopt;
    }
    // A file of exactly 268435456 bytes still passes.
    if (file.size() > kLargestOpenedFile) {
        dialogs.Information(name + QStringLiteral(" は大きすぎて開けません（256 MB まで）。"));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll() has no way to report a failure and may return only part of the file, so the error
    // state is asked separately.
    if (file.error() != QFileDevice::NoError) {
        dialogs.Information(name + QStringLiteral(" を読み込めませんでした。"));
        return std::nullopt;
    }
    std::optional<DecodedText> text = DecodeTextFile(std::string_view(bytes.constData(), bytes.size()));
    if (!text) {
        dialogs.Information(name + QStringLiteral(" はテキストファイルではないので開けません。"));
        return std::nullopt;
    }
    // The explicit move is needed: a member of a local object would otherwise be copied on return.
    return std::move(text->utf8);
}

}  // namespace vorlent
