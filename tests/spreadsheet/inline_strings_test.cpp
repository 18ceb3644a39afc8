// .xlsx cells that hold their own text (t="inlineStr"), which liborcus 0.17
// would drop: read from the archive and filled in.

#include "spreadsheet/inline_strings.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "file_bytes.h"
#include "spreadsheet/orcus_import.h"
#include "spreadsheet/spreadsheet_reader.h"

namespace fs = std::filesystem;

namespace vorlent {
namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// The archive of `parts`, written by libzip through a file of the test's own.
std::string Zip(const Parts& parts) {
    // The process id in the name keeps test processes that run at the same time from writing over
    // each other's archive.
    const fs::path path =
        fs::temp_directory_path() / ("vorlent-inline-" + std::to_string(::getpid()) + ".zip");
    int error = 0;
    // ZIP_TRUNCATE drops whatever an interrupted run may have left under this name, so the archive
    // holds only the given parts.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, text] : parts) {
        // With the last argument 0, libzip neither copies nor frees the text. It reads it when the
        // archive is closed, so `parts` has to stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        EXPECT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // Closing is what writes the file and frees the archive, so the bytes can only be read back
    // after it.
    EXPECT_EQ(zip_close(archive), 0);
    std::string bytes = testing::Slurp(path);
    fs::remove(path);
    return bytes;
}

// Leaves worksheet and sheetData open. Xlsx adds the end tags itself, while tests that hand the
// XML straight to a reading function add them, or leave them out to get a part cut short.
const std::string kWorksheetStart =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";

// A workbook of one sheet, 成績, whose worksheet part holds `sheetData`,
// named in the relationships by `target`.
std::string Xlsx(const std::string& sheetData, const std::string& sharedStrings = "",
                 const std::string& target = "worksheets/sheet1.xml") {
    // The common start of the relationship types, and also the namespace of the r:id by which the
    // workbook names its sheet.
    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The smallest chain that leads to the cells: the package's relationships name the workbook,
    // its sheet's rId1 is looked up in the workbook's relationships, and `target` there names the
    // worksheet. The part itself is always stored as xl/worksheets/sheet1.xml, so `target` changes
    // only how it is referred to.
    Parts parts = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/>)"
         R"(<Override PartName="/xl/workbook.xml" )"
         R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
         R"(<Override PartName="/xl/worksheets/sheet1.xml" )"
         R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type=")" +
             relationships + R"(/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r=")" +
             relationships + R"("><sheets><sheet name="成績" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type=")" +
             relationships + R"(/worksheet" Target=")" + target + R"("/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", kWorksheetStart + sheetData + "</sheetData></worksheet>"},
    };
    if (!sharedStrings.empty()) parts.emplace_back("xl/sharedStrings.xml", sharedStrings);
    return Zip(parts);
}

// Places count from 0 in the result, so B2 is {1, 1}. Where r is missing, the count goes on from
// the element before: after row 5 comes index 5, and the empty cell there takes column 0 and
// leaves "d" in column 1. A value that does not fit its type, such as the boolean 2, 30 February
// or hour 25, gives no cell rather than an error.
TEST(InlineStringCells, ReadsTheCellsTextsWherePlaced) {
    const struct {
        const char* what;
        std::string sheetData;
        // The last member is true only for numbers. Booleans, dates and error values come as text,
        // and 0.1000 comes as the number "0.1".
        std::vector<SpreadsheetCell> cells;
    } cases[] = {
        {"placed by r, runs joined, entities read",
         R"(<row r="2"><c r="B2" t="inlineStr"><is><t>佐藤 &amp; </t></is></c>)"
         R"(<c r="D2" t="inlineStr"><is><r><t>太</t></r><r><rPr><b/></rPr><t>郎</t></r></is></c></row>)",
         {{1, 1, "佐藤 & ", false}, {1, 3, "太郎", false}}},
        {"phonetic runs left out, other cells ignored",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>鈴木</t><rPh sb="0" eb="2"><t>スズキ</t></rPh></is></c>)"
         R"(<c r="B1"><v>72</v></c><c r="C1" t="s"><v>0</v></c><c r="E1" t='inlineStr'><is><t>x</t></is></c></row>)",
         {{0, 0, "鈴木", false}, {0, 4, "x", false}}},
        {"cells and rows without r follow the ones before",
         R"(<row><c t="inlineStr"><is><t>a</t></is></c><c t="inlineStr"><is><t>b</t></is></c></row>)"
         R"(<row r="5"><c t="inlineStr"><is><t>c</t></is></c></row><row><c/><c t="inlineStr"><is><t>d</t></is></c></row>)",
         {{0, 0, "a", false}, {0, 1, "b", false}, {4, 0, "c", false}, {5, 1, "d", false}}},
        {"number cells that say so, as openpyxl writes them",
         R"(<row r="3"><c r="B3" t="n"><v>80</v></c><c r="C3" t="n"><v>0.1000</v></c><c r="D3" t="n"><f>1+1</f></c>)"
         R"(<c r="E3" t="n"><v>x</v></c></row>)",
         {{2, 1, "80", true}, {2, 2, "0.1", true}}},
        {"boolean cells as a spreadsheet shows them, which liborcus leaves out",
         R"(<row r="2"><c r="D2" t="b"><v>1</v></c><c r="E2" t='b'><v>0</v></c><c r="F2" t="b"><v>2</v></c></row>)",
         {{1, 3, "TRUE", false}, {1, 4, "FALSE", false}}},
        {"dates written as ISO 8601 text, as the import writes dates; no date, no cell",
         R"(<row r="2"><c r="A2" t="d"><v>2026-12-15</v></c><c r="B2" t="d"><v>2026-12-16T08:30:00</v></c>)"
         R"(<c r="C2" t="d"><v>2026-12-16T08:30:05.5Z</v></c><c r="D2" t="d"><v>2026-02-30</v></c>)"
         R"(<c r="E2" t="d"><v>x</v></c><c r="F2" t="d"><v>2026-12-16T25:00</v></c></row>)",
         {{1, 0, "2026/12/15", false},
          {1, 1, "2026/12/16 08:30:00", false},
          {1, 2, "2026/12/16 08:30:05", false}}},
        {"a formula's error as a spreadsheet shows it, with or without its formula",
         R"(<row r="3"><c r="B3" t="e"><f>1/0</f><v>#DIV/0!</v></c><c r="C3" t='e'><v>#N/A</v></c>)"
         R"(<c r="D3" t="e"><f>1/0</f></c></row>)",
         {{2, 1, "#DIV/0!", false}, {2, 2, "#N/A", false}}},
        {"empty texts skipped", R"(<row r="1"><c r="A1" t="inlineStr"><is><t></t></is></c></row>)", {}},
        {"cut short: what came before the fault",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a</t></is></c><c r="B1" t="inlineStr"><is><t>b)",
         {{0, 0, "a", false}}},
    };
    for (const auto& c : cases) {
        const auto found = InlineStringCells(Xlsx(c.sheetData));
        const auto sheet = found.find("成績");
        // A sheet without such cells may be missing from the map or have an empty list; the test
        // takes both as no cells.
        EXPECT_EQ(sheet == found.end() ? std::vector<SpreadsheetCell>{} : sheet->second, c.cells) << c.what;
    }
    // Bytes that begin like an archive and even hold the mark, but cannot be opened as one, give
    // an empty map and no exception.
    EXPECT_TRUE(InlineStringCells("PK\x03\x04 t=\"inlineStr\"").empty());
}

// The texts come from the inline cells and 72.5 from a plain cell, which InlineStringCells passes
// over. The two sources have to be merged back into row, then column order.
TEST(InlineStringCells, AWorkbookWithThemReadsWhole) {
    const std::string sheetData =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>名前</t></is></c><c r="B1" t="inlineStr"><is><t>国語</t></is></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>佐藤</t></is></c><c r="B2"><v>72.5</v></c></row>)";
    const SpreadsheetBook book = ReadSpreadsheetBook(Xlsx(sheetData), "f.xlsx");
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].name, "成績");
    EXPECT_EQ(
        book.sheets[0].cells,
        (std::vector<SpreadsheetCell>{
            {0, 0, "名前", false}, {0, 1, "国語", false}, {1, 0, "佐藤", false}, {1, 1, "72.5", true}}));
}

TEST(InlineStringCells, APartThatLiborcusWouldReadPastItsEndIsRefusedAsDamaged) {
    // The value left open takes the part's last '>'.
    const std::string sheetData =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a</t></is></c><c r="B1" t="&amp;)";
    // The quote opened in B1 is never closed, so the end tags that Xlsx appends fall inside the
    // attribute's value. The whole read has to fail with an error naming the part, where
    // InlineStringCells alone would return the cells before a fault.
    try {
        ReadSpreadsheetBook(Xlsx(sheetData), "f.xlsx");
        ADD_FAILURE() << "no error";
    } catch (const SpreadsheetError& error) {
        EXPECT_STREQ(
            error.what(),
            "ファイル f.xlsx を読み込めません：ファイルが壊れています（xl/worksheets/sheet1.xml: XML "
            "として読めません）");
    }
}

// liborcus 0.17 reads 1e5 as 99999.99999999999 and 1e400 as 1.
TEST(WorksheetExponentCells, NumbersWithAnExponentReadExactly) {
    // Only cells whose value is a number are wanted. F2 is the index of a shared string and G2 a
    // formula's text, so their 1e5 is left alone, and E2 has no exponent. D2 counts by its stored
    // result, 2E5, and its formula is not worked out.
    const std::string xml =
        kWorksheetStart +
        R"(<row r="2"><c r="A2"><v>1e5</v></c><c r="B2" t="n"><v>1E+05</v></c><c r="C2"><v>2.5e-3</v></c>)"
        R"(<c r="D2"><f>A2*2</f><v>2E5</v></c><c r="E2"><v>72</v></c><c r="F2" t="s"><v>1e5</v></c>)"
        R"(<c r="G2" t="str"><v>1e5</v></c><c r="H2"><v>1e400</v></c></row></sheetData></worksheet>)";
    // Numbers are written out in full: 2.5e-3 becomes "0.0025". 1e400 is beyond what a double
    // holds, so it keeps its spelling and comes as text.
    EXPECT_EQ(WorksheetExponentCells(xml), (std::vector<SpreadsheetCell>{{1, 0, "100000", true},
                                                                         {1, 1, "100000", true},
                                                                         {1, 2, "0.0025", true},
                                                                         {1, 3, "200000", true},
                                                                         {1, 7, "1e400", false}}));
    // Through the import, in place of liborcus's cells.
    const std::string sheetData =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>名前</t></is></c><c r="B1" t="inlineStr"><is><t>点</t></is></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>佐藤</t></is></c><c r="B2"><v>1e5</v></c></row>)";
    const SpreadsheetBook book = ImportWithOrcus(Xlsx(sheetData), "f.xlsx");
    ASSERT_EQ(book.sheets.size(), 1u);
    // Cells are in row, then column order, so the last one is B2. It must hold the exact number,
    // with no second cell for the same place after it.
    EXPECT_EQ(book.sheets[0].cells.back(), (SpreadsheetCell{1, 1, "100000", true}));
}

TEST(FillInlineStrings, NumberCellsComeWhetherOrNotLiborcusFindsThePart) {
    // liborcus 0.17 reads no part named by an absolute path, as openpyxl
    // names them; the part is then read here, number cells and all.
    const std::string sheetData =
        R"(<row r="1"><c r="A1" t="n"><v>80</v></c><c r="B1" t="n"><v>72.5</v></c></row>)";
    const std::vector<SpreadsheetCell> cells = {{0, 0, "80", true}, {0, 1, "72.5", true}};
    // The first target is relative to the workbook's folder xl, the second starts at the archive's
    // root. Both lead to the same part.
    for (const std::string target : {"worksheets/sheet1.xml", "/xl/worksheets/sheet1.xml"}) {
        const SpreadsheetBook book = ImportWithOrcus(Xlsx(sheetData, "", target), "f.xlsx");
        ASSERT_EQ(book.sheets.size(), 1u) << target;
        // Comparing the whole list also catches a cell that came twice, once from liborcus and
        // once from the part read here.
        EXPECT_EQ(book.sheets[0].cells, cells) << target;
    }
}

// openpyxl writes a date as a number cell with a date format (s="1"): it
// comes as the text its format shows, as liborcus's own cells do, not as a
// score.
TEST(WorksheetInlineCells, NumberCellsAreShapedByTheirCellFormat) {
    // The value 46371 is the day count of 2026/12/15. B2 and D2 have a format that is no date and
    // C2 names none, so these three must stay numbers.
    const std::string xml =
        kWorksheetStart +
        R"(<row r="2"><c r="A2" t="n" s="1"><v>46371</v></c><c r="B2" t="n" s="0"><v>80</v></c>)"
        R"(<c r="C2" t="n"><v>70</v></c><c r="D2" t="n" s="2"><v>60</v></c></row>)"
        "</sheetData></worksheet>";
    // Stands in for the workbook's formats: it gets the cell's value and the index from its s
    // attribute. A returned text replaces the number, and nullopt leaves the number as it is.
    const ShapedNumberText shaped = [](double value, std::size_t xf) -> std::optional<std::string> {
        if (xf == 1) return "date " + std::to_string(static_cast<int>(value));
        return std::nullopt;
    };
    // A shaped cell loses its number flag, which is what keeps a date from being taken for a
    // score.
    const std::vector<SpreadsheetCell> expected = {
        {1, 0, "date 46371", false}, {1, 1, "80", true}, {1, 2, "70", true}, {1, 3, "60", true}};
    EXPECT_EQ(WorksheetInlineCells(xml, shaped), expected);
    // Without the function the format has no effect, and the same cell comes as a plain number.
    EXPECT_EQ(WorksheetInlineCells(xml)[0], (SpreadsheetCell{1, 0, "46371", true}));
}

// The import reads a part as it is unpacked, in chunks of whole rows: the
// same cells as from the part whole, wherever the pieces and chunks end.
TEST(WorksheetInlineCellsInChunks, GiveTheCellsOfThePartWhole) {
    // End tags of rows stand where they end nothing: in a comment, an attribute's value, a CDATA
    // section and a processing instruction. Cutting at one of them would split a row. The rows
    // without r also need the count carried over from chunk to chunk: the one after r="5" is index
    // 5, even when it begins a new chunk.
    const std::string rows =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>名前</t></is></c><c r="B1" t="n"><v>80</v></c></row>)"
        R"(<row><c t="inlineStr"><is><t>a&amp;b</t><rPh><t>x</t></rPh></is></c><c t="b"><v>1</v></c></row>)"
        R"(<!-- </row><row> --><row r="5" x="a>b</row>"><![CDATA[</row>]]><c t="n"><v>7</v></c></row>)"
        R"(<?pi </row>?><row><c t="e"><v>#N/A</v></c></row>)";
    // The prefix is declared on the root alone, so a row taken out by itself does not say what x:
    // means.
    const std::string namespaced =
        R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
        R"(<x:row><x:c t="inlineStr"><x:is><x:t>a</x:t></x:is></x:c></x:row>)"
        R"(<x:row><x:c t="n"><x:v>1</x:v></x:c></x:row></x:sheetData></x:worksheet>)";
    // Well-formed and faulty parts together. The element with a zero byte in its name is given its
    // length, 5, because the literal would otherwise end at that byte.
    const std::string parts[] = {
        kWorksheetStart + rows + "</sheetData></worksheet>",
        kWorksheetStart + rows + "</sheetData></worksheet><row><c t=\"n\"><v>9</v></c></row>",
        namespaced,
        // Rows outside sheetData, and one row inside another.
        R"(<worksheet><row><c t="n"><v>1</v></c></row><row><row><c t="n"><v>2</v></c></row>)"
        R"(<c t="n"><v>3</v></c></row><row><c t="n"><v>4</v></c></row></worksheet>)",
        // As liborcus reads an entity reference: up to the next ';', a row's
        // end tag and all.
        kWorksheetStart + R"(<row><c t="inlineStr"><is><t>a&x</t></is></c></row><row a="&b"/></row>;</t>)" +
            R"(</is></c></row><row><c t="n"><v>3</v></c></row></sheetData></worksheet>)",
        // An element whose name the parser ends elsewhere than XML would.
        kWorksheetStart + std::string("<s\x06\0>", 5) + rows + "</s></sheetData></worksheet>",
        // The root closing itself, its namespace's value running over rows:
        // nothing after it is read.
        R"(<worksheet xmlns="x<sheetData><row><c t=" a="1"/><sheetData><row><c t="n"><v>1</v></c></row>)"
        R"(<row><c t="n"><v>2</v></c></row></sheetData>)",
        // A fault: what came before it.
        kWorksheetStart + rows + "<row><c t=\"n\"><v>5</v></c></rows>" + rows + "</sheetData></worksheet>",
        kWorksheetStart + rows,
    };
    for (const std::string& xml : parts) {
        // The part read whole is the measure, so this test shows only that both ways agree, faults
        // included. What the cells should be is settled by the tests above.
        const std::vector<SpreadsheetCell> whole = WorksheetInlineCells(xml);
        // Pieces are how much arrives at a time, chunks how much is gathered before it is read.
        // Pieces of 1 cut inside every tag, a chunk of 1 is smaller than any row, and one of 1 <<
        // 20 is larger than each of these parts, so it is never filled.
        for (const std::size_t piece : {1, 3, 64, 4096})
            for (const std::size_t chunk : {1, 40, 200, 1 << 20})
                EXPECT_EQ(WorksheetInlineCellsInChunks(xml, piece, chunk), whole)
                    << xml << " in pieces of " << piece << ", chunks of " << chunk;
    }
}

}  // namespace
}  // namespace vorlent
