// How a workbook looks on opening, read from its parts: the first byte
// says which part the rest is (0: a .xlsx's xl/workbook.xml, 1: an .ods's
// settings.xml, otherwise an .ods's content.xml) and, for content.xml, the
// size of the pieces it comes in. The XML readers (liborcus's parser) throw
// nothing and read nothing past the part once the archive check would pass
// it; the hidden tables of content.xml are the same whole and in pieces and
// each is a table's name found in the part. The sheet a book of those sheets
// opens on by default is within the book and hidden only when all are.

#include <cstdint>
#include <set>
#include <string>

#include "fuzz_require.h"
#include "guarded_bytes.h"
#include "spreadsheet/spreadsheet_reader.h"
#include "spreadsheet/workbook_looks.h"
#include "spreadsheet/xml_part_check.h"

namespace {

// The default sheet of a book whose sheets are `names`, `hidden` of them hidden.
void CheckDefaultSheet(const std::set<std::string>& names, const std::set<std::string>& hidden,
                       std::size_t active) {
    if (names.empty()) return;
    vorlent::SpreadsheetBook book;
    for (const std::string& name : names) book.sheets.push_back({name, {}, hidden.contains(name)});
    book.activeSheet = active;
    const vorlent::SheetChoice chosen = vorlent::DefaultSheet(book);
    FUZZ_REQUIRE(chosen.index < book.sheets.size(), "sheet %zu of %zu", chosen.index, book.sheets.size());
    bool allHidden = true;
    for (const auto& sheet : book.sheets) allHidden = allHidden && sheet.hidden;
    FUZZ_REQUIRE(!book.sheets[chosen.index].hidden || allHidden, "a hidden sheet by default");
    for (std::size_t skipped : chosen.skippedHidden)
        FUZZ_REQUIRE(skipped != chosen.index && book.sheets[skipped].hidden, "skipped %zu", skipped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const GuardedBytes guarded(data + 1, size - 1);
    const std::string_view xml = guarded.view();
    switch (data[0]) {
        case 0: {
            if (!vorlent::XmlPartReadable(xml)) return 0;
            const vorlent::XlsxWorkbookLooks looks = vorlent::ReadXlsxWorkbookLooks(xml);
            CheckDefaultSheet(looks.hiddenSheets, looks.hiddenSheets, looks.activeTab.value_or(0));
            break;
        }
        case 1:
            if (vorlent::XmlPartReadable(xml)) vorlent::OdsActiveTable(xml);
            break;
        default: {
            vorlent::OdsHiddenTables whole, pieces;
            whole.See(xml);
            const std::size_t piece = 1 + data[0] % 64;
            for (std::size_t at = 0; at < xml.size(); at += piece) pieces.See(xml.substr(at, piece));
            const std::set<std::string> hidden = whole.Names();
            FUZZ_REQUIRE(hidden == pieces.Names(), "hidden tables in pieces of %zu differ", piece);
            for (const std::string& name : hidden)
                FUZZ_REQUIRE(name.size() <= xml.size(), "a name of %zu bytes", name.size());
            std::set<std::string> names = hidden;
            names.insert("shown");
            CheckDefaultSheet(names, hidden, data[0] % 4);
        }
    }
    return 0;
}
