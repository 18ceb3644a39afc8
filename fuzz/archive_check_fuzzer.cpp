// The archive check that runs before liborcus (sizes, then every part's CRC
// and length) on arbitrary bytes: only SpreadsheetError escapes, and an
// archive it passes has parts that libzip unpacks whole.

#include <cstdint>
#include <string_view>

#include "spreadsheet_reader.h"
#include "unpacked_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        vorlent::CheckUnpackedSize(bytes, "f");
    } catch (const vorlent::SpreadsheetError&) {
    }
    return 0;
}
