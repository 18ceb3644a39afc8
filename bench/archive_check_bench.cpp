// The archive check that runs before liborcus, on the spreadsheet files
// given: the whole check (every part unpacked against its CRC, liborcus's
// listing of the parts compared with libzip's, each XML part followed to its
// end by XmlPartCheck), and XmlPartCheck alone over the same XML parts
// unpacked beforehand, handed over in the check's 64 KiB pieces, and the
// marks the import notes on the way (CellKindMarks for a .xlsx,
// OdsPercentMark for an .ods) over the same pieces. Median of five runs
// each, as a Markdown table row per file.
//   archive_check_bench class.xlsx class.ods

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "spreadsheet/cell_kind_marks.h"
#include "spreadsheet/ods_percent_cells.h"
#include "spreadsheet/unpacked_size.h"
#include "spreadsheet/xml_part_check.h"

namespace {

double MedianMilliseconds(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[2];
}

using Parts = std::vector<std::pair<std::string, std::string>>;  // name, text

Parts XmlParts(const std::string& bytes) {
    Parts parts;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    for (zip_int64_t i = 0; archive != nullptr && i < zip_get_num_entries(archive, 0); ++i) {
        const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
        zip_file_t* part = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        std::string text, piece(64 * 1024, '\0');
        for (zip_int64_t read; (read = zip_fread(part, piece.data(), piece.size())) > 0;)
            text.append(piece.data(), static_cast<std::size_t>(read));
        zip_fclose(part);
        parts.emplace_back(name, std::move(text));
    }
    if (archive != nullptr) zip_discard(archive);
    zip_error_fini(&error);
    return parts;
}

}  // namespace

int main(int argc, char** argv) {
    std::printf(
        "| file | XML parts (MiB) | archive check (ms) | of it, the XML parts' check (ms) "
        "|\n|---|---|---|---|\n");
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Parts parts = XmlParts(bytes);
        double megabytes = 0;
        for (const auto& [name, part] : parts) megabytes += static_cast<double>(part.size()) / (1024 * 1024);
        const bool ods = std::string_view(argv[i]).ends_with(".ods");
        const auto inPieces = [&parts](const std::function<void(const std::string&, std::string_view)>& see) {
            for (const auto& [name, part] : parts)
                for (std::size_t at = 0; at < part.size(); at += 64 * 1024)
                    see(name, std::string_view(part).substr(at, 64 * 1024));
        };
        const double whole = MedianMilliseconds([&] { vorlent::CheckUnpackedSize(bytes, argv[i]); });
        bool readable = true;
        const double xml = MedianMilliseconds([&] {
            for (const auto& [name, part] : parts) {
                vorlent::XmlPartCheck check;
                for (std::size_t at = 0; at < part.size(); at += 64 * 1024)
                    check.See(std::string_view(part).substr(at, 64 * 1024));
                readable = readable && check.Readable();
            }
        });
        const double marks = MedianMilliseconds([&] {
            vorlent::CellKindMarks cellKinds;
            vorlent::OdsPercentMark odsMarks;
            inPieces([&](const std::string& name, std::string_view piece) {
                if (ods)
                    odsMarks.See(name, piece);
                else
                    cellKinds.See(name, piece);
            });
        });
        std::printf("| %s | %.1f | %.0f | %.0f%s | %.0f |\n", argv[i], megabytes, whole, xml,
                    readable ? "" : " (refused)", marks);
    }
}
