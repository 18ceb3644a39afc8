#pragma once
// A guard against archives that unpack to far more than they hold.

#include <cstdint>
#include <string_view>

namespace vorlent {

// More than this, in all parts of an archive together, is refused: a
// 10^6-row sheet unpacks to well under a tenth of it.
inline constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{1} << 30;

// Checks the zip archive `bytes` with libzip before liborcus unpacks it,
// which sets aside each part's stated size up front: the stated sizes must
// agree between the archive's directory and its parts (a mismatch is how a
// crafted file hides a huge one) and add up to at most kMaxUnpackedBytes.
// Throws SpreadsheetError naming `fileName`.
void CheckUnpackedSize(std::string_view bytes, std::string_view fileName);

}  // namespace vorlent
