#pragma once
// The text of a table file, recognised from its bytes.

#include <QByteArray>
#include <QString>
#include <optional>

namespace vorlent {

// A byte-order mark decides (UTF-8, UTF-16 LE or BE, and is dropped); without
// one, bytes that are valid UTF-8 are UTF-8, otherwise Shift-JIS (code page
// 932). Returns nullopt for what is not text: bytes the encoding cannot read,
// or a NUL.
//   "名前,国語" in UTF-8 or in Shift-JIS -> "名前,国語"
//   "1\0""2", FF FE 00 D8 -> nullopt
std::optional<QString> DecodeTableBytes(const QByteArray& bytes);

}  // namespace vorlent
