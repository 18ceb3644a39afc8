#include "spreadsheet_reader.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include "book_collector.h"
#include "unpacked_size.h"

namespace vorlent {
namespace {

constexpr std::string_view kZipMagic("PK\x03\x04", 4);
constexpr std::string_view kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

const char* const kPasswordProtected = "パスワードで保護されています";
const char* const kNotSpreadsheet = ".xlsx や .ods の表計算ファイルではありません";
const char* const kNoSheet = "シートがありません";
const char* const kTooManyCells = "セルが多すぎます";

std::string BrokenReason(const char* detail) {
    return std::string("ファイルが壊れています（") + detail + "）";
}

// Office keeps a password-protected workbook in a compound file whose
// streams are named, in UTF-16, EncryptionInfo and EncryptedPackage.
bool IsEncryptedOfficeFile(std::string_view bytes) {
    static const std::string kStreamName = [] {
        std::string name;
        for (char c : std::string_view("EncryptedPackage")) {
            name += c;
            name += '\0';
        }
        return name;
    }();
    return bytes.find(kStreamName) != std::string_view::npos;
}

// An encrypted .ods lists the encryption of its parts in the manifest.
// Throws orcus::zip_error for a broken archive.
bool IsEncryptedOpenDocument(std::string_view bytes) {
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    orcus::zip_archive archive(&stream);
    archive.load();
    std::vector<unsigned char> manifest;
    if (!archive.read_file_entry("META-INF/manifest.xml", manifest)) return false;
    const std::string_view text(reinterpret_cast<const char*>(manifest.data()), manifest.size());
    return text.find("encryption-data") != std::string_view::npos;
}

// liborcus writes some of its complaints to std::cout and std::cerr, where
// they would mix with the sheet written to standard output; the reason
// reaches the user in the error instead.
class SilencedStandardStreams {
public:
    SilencedStandardStreams() : out_(std::cout.rdbuf(nullptr)), err_(std::cerr.rdbuf(nullptr)) {}
    ~SilencedStandardStreams() {
        std::cout.rdbuf(out_);
        std::cerr.rdbuf(err_);
        std::cout.clear();
        std::cerr.clear();
    }
    SilencedStandardStreams(const SilencedStandardStreams&) = delete;
    SilencedStandardStreams& operator=(const SilencedStandardStreams&) = delete;

private:
    std::streambuf* out_;
    std::streambuf* err_;
};

std::string_view Trim(std::string_view cell) {
    const auto blankAtStart = [](std::string_view s) -> std::size_t {
        if (s.starts_with(' ') || s.starts_with('\t')) return 1;
        return s.starts_with("\xE3\x80\x80") ? 3 : 0;
    };
    const auto blankAtEnd = [](std::string_view s) -> std::size_t {
        if (s.ends_with(' ') || s.ends_with('\t')) return 1;
        return s.ends_with("\xE3\x80\x80") ? 3 : 0;
    };
    while (std::size_t n = blankAtStart(cell)) cell.remove_prefix(n);
    while (std::size_t n = blankAtEnd(cell)) cell.remove_suffix(n);
    return cell;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SpreadsheetError(path, "開けません");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw SpreadsheetError(path, "読み取れません");
    return bytes;
}

}  // namespace

SpreadsheetError::SpreadsheetError(std::string_view fileName, std::string_view reason)
    : CommandError("ファイル " + std::string(fileName) + " を読み込めません：" + std::string(reason)) {}

std::vector<std::string> SpreadsheetBook::SheetNames() const {
    std::vector<std::string> names;
    for (const SpreadsheetSheet& sheet : sheets) names.push_back(sheet.name);
    return names;
}

bool LooksLikeSpreadsheet(std::string_view bytes) {
    return bytes.starts_with(kZipMagic) || bytes.starts_with(kCompoundFileMagic);
}

SpreadsheetBook ReadSpreadsheetBook(std::string_view bytes, std::string_view fileName) {
    if (bytes.starts_with(kCompoundFileMagic))
        throw SpreadsheetError(fileName, IsEncryptedOfficeFile(bytes) ? kPasswordProtected : kNotSpreadsheet);
    if (!bytes.starts_with(kZipMagic)) throw SpreadsheetError(fileName, kNotSpreadsheet);
    CheckUnpackedSize(bytes, fileName);

    spreadsheet_import::BookCollector collector;
    const SilencedStandardStreams silence;
    try {
        const orcus::format_t format =
            orcus::detect(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        std::unique_ptr<orcus::iface::import_filter> filter;
        if (format == orcus::format_t::xlsx) {
            filter = std::make_unique<orcus::orcus_xlsx>(&collector);
        } else if (format == orcus::format_t::ods) {
            if (IsEncryptedOpenDocument(bytes)) throw SpreadsheetError(fileName, kPasswordProtected);
            filter = std::make_unique<orcus::orcus_ods>(&collector);
        } else {
            // A zip archive that is not a spreadsheet, unless it is broken.
            IsEncryptedOpenDocument(bytes);
            throw SpreadsheetError(fileName, kNotSpreadsheet);
        }
        filter->read_stream(bytes);
    } catch (const SpreadsheetError&) {
        throw;
    } catch (const spreadsheet_import::TooManyCells&) {
        throw SpreadsheetError(fileName, kTooManyCells);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        throw SpreadsheetError(fileName, BrokenReason(error.what()));
    }
    SpreadsheetBook book = collector.TakeBook();
    if (book.sheets.empty()) throw SpreadsheetError(fileName, kNoSheet);
    return book;
}

std::size_t FindSheet(const SpreadsheetBook& book, std::string_view choice, std::string_view fileName) {
    for (std::size_t i = 0; i < book.sheets.size(); ++i)
        if (book.sheets[i].name == choice) return i;
    std::size_t number = 0;
    const auto result = std::from_chars(choice.data(), choice.data() + choice.size(), number);
    if (result.ec == std::errc() && result.ptr == choice.data() + choice.size() && number >= 1 &&
        number <= book.sheets.size())
        return number - 1;
    throw SpreadsheetError(fileName, "シート「" + std::string(choice) + "」がありません");
}

Table SheetTable(const SpreadsheetSheet& sheet, std::string_view separator) {
    Table table;
    table.Reserve(sheet.cells.empty() ? 0 : sheet.cells.back().row + 1, sheet.cells.size());

    std::string number;
    for (std::size_t i = 0; i < sheet.cells.size();) {
        const std::size_t row = sheet.cells[i].row;
        std::size_t end = i;
        bool blank = true;
        for (; end < sheet.cells.size() && sheet.cells[end].row == row; ++end)
            blank = blank && Trim(sheet.cells[end].text).empty();
        if (!blank) {
            table.AddRow(row + 1);
            std::size_t column = 0;
            for (; i < end; ++i) {
                const SpreadsheetCell& cell = sheet.cells[i];
                for (; column < cell.column; ++column) table.AddCell({});
                std::string_view text = Trim(cell.text);
                if (cell.isNumber && separator != "." && text.find('.') != std::string_view::npos) {
                    number.assign(text);
                    number.replace(number.find('.'), 1, separator);
                    text = number;
                }
                table.AddCell(text);
                ++column;
            }
        }
        i = end;
    }
    return table;
}

std::vector<std::string> SpreadsheetSheetNames(const std::string& path) {
    return ReadSpreadsheetBook(ReadFileBytes(path), path).SheetNames();
}

Table ReadSpreadsheetTable(const std::string& path, std::size_t sheetIndex, std::string_view separator) {
    const SpreadsheetBook book = ReadSpreadsheetBook(ReadFileBytes(path), path);
    if (sheetIndex >= book.sheets.size()) throw SpreadsheetError(path, kNoSheet);
    return SheetTable(book.sheets[sheetIndex], separator);
}

}  // namespace vorlent
