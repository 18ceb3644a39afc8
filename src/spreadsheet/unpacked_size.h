#pragma once
// A guard against archives that unpack to far more than they hold.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace vorlent {

// More than this, in all parts of an archive together, is refused.
inline constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{1} << 30;

// More than this in any one part is refused before it is unpacked: what a
// sheet's cells can need, where liborcus holds the part whole while it reads
// it. A .xlsx keeps each sheet in a part of its own (a class of 10^5 rows, a
// name and five scores, is 25 MiB of XML as openpyxl writes it: a part holds
// some 8 * 10^5 such rows) and its texts in one more; an .ods keeps every
// sheet in content.xml, and the same cells in two to three times the bytes.
inline constexpr std::uint64_t kMaxPartBytes = std::uint64_t{200} << 20;
inline constexpr std::uint64_t kMaxOdsContentBytes = std::uint64_t{512} << 20;
inline constexpr std::string_view kOdsContentPart = "content.xml";

// XML parts nested deeper than any spreadsheet writes (the workbooks of the
// tests, by LibreOffice, openpyxl and libxlsxwriter, nest at most 9 levels)
// are refused before liborcus reads them: its parser keeps every open
// element, and 2 * 10^7 of them (a file of 140 KB) took 2.4 GB.
inline constexpr std::size_t kMaxXmlNesting = 64;

// Checks the zip archive `bytes` with libzip before liborcus unpacks it,
// which sets aside each part's stated size up front and checks no CRC: the
// stated sizes must agree between the archive's directory and its parts (a
// mismatch is how a crafted file hides a huge one), liborcus's own zip
// reader must list the same parts as libzip, no part may state more than
// kMaxPartBytes (kMaxOdsContentBytes for content.xml) and all together
// more than kMaxUnpackedBytes; then every part is unpacked to its end and
// must match its CRC and stated size, so that a damaged or cut file is
// refused rather than read as a shorter table, and each XML part (.xml,
// .rels) must end where liborcus's parser stays within it (XmlPartCheck)
// and nest at most kMaxXmlNesting elements. Throws SpreadsheetError naming
// `fileName`: "ファイルが壊れています（part: reason）" for a damaged part,
// "part は展開すると 200 MiB を超えます" and "part の入れ子が深すぎます".
// `seePiece`, when given, is handed each part's unpacked bytes as they are
// checked: the part's name as the archive stores it, and a piece; each
// part's pieces in order, one part after another.
using PartPieceReader = std::function<void(std::string_view part, std::string_view piece)>;
void CheckUnpackedSize(std::string_view bytes, std::string_view fileName,
                       const PartPieceReader& seePiece = {});

// Whether the zip archive `bytes` lists a part named `name` (its name as the
// archive stores it); false for bytes libzip cannot open. Unpacks nothing.
bool HasPart(std::string_view bytes, std::string_view name);

// Unpacks the part `name` of the zip archive `bytes` (its name as the
// archive stores it) into `seePiece`, a piece of at most 64 KiB at a time;
// false for bytes libzip cannot open, no such part, or a part that cannot
// be unpacked to its end (the archive check reports why).
bool ReadPartPieces(std::string_view bytes, std::string_view name,
                    const std::function<void(std::string_view)>& seePiece);

}  // namespace vorlent
