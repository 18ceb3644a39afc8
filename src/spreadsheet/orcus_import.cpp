#include "spreadsheet/orcus_import.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <orcus/exception.hpp>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/parser_base.hpp>
#include <orcus/zip_archive.hpp>
#include <stdexcept>

#include "spreadsheet/book_collector.h"
#include "spreadsheet/inline_strings.h"
#include "spreadsheet/ods_percent_cells.h"
#include "spreadsheet/unpacked_size.h"
#include "spreadsheet/unreadable_reasons.h"
#include "spreadsheet/workbook_looks.h"

namespace vorlent {
namespace {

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

// A small part's bytes as they come; a part larger than any such part is
// let go.
class SmallPart {
public:
    explicit SmallPart(std::string_view name) : name_(name) {}
    void See(std::string_view part, std::string_view piece) {
        if (part != name_ || tooLarge_) return;
        tooLarge_ = bytes_.size() + piece.size() > kLargest;
        if (tooLarge_)
            bytes_ = {};
        else
            bytes_ += piece;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    static constexpr std::size_t kLargest = 16 * 1024 * 1024;
    std::string_view name_;
    std::string bytes_;
    bool tooLarge_ = false;
};

}  // namespace

void ReadOdsContentInOneThread() { ::setenv("ORCUS_ODS_USE_THREADS", "0", 1); }

SpreadsheetBook ImportWithOrcus(std::string_view bytes, std::string_view fileName) {
    CellKindMarks marks;
    PartPieceReader seePiece;
    // The filler finds a .xlsx's sheets through its workbook part: the parts
    // of another archive (an .ods's 10^5 rows are 80 MB) are not searched.
    OdsPercentMark percentMark;
    // An encrypted .ods lists the encryption of its parts in the manifest.
    PartTextMark encryptionMark("META-INF/manifest.xml", "encryption-data");
    // What the book looks like on opening: its parts are read on the way.
    SmallPart workbookPart(kXlsxWorkbookPart);
    SmallPart settingsPart("settings.xml");
    OdsHiddenTables hiddenTables;
    if (HasPart(bytes, kXlsxWorkbookPart))
        seePiece = [&](std::string_view part, std::string_view piece) {
            marks.See(part, piece);
            workbookPart.See(part, piece);
        };
    else
        seePiece = [&](std::string_view part, std::string_view piece) {
            percentMark.See(part, piece);
            encryptionMark.See(part, piece);
            settingsPart.See(part, piece);
            if (part == "content.xml") hiddenTables.See(piece);
        };
    CheckUnpackedSize(bytes, fileName, seePiece);
    spreadsheet_import::BookCollector collector;
    const SilencedStandardStreams silence;
    try {
        const orcus::format_t format =
            orcus::detect(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        std::unique_ptr<orcus::iface::import_filter> filter;
        if (format == orcus::format_t::xlsx) {
            filter = std::make_unique<orcus::orcus_xlsx>(&collector);
        } else if (format == orcus::format_t::ods) {
            if (encryptionMark.Found()) throw SpreadsheetError(fileName, unreadable::kPasswordProtected);
            filter = std::make_unique<orcus::orcus_ods>(&collector);
        } else {
            throw SpreadsheetError(fileName, unreadable::kNotSpreadsheet);
        }
        filter->read_stream(bytes);
        XlsxWorkbookLooks looks;
        if (format == orcus::format_t::xlsx) {
            looks = ReadXlsxWorkbookLooks(workbookPart.Bytes());
            // liborcus keeps to the 1900 system whatever the workbook says.
            if (looks.date1904) collector.get_global_settings()->set_origin_date(1904, 1, 1);
        }
        SpreadsheetBook book = collector.TakeBook();
        if (format == orcus::format_t::xlsx)
            ApplyLooks(book, looks.activeTab, std::nullopt, looks.hiddenSheets);
        else
            ApplyLooks(book, std::nullopt, OdsActiveTable(settingsPart.Bytes()), hiddenTables.Names());
        if (format == orcus::format_t::xlsx)
            FillInlineStrings(bytes, book, marks, [&collector](double value, std::size_t xf) {
                return collector.ShapedNumberText(value, xf);
            });
        if (format == orcus::format_t::ods && percentMark.Any()) FillOdsPercentCells(bytes, book);
        return book;
    } catch (const SpreadsheetError&) {
        throw;
    } catch (const spreadsheet_import::TooManyCells&) {
        throw SpreadsheetError(fileName, unreadable::kTooManyCells);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const orcus::parse_error&) {
        throw SpreadsheetError(fileName, unreadable::Broken("XML として読めません"));
    } catch (const orcus::xml_structure_error&) {
        throw SpreadsheetError(fileName, unreadable::Broken("表計算ファイルの XML の形になっていません"));
    } catch (const orcus::zip_error&) {
        throw SpreadsheetError(fileName, unreadable::Broken("ZIP として読めません"));
    } catch (const std::invalid_argument&) {
        throw SpreadsheetError(fileName, unreadable::Broken("読めない値があります"));
    } catch (const std::exception&) {
        // liborcus's texts are English, and some quote the file's bytes.
        throw SpreadsheetError(fileName, unreadable::Broken("表計算ファイルとして読めません"));
    }
}

}  // namespace vorlent
