// .xlsx cells that hold their own text (t="inlineStr"), which liborcus 0.17
// would drop: found and refused.

#include "inline_strings.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "file_bytes.h"
#include "spreadsheet_reader.h"

namespace fs = std::filesystem;

namespace vorlent {
namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// The archive of `parts`, written by libzip through a file of the test's own.
std::string Zip(const Parts& parts) {
    const fs::path path =
        fs::temp_directory_path() / ("vorlent-inline-" + std::to_string(::getpid()) + ".zip");
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, text] : parts) {
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        EXPECT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    EXPECT_EQ(zip_close(archive), 0);
    std::string bytes = testing::Slurp(path);
    fs::remove(path);
    return bytes;
}

const std::string kWorksheetStart =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";

// A workbook of one sheet, 成績, whose worksheet part holds `sheetData`.
std::string Xlsx(const std::string& sheetData, const std::string& sharedStrings = "") {
    const std::string relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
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
             relationships + R"(/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", kWorksheetStart + sheetData + "</sheetData></worksheet>"},
    };
    if (!sharedStrings.empty()) parts.emplace_back("xl/sharedStrings.xml", sharedStrings);
    return Zip(parts);
}

const std::string kInlineCell = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>名前</t></is></c></row>)";

TEST(HasInlineStringCells, FindsTheAttributeInATagOfAWorksheetOnly) {
    // The part is searched 64 KiB at a time; "inl" ends the first piece.
    const std::string padding(65'536 - kWorksheetStart.size() - kInlineCell.find("inlineStr") - 3, ' ');
    const struct {
        const char* what;
        std::string bytes;
        bool found;
    } cases[] = {
        {"an inline-string cell", Xlsx(kInlineCell), true},
        {"in single quotes", Xlsx(R"(<row r="1"><c r="A1" t='inlineStr'><is><t>a</t></is></c></row>)"), true},
        {"cut between two pieces of the part", Xlsx(padding + kInlineCell), true},
        {"numbers only", Xlsx(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"), false},
        {"the same text inside a cell",
         Xlsx(R"(<row r="1"><c r="A1" t="str"><f>"x"</f><v>a t="inlineStr"</v></c></row>)"), false},
        {"the same text in the shared strings", Xlsx("", R"(<sst><si><t> t="inlineStr"</t></si></sst>)"),
         false},
        {"not an archive", "PK\x03\x04 t=\"inlineStr\"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HasInlineStringCells(c.bytes), c.found) << c.what;
}

TEST(HasInlineStringCells, SuchAWorkbookIsRefusedNotReadWithoutTheCells) {
    const std::string row2 = R"(<row r="2"><c r="A2"><v>72.5</v></c></row>)";
    try {
        ReadSpreadsheetBook(Xlsx(kInlineCell + row2), "f.xlsx");
        ADD_FAILURE() << "no error";
    } catch (const SpreadsheetError& error) {
        EXPECT_STREQ(
            error.what(),
            "ファイル f.xlsx を読み込めません：セルに直接書かれた文字列（インライン文字列）は読めません。"
            "表計算ソフトで保存し直して下さい");
    }
    const SpreadsheetBook book = ReadSpreadsheetBook(
        Xlsx(R"(<row r="1"><c r="A1" t="str"><f>"x"</f><v>a t="inlineStr"</v></c></row>)" + row2), "f.xlsx");
    ASSERT_EQ(book.sheets.size(), 1u);
    EXPECT_EQ(book.sheets[0].cells,
              (std::vector<SpreadsheetCell>{{0, 0, "a t=\"inlineStr\"", false}, {1, 0, "72.5", true}}));
}

}  // namespace
}  // namespace vorlent
