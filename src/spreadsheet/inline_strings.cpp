#include "inline_strings.h"

#include <zip.h>

#include <memory>
#include <string>

namespace vorlent {
namespace {

constexpr std::string_view kValue = "inlineStr";
// Kept from one piece of a part to the next: an attribute cut in two is
// still found, and so is the start of its tag.
constexpr std::size_t kCarried = 512;
constexpr std::size_t kPieceSize = 64 * 1024;

// Whether `text` holds t="inlineStr" or t='inlineStr' as an attribute: after
// a blank and inside a tag, that is, after the nearest '<' with no '>' in
// between. Without either in `text` the attribute counts: a tag runs at most
// a few hundred bytes.
bool HoldsInlineStringAttribute(std::string_view text) {
    for (std::size_t at = text.find(kValue); at != std::string_view::npos; at = text.find(kValue, at + 1)) {
        if (at < 4 || at + kValue.size() >= text.size()) continue;
        const char quote = text[at - 1];
        if ((quote != '"' && quote != '\'') || text[at + kValue.size()] != quote) continue;
        if (text.substr(at - 3, 2) != "t=") continue;
        const char before = text[at - 4];
        if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
        const std::size_t bracket = text.find_last_of("<>", at);
        if (bracket == std::string_view::npos || text[bracket] == '<') return true;
    }
    return false;
}

bool IsWorksheetPart(std::string_view name) {
    return name.find("worksheets/") != std::string_view::npos && name.ends_with(".xml");
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct PartCloser {
    void operator()(zip_file_t* part) const { zip_fclose(part); }
};

bool PartHoldsInlineStrings(zip_t* archive, zip_uint64_t index) {
    const std::unique_ptr<zip_file_t, PartCloser> part(zip_fopen_index(archive, index, 0));
    if (!part) return false;
    std::string window;
    window.reserve(kCarried + kPieceSize);
    std::string piece(kPieceSize, '\0');
    for (;;) {
        const zip_int64_t read = zip_fread(part.get(), piece.data(), piece.size());
        if (read <= 0) return false;
        window.append(piece.data(), static_cast<std::size_t>(read));
        if (HoldsInlineStringAttribute(window)) return true;
        if (window.size() > kCarried) window.erase(0, window.size() - kCarried);
    }
}

}  // namespace

bool HasInlineStringCells(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive) {
        if (source != nullptr) zip_source_free(source);
        return false;
    }
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (name != nullptr && IsWorksheetPart(name) &&
            PartHoldsInlineStrings(archive.get(), static_cast<zip_uint64_t>(i)))
            return true;
    }
    return false;
}

}  // namespace vorlent
