#pragma once
// A guard against archives that unpack to far more than they hold.

#include <cstdint>
#include <functional>
#include <string_view>

namespace vorlent {

// More than this, in all parts of an archive together, is refused: a
// 10^6-row sheet unpacks to well under a tenth of it.
inline constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{1} << 30;

// Checks the zip archive `bytes` with libzip before liborcus unpacks it,
// which sets aside each part's stated size up front and checks no CRC: the
// stated sizes must agree between the archive's directory and its parts (a
// mismatch is how a crafted file hides a huge one), liborcus's own zip
// reader must list the same parts as libzip, and the sizes must add up to at most
// kMaxUnpackedBytes; then every part is unpacked to its end and must match
// its CRC and stated size, so that a damaged or cut file is refused rather
// than read as a shorter table, and each XML part (.xml, .rels) must end
// where liborcus's parser stays within it (XmlPartCheck). Throws SpreadsheetError naming `fileName`
// ("ファイルが壊れています（part: reason）" for a damaged part).
// `seePiece`, when given, is handed each part's unpacked bytes as they are
// checked: the part's name as the archive stores it, and a piece; each
// part's pieces in order, one part after another.
using PartPieceReader = std::function<void(std::string_view part, std::string_view piece)>;
void CheckUnpackedSize(std::string_view bytes, std::string_view fileName,
                       const PartPieceReader& seePiece = {});

// Whether the zip archive `bytes` lists a part named `name` (its name as the
// archive stores it); false for bytes libzip cannot open. Unpacks nothing.
bool HasPart(std::string_view bytes, std::string_view name);

}  // namespace vorlent
