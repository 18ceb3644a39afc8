// The archive check that runs before liborcus (sizes, then every part's CRC
// and length) on arbitrary bytes: only SpreadsheetError escapes, and an
// archive it passes has parts that libzip unpacks whole. The marks it notes
// on the way (CellKindMarks) are those of each part's whole text, however
// the parts were cut into pieces, and so is its reading of XML parts
// (XmlPartCheck): a part it passes is readable when read whole, and nests
// no deeper than the limit.

#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fuzz_require.h"
#include "spreadsheet/cell_kind_marks.h"
#include "spreadsheet/spreadsheet_reader.h"
#include "spreadsheet/unpacked_size.h"
#include "spreadsheet/xml_part_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vorlent::CellKindMarks marks;
    std::map<std::string, std::string> parts;
    try {
        vorlent::CheckUnpackedSize(bytes, "f", [&](std::string_view part, std::string_view piece) {
            marks.See(part, piece);
            parts[std::string(part)] += piece;
        });
    } catch (const vorlent::SpreadsheetError&) {
        return 0;
    }
    for (const auto& [part, text] : parts) {
        const bool inlineStrings = text.find("inlineStr") != std::string::npos;
        const bool numberCells =
            text.find("t=\"n\"") != std::string::npos || text.find("t='n'") != std::string::npos;
        FUZZ_REQUIRE(marks.InlineStrings(part) == inlineStrings, "inline strings of %s", part.c_str());
        FUZZ_REQUIRE(marks.NumberCells(part) == numberCells, "number cells of %s", part.c_str());
        const bool leftOut =
            text.find("t=\"b\"") != std::string::npos || text.find("t='b'") != std::string::npos ||
            text.find("t=\"d\"") != std::string::npos || text.find("t='d'") != std::string::npos ||
            text.find("t=\"e\"") != std::string::npos || text.find("t='e'") != std::string::npos;
        FUZZ_REQUIRE(marks.LeftOutCells(part) == leftOut, "boolean, date or error cells of %s", part.c_str());
        bool exponent = false;
        for (std::size_t at = 1; at + 1 < text.size() && !exponent; ++at)
            exponent = (text[at] == 'e' || text[at] == 'E') &&
                       std::isdigit(static_cast<unsigned char>(text[at - 1])) &&
                       (std::isdigit(static_cast<unsigned char>(text[at + 1])) || text[at + 1] == '+' ||
                        text[at + 1] == '-');
        FUZZ_REQUIRE(marks.Exponents(part) == exponent, "exponents of %s", part.c_str());
        if (part.ends_with(".xml") || part.ends_with(".rels")) {
            FUZZ_REQUIRE(vorlent::XmlPartReadable(text), "%s passed, not readable whole", part.c_str());
            vorlent::XmlPartCheck whole;
            whole.See(text);
            FUZZ_REQUIRE(whole.Deepest() <= vorlent::kMaxXmlNesting, "%s passed, nested too deep",
                         part.c_str());
        }
    }
    return 0;
}
