#include "spreadsheet/unpacked_size.h"

#include <zip.h>

#include <memory>
#include <new>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <string>

#include "spreadsheet/spreadsheet_reader.h"
#include "spreadsheet/unreadable_reasons.h"
#include "spreadsheet/xml_part_check.h"

namespace vorlent {
namespace {

constexpr std::string_view kXmlUnreadable = "XML として読めません";

// libzip's error `code` as the reason the user reads, in place of its English text.
std::string ZipReason(int code) {
    switch (code) {
        case ZIP_ER_NOZIP:
            return "ZIP 形式ではありません";
        case ZIP_ER_CRC:
            return "CRC が合いません";
        case ZIP_ER_EOF:
            return "途中で切れています";
        case ZIP_ER_INCONS:
            return "ZIP の目次と中身が食い違っています";
        case ZIP_ER_MULTIDISK:
            return "複数のファイルに分かれた ZIP です";
        case ZIP_ER_COMPNOTSUPP:
            return "対応していない圧縮方式です";
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return "暗号化されています";
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA:
            return "圧縮されたデータが壊れています";
        case ZIP_ER_SEEK:
        case ZIP_ER_READ:
        case ZIP_ER_TELL:
            return "読み取りに失敗しました";
        case ZIP_ER_MEMORY:
            throw std::bad_alloc();
        default:
            return "ZIP として読めません（libzip のエラー " + std::to_string(code) + "）";
    }
}

std::string ZipReason(zip_error_t* error) { return ZipReason(zip_error_code_zip(error)); }

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }  // frees the source too
};

struct PartCloser {
    void operator()(zip_file_t* part) const { zip_fclose(part); }
};

std::uint64_t PartLimit(std::string_view name) {
    return name == kOdsContentPart ? kMaxOdsContentBytes : kMaxPartBytes;
}

std::string TooLarge(std::string_view name) {
    return unreadable::PrintableText(name) + " は展開すると " + std::to_string(PartLimit(name) >> 20) +
           " MiB を超えます";
}

std::string NestedTooDeep(std::string_view name) {
    return unreadable::PrintableText(name) + " の入れ子が深すぎます";
}

// Every part unpacked to its end, where libzip compares the CRC, and its
// length compared with the size the archive states: the reason the first
// part that fails is refused for, or an empty text when all are whole.
std::string RefusedPart(zip_t* archive, const PartPieceReader& seePiece) {
    std::string piece(64 * 1024, '\0');
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, 0, &stat) != 0)
            return unreadable::Broken(ZipReason(zip_get_error(archive)));
        const std::string name = (stat.valid & ZIP_STAT_NAME) ? stat.name : "#" + std::to_string(i);
        if (name.ends_with('/') && (stat.valid & ZIP_STAT_SIZE) && stat.size == 0) continue;  // a folder
        const auto broken = [&name](std::string_view reason) {
            return unreadable::Broken(name + ": " + std::string(reason));
        };
        const std::unique_ptr<zip_file_t, PartCloser> part(zip_fopen_index(archive, index, 0));
        if (!part) return broken(ZipReason(zip_get_error(archive)));
        const char* rawName = seePiece ? zip_get_name(archive, index, ZIP_FL_ENC_RAW) : nullptr;
        const bool xml = name.ends_with(".xml") || name.ends_with(".rels");
        XmlPartCheck xmlCheck;
        std::uint64_t length = 0;
        for (;;) {
            const zip_int64_t read = zip_fread(part.get(), piece.data(), piece.size());
            if (read < 0) return broken(ZipReason(zip_file_get_error(part.get())));
            if (read == 0) break;
            length += static_cast<std::uint64_t>(read);
            // A part whose size the archive does not state is held to the limit as it unpacks.
            if (length > PartLimit(name)) return TooLarge(name);
            const std::string_view bytes(piece.data(), static_cast<std::size_t>(read));
            if (xml) {
                xmlCheck.See(bytes);
                if (xmlCheck.Deepest() > kMaxXmlNesting) return NestedTooDeep(name);
            }
            if (rawName != nullptr) seePiece(rawName, bytes);
        }
        if ((stat.valid & ZIP_STAT_SIZE) && length != stat.size)
            return broken(length < stat.size ? ZipReason(ZIP_ER_EOF)
                                             : "記録された大きさより長くなっています");
        if (xml && !xmlCheck.Readable()) return broken(kXmlUnreadable);
    }
    return {};
}

// Whether liborcus's own zip reader lists the parts libzip lists, in the
// same order. The two find the archive's directory each in its own way:
// liborcus follows the directory's records for as long as they go on,
// libzip takes as many as the end record states, so an end record stating
// fewer parts hides from libzip a part whose stated size liborcus then sets
// aside (4 GB in the fuzzer's finding).
bool SameParts(zip_t* archive, std::string_view bytes) {
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
        orcus::zip_archive orcusArchive(&stream);
        orcusArchive.load();
        const zip_int64_t entries = zip_get_num_entries(archive, 0);
        if (entries < 0 || orcusArchive.get_file_entry_count() != static_cast<std::size_t>(entries))
            return false;
        for (zip_int64_t i = 0; i < entries; ++i) {
            const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
            if (name == nullptr || orcusArchive.get_file_entry_name(static_cast<std::size_t>(i)) != name)
                return false;
        }
        return true;
    } catch (const orcus::zip_error&) {
        return false;
    }
}

}  // namespace

void CheckUnpackedSize(std::string_view bytes, std::string_view fileName, const PartPieceReader& seePiece) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive =
        source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        if (source != nullptr) zip_source_free(source);
        int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        // The bytes begin as a zip archive does (RefuseBeforeImport): one
        // without the directory at its end was cut short.
        if (code == ZIP_ER_NOZIP && bytes.starts_with(std::string_view("PK\x03\x04", 4))) code = ZIP_ER_EOF;
        const std::string reason = unreadable::Broken(ZipReason(code));
        throw SpreadsheetError(fileName, reason);
    }
    zip_error_fini(&error);
    if (!SameParts(archive, bytes)) {
        zip_discard(archive);
        throw SpreadsheetError(fileName, unreadable::Broken(ZipReason(ZIP_ER_INCONS)));
    }

    std::uint64_t total = 0;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries && total <= kMaxUnpackedBytes; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE))
            continue;
        const std::string name = (stat.valid & ZIP_STAT_NAME) ? stat.name : "#" + std::to_string(i);
        if (stat.size > PartLimit(name)) {
            zip_discard(archive);  // frees the source too
            throw SpreadsheetError(fileName, TooLarge(name));
        }
        total += stat.size;
    }
    if (total > kMaxUnpackedBytes) {
        zip_discard(archive);
        throw SpreadsheetError(fileName, "展開すると大きすぎます（1 GiB 超）");
    }
    const std::string refusal = RefusedPart(archive, seePiece);
    zip_discard(archive);
    if (!refusal.empty()) throw SpreadsheetError(fileName, refusal);
}

namespace {

// The archive `bytes` opened with libzip, for reading; nullptr for bytes
// libzip cannot open.
std::unique_ptr<zip_t, ArchiveCloser> OpenedArchive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archive == nullptr && source != nullptr) zip_source_free(source);
    return std::unique_ptr<zip_t, ArchiveCloser>(archive);
}

}  // namespace

bool HasPart(std::string_view bytes, std::string_view name) {
    const auto archive = OpenedArchive(bytes);
    return archive && zip_name_locate(archive.get(), std::string(name).c_str(), ZIP_FL_ENC_RAW) >= 0;
}

bool ReadPartPieces(std::string_view bytes, std::string_view name,
                    const std::function<void(std::string_view)>& seePiece) {
    const auto archive = OpenedArchive(bytes);
    if (!archive) return false;
    const zip_int64_t index = zip_name_locate(archive.get(), std::string(name).c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) return false;
    const std::unique_ptr<zip_file_t, PartCloser> part(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!part) return false;
    std::string piece(64 * 1024, '\0');
    for (;;) {
        const zip_int64_t read = zip_fread(part.get(), piece.data(), piece.size());
        if (read < 0) return false;
        if (read == 0) return true;
        seePiece(std::string_view(piece.data(), static_cast<std::size_t>(read)));
    }
}

}  // namespace vorlent
