#include "unpacked_size.h"

#include <zip.h>

#include <algorithm>
#include <string>

#include "spreadsheet_reader.h"
#include "unreadable_reasons.h"

namespace vorlent {

void CheckUnpackedSize(std::string_view bytes, std::string_view fileName) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive =
        source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        if (source != nullptr) zip_source_free(source);
        const std::string reason = unreadable::Broken(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw SpreadsheetError(fileName, reason);
    }
    zip_error_fini(&error);

    std::uint64_t total = 0;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries && total <= kMaxUnpackedBytes; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) == 0 &&
            (stat.valid & ZIP_STAT_SIZE))
            total += std::min<std::uint64_t>(stat.size, kMaxUnpackedBytes + 1);
    }
    zip_discard(archive);  // frees the source too
    if (total > kMaxUnpackedBytes) throw SpreadsheetError(fileName, "展開すると大きすぎます（1 GiB 超）");
}

}  // namespace vorlent
