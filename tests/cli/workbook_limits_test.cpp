// vorlent-cli sheet on workbooks that would cost far more than their cells
// need: a part that unpacks past its limit, XML nested past any
// spreadsheet's. Each is the class workbook of the reader's tests with one
// part rewritten by libzip.

#include <gtest/gtest.h>
#include <zip.h>

#include <string>

#include "class_xlsx_fixture.h"
#include "cli_fixture.h"

namespace {

using cli_test::Outcome;
namespace fs = std::filesystem;

constexpr std::size_t kMiB = std::size_t{1} << 20;

class WorkbookLimits : public cli_test::Cli {
protected:
    void SetUp() override {
        Cli::SetUp();
        ASSERT_TRUE(vorlent::testing::WriteClassXlsx(dir_ / "class.xlsx"));
    }

    // The text of `part` in the class workbook.
    std::string Part(const std::string& part) {
        int error = 0;
        zip_t* archive = zip_open((dir_ / "class.xlsx").c_str(), ZIP_RDONLY, &error);
        if (archive == nullptr) return {};
        zip_stat_t stat;
        zip_file_t* file =
            zip_stat(archive, part.c_str(), 0, &stat) == 0 ? zip_fopen(archive, part.c_str(), 0) : nullptr;
        std::string text(file == nullptr ? 0 : stat.size, '\0');
        if (file != nullptr) {
            EXPECT_EQ(zip_fread(file, text.data(), text.size()), static_cast<zip_int64_t>(text.size()));
            zip_fclose(file);
        }
        zip_discard(archive);
        return text;
    }

    // A copy of the class workbook, named `name`, with `part` holding `text`.
    std::string WithPart(const std::string& name, const std::string& part, const std::string& text) {
        const fs::path path = dir_ / name;
        fs::copy_file(dir_ / "class.xlsx", path, fs::copy_options::overwrite_existing);
        int error = 0;
        zip_t* archive = zip_open(path.c_str(), 0, &error);
        EXPECT_NE(archive, nullptr);
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        const zip_int64_t index = zip_name_locate(archive, part.c_str(), 0);
        EXPECT_EQ(zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, 0), 0) << part;
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
        EXPECT_EQ(zip_close(archive), 0);
        return path.string();
    }

    Outcome Sheet(const std::string& file) { return Run("sheet '" + file + "'"); }
};

// `xml` with elements nested inside its root element, so that `levels`
// elements are open at the deepest.
std::string NestedTo(std::string xml, std::size_t levels) {
    std::string nest;
    for (std::size_t i = 1; i < levels; ++i) nest += "<x>";
    for (std::size_t i = 1; i < levels; ++i) nest += "</x>";
    return xml.insert(xml.rfind("</"), nest);
}

TEST_F(WorkbookLimits, XmlNestedDeeperThan64LevelsIsRefusedNamingThePart) {
    const Outcome whole = Sheet((dir_ / "class.xlsx").string());
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const struct {
        std::string part;
        std::size_t levels;
        bool refused;
    } cases[] = {
        {"xl/worksheets/sheet1.xml", 64, false},
        {"xl/worksheets/sheet1.xml", 65, true},
        {"xl/sharedStrings.xml", 65, true},
        {"xl/_rels/workbook.xml.rels", 1000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part + " nested " + std::to_string(c.levels));
        const std::string xml = Part(c.part);
        ASSERT_FALSE(xml.empty());
        const std::string file = WithPart("nested.xlsx", c.part, NestedTo(xml, c.levels));
        const Outcome run = Sheet(file);
        if (c.refused) {
            EXPECT_EQ(run.exitCode, 64);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err,
                      "ファイル " + file + " を読み込めません：" + c.part + " の入れ子が深すぎます\n");
        } else {
            EXPECT_EQ(run.exitCode, whole.exitCode) << run.err;
            EXPECT_EQ(run.out, whole.out);
            EXPECT_EQ(run.err, whole.err);
        }
    }
}

// What the part's size is measured against is what it unpacks to, not what
// it takes in the file: blanks pack a thousand to one.
TEST_F(WorkbookLimits, APartThatUnpacksPast200MiBIsRefusedNamingIt) {
    const std::string part = "xl/worksheets/sheet1.xml";
    std::string xml = Part(part);
    ASSERT_FALSE(xml.empty());
    xml.insert(xml.rfind("</"), 200 * kMiB + 1 - xml.size(), ' ');
    const std::string file = WithPart("padded.xlsx", part, xml);
    EXPECT_LT(fs::file_size(file), 2 * kMiB);
    const Outcome run = Sheet(file);
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "ファイル " + file + " を読み込めません：" + part + " は展開すると 200 MiB を超えます\n");
}

}  // namespace
