#include "spreadsheet/inline_strings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <new>
#include <orcus/sax_ns_parser.hpp>
#include <orcus/xml_namespace.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <utility>

#include "analysis/cell_texts.h"
#include "spreadsheet/book_collector.h"
#include "spreadsheet/unpacked_size.h"
#include "spreadsheet/worksheet_chunks.h"
#include "spreadsheet/xml_part_reading.h"

namespace vorlent {
namespace {

constexpr std::string_view kWorkbookRelationships = "xl/_rels/workbook.xml.rels";

using spreadsheet_import::IgnoringHandler;
using spreadsheet_import::ParseXmlPart;

// xl/workbook.xml: each sheet's name and relationship id, in order.
struct WorkbookSheets : IgnoringHandler {
    std::vector<std::pair<std::string, std::string>> sheets;  // name, r:id
    std::string name, id;
    using IgnoringHandler::attribute;
    void attribute(const orcus::sax_ns_parser_attribute& attribute) {
        if (attribute.name == "name" && attribute.ns_alias.empty()) name = attribute.value;
        if (attribute.name == "id" && !attribute.ns_alias.empty()) id = attribute.value;
    }
    void start_element(const orcus::sax_ns_parser_element& element) {
        if (element.name == "sheet") sheets.emplace_back(name, id);
        name.clear();
        id.clear();
    }
};

// xl/_rels/workbook.xml.rels: relationship id to target part.
struct Relationships : IgnoringHandler {
    std::map<std::string, std::string> targets;
    std::string id, target;
    using IgnoringHandler::attribute;
    void attribute(const orcus::sax_ns_parser_attribute& attribute) {
        if (attribute.name == "Id") id = attribute.value;
        if (attribute.name == "Target") target = attribute.value;
    }
    void start_element(const orcus::sax_ns_parser_element& element) {
        if (element.name == "Relationship" && !id.empty()) targets[id] = target;
        id.clear();
        target.clear();
    }
};

// "B12" -> row 11, column 1; false for what is not a cell reference.
bool ReadCellReference(std::string_view reference, std::size_t& row, std::size_t& column) {
    std::size_t i = 0, letters = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 3; ++i)
        letters = letters * 26 + static_cast<std::size_t>(reference[i] - 'A' + 1);
    std::size_t number = 0;
    const std::size_t digitsStart = i;
    for (; i < reference.size() && reference[i] >= '0' && reference[i] <= '9' && i - digitsStart < 7; ++i)
        number = number * 10 + static_cast<std::size_t>(reference[i] - '0');
    if (letters == 0 || number == 0 || i != reference.size()) return false;
    row = number - 1;
    column = letters - 1;
    return true;
}

// "12" -> 11; false for what is not a row number.
bool ReadRowNumber(std::string_view text, std::size_t& row) {
    std::size_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || number > 1'048'576) return false;
        number = number * 10 + static_cast<std::size_t>(c - '0');
    }
    if (number == 0) return false;
    row = number - 1;
    return true;
}

bool Before(std::size_t rowA, std::size_t columnA, std::size_t rowB, std::size_t columnB) {
    return rowA != rowB ? rowA < rowB : columnA < columnB;
}

// Cells as the filler finds them, in the order they stand, and whether that
// is row, then column order, each place once: openpyxl writes every cell of
// a class in a form liborcus leaves out, in that order, and its cells then
// become the sheet's as they are.
struct FoundCells {
    SheetCells cells;
    bool inOrder = true;

    void Add(std::size_t row, std::size_t column, std::string_view text, bool isNumber) {
        if (!cells.empty()) {
            const SpreadsheetCellView last = cells.View(cells.size() - 1);
            inOrder = inOrder && Before(last.row, last.column, row, column);
        }
        cells.Add(row, column, text, isNumber);
    }
    void Add(const SpreadsheetCell& cell) { Add(cell.row, cell.column, cell.text, cell.isNumber); }
    bool empty() const { return cells.empty(); }
};

// A worksheet part: the inline-string cells, placed by their r attribute, or
// after the row or cell before them where they have none.
struct WorksheetReader : IgnoringHandler {
    const ShapedNumberText* shaped = nullptr;
    FoundCells cells;
    std::size_t row = 0, column = 0;
    bool rowSeen = false, cellSeen = false;
    bool inCell = false, inlineCell = false, numberCell = false, booleanCell = false, dateCell = false,
         errorCell = false;
    bool inText = false;
    // Number cells with an exponent, whatever their t says, to put in place
    // of liborcus's reading of them.
    bool readExponents = false;
    bool plainNumber = false;  // no t, or t="n"
    FoundCells exponentCells;
    int phoneticDepth = 0;
    std::string reference, type, style, text;
    std::size_t xf = 0;

    using IgnoringHandler::attribute;
    void attribute(const orcus::sax_ns_parser_attribute& attribute) {
        if (!attribute.ns_alias.empty()) return;
        if (attribute.name == "r") reference = attribute.value;
        if (attribute.name == "t") type = attribute.value;
        if (attribute.name == "s") style = attribute.value;
    }
    void start_element(const orcus::sax_ns_parser_element& element) {
        if (element.name == "row") {
            if (!ReadRowNumber(reference, row)) row = rowSeen ? row + 1 : 0;
            rowSeen = true;
            cellSeen = false;
        } else if (element.name == "c") {
            if (!ReadCellReference(reference, row, column)) column = cellSeen ? column + 1 : 0;
            cellSeen = true;
            inCell = true;
            inlineCell = type == "inlineStr";
            numberCell = type == "n";
            booleanCell = type == "b";
            dateCell = type == "d";
            errorCell = type == "e";
            plainNumber = type.empty() || type == "n";
            xf = 0;
            if (const auto read = std::from_chars(style.data(), style.data() + style.size(), xf);
                read.ec != std::errc() || read.ptr != style.data() + style.size())
                xf = 0;
            text.clear();
        } else if (element.name == "rPh") {
            ++phoneticDepth;
        } else if (element.name == "t") {
            inText = inCell && inlineCell && phoneticDepth == 0;
        } else if (element.name == "v") {
            inText = inCell &&
                     (numberCell || booleanCell || dateCell || errorCell || (readExponents && plainNumber));
        }
        reference.clear();
        type.clear();
        style.clear();
    }
    void characters(std::string_view value, bool) {
        if (inText) text += value;
    }
    void end_element(const orcus::sax_ns_parser_element& element) {
        if (element.name == "t" || element.name == "v") {
            inText = false;
        } else if (element.name == "rPh") {
            --phoneticDepth;
        } else if (element.name == "c") {
            if (inlineCell && !text.empty()) cells.Add(row, column, text, false);
            std::optional<SpreadsheetCell> number = NumberCell();
            // A value past a double's range (1e400) comes as the text it is.
            if (readExponents && plainNumber && text.find_first_of("eE") != std::string::npos)
                exponentCells.Add(number ? *number : SpreadsheetCell{row, column, text, false});
            if (numberCell && number) cells.Add(*number);
            // As a spreadsheet shows them; liborcus's own boolean cells read the same.
            if (booleanCell && (text == "1" || text == "0"))
                cells.Add(row, column, text == "1" ? "TRUE" : "FALSE", false);
            if (dateCell)
                if (std::optional<std::string> date = IsoDateText(text)) cells.Add(row, column, *date, false);
            // A formula's error as the spreadsheet shows it (#DIV/0!), as its CSV holds it.
            if (errorCell && !text.empty()) cells.Add(row, column, text, false);
            inCell = inlineCell = numberCell = booleanCell = dateCell = errorCell = plainNumber = false;
        }
    }

    // The cell of a number text, shaped by its cell format; none for a text
    // that is no finite number.
    std::optional<SpreadsheetCell> NumberCell() const {
        double value = 0;
        if (text.empty()) return std::nullopt;
        const auto read = std::from_chars(text.data(), text.data() + text.size(), value);
        if (read.ec != std::errc() || read.ptr != text.data() + text.size() || !std::isfinite(value))
            return std::nullopt;
        std::optional<std::string> shown;
        if (xf != 0 && shaped != nullptr && *shaped) shown = (*shaped)(value, xf);
        if (shown) return SpreadsheetCell{row, column, std::move(*shown), false};
        return SpreadsheetCell{row, column, ShortestNumberText(value), true};
    }
};

std::string PartText(orcus::zip_archive& archive, std::string_view name) {
    std::vector<unsigned char> content;
    if (!archive.read_file_entry(name, content)) return {};
    return {content.begin(), content.end()};
}

// "worksheets/sheet1.xml" relative to xl/, or "/xl/worksheets/sheet1.xml".
std::string PartName(std::string_view target) {
    if (target.starts_with('/')) return std::string(target.substr(1));
    return "xl/" + std::string(target);
}

struct SheetsCells {
    std::map<std::string, FoundCells> added;      // inline strings, t="n"
    std::map<std::string, FoundCells> exponents;  // in place of liborcus's
};

// The cells of one worksheet part's XML handed over piece by piece, parsed
// a chunk of `chunkBytes` at a time (WorksheetChunks); `feed` hands the
// pieces to its argument and says whether the part was read to its end.
template <typename Feed>
bool ReadWorksheet(WorksheetReader& sheet, const Feed& feed, std::size_t chunkBytes = std::size_t{1} << 20) {
    WorksheetChunks chunks([&sheet](std::string_view document) { return ParseXmlPart(document, sheet); },
                           chunkBytes);
    if (!feed([&chunks](std::string_view piece) { chunks.See(piece); })) return false;
    chunks.Finish();
    return true;
}

// The worksheet parts' inline-string and number cells, by sheet name, of
// the sheets `wanted` (sheet name, part name) takes; the number cells with
// an exponent of the parts `exponents` takes; room for a part's cells as
// `marks` counted them. A part is unpacked and read a piece at a time: as
// openpyxl writes a class, it is nine times the cells as CSV.
SheetsCells CellsOfSheets(std::string_view bytes,
                          const std::function<bool(const std::string&, const std::string&)>& wanted,
                          const ShapedNumberText& shaped = {},
                          const std::function<bool(const std::string&)>& exponents = {},
                          const CellKindMarks* marks = nullptr) {
    SheetsCells found;
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
        orcus::zip_archive archive(&stream);
        archive.load();
        WorkbookSheets workbook;
        ParseXmlPart(PartText(archive, kXlsxWorkbookPart), workbook);
        Relationships relationships;
        ParseXmlPart(PartText(archive, kWorkbookRelationships), relationships);
        for (const auto& [name, id] : workbook.sheets) {
            const auto target = relationships.targets.find(id);
            if (target == relationships.targets.end()) continue;
            const std::string part = PartName(target->second);
            if (!wanted(name, part)) continue;
            WorksheetReader sheet;
            sheet.shaped = &shaped;
            sheet.readExponents = exponents && exponents(part);
            if (marks != nullptr) sheet.cells.cells.Reserve(marks->CellElements(part));
            const bool read = ReadWorksheet(sheet, [&](const std::function<void(std::string_view)>& see) {
                return ReadPartPieces(bytes, part, see);
            });
            // A part that does not unpack to its end: the archive check reports it.
            if (!read) continue;
            if (!sheet.cells.empty()) found.added[name] = std::move(sheet.cells);
            if (!sheet.exponentCells.empty()) found.exponents[name] = std::move(sheet.exponentCells);
        }
    } catch (const orcus::zip_error&) {
        // A broken archive: the import reports it.
    }
    return found;
}

// Merges `added` (cells in row, then column order, one place perhaps more
// than once) and the sheet's cells into the sheet, one cell a place: of
// equals the first of the kept cells (`how`) and then the first added.
// `take(i)` gives the i-th added cell; `textBytes`, their texts' length.
template <typename AddedCell>
void MergeIntoSheet(SpreadsheetSheet& sheet, std::size_t addedCount, std::size_t textBytes,
                    const AddedCell& take, AddedCells how) {
    const SheetCells& own = sheet.cells;
    std::size_t ownTextBytes = 0;
    for (std::size_t i = 0; i < own.size(); ++i) ownTextBytes += own.View(i).text.size();
    SheetCells merged;
    merged.Reserve(own.size() + addedCount, ownTextBytes + textBytes);
    std::size_t lastRow = 0, lastColumn = 0;
    const auto put = [&](const SpreadsheetCellView& cell) {
        if (!merged.empty() && lastRow == cell.row && lastColumn == cell.column) return;
        merged.Add(cell.row, cell.column, cell.text, cell.isNumber);
        lastRow = cell.row;
        lastColumn = cell.column;
    };
    std::size_t ownAt = 0, added = 0;
    while (ownAt < own.size() || added < addedCount) {
        if (ownAt == own.size()) {
            put(take(added++));
            continue;
        }
        const SpreadsheetCellView mine = own.View(ownAt);
        if (added == addedCount) {
            put(mine);
            ++ownAt;
            continue;
        }
        const SpreadsheetCellView next = take(added);
        // Of equal places the kept cell goes first.
        const bool addedFirst = how == AddedCells::kReplacing
                                    ? !Before(mine.row, mine.column, next.row, next.column)
                                    : Before(next.row, next.column, mine.row, mine.column);
        if (addedFirst) {
            put(next);
            ++added;
        } else {
            put(mine);
            ++ownAt;
        }
    }
    sheet.cells = std::move(merged);
}

std::size_t BookCellCount(const SpreadsheetBook& book) {
    std::size_t total = 0;
    for (const SpreadsheetSheet& sheet : book.sheets) total += sheet.cells.size();
    return total;
}

void AddFoundCells(std::map<std::string, FoundCells> found, SpreadsheetBook& book, AddedCells how) {
    if (found.empty()) return;
    std::size_t total = BookCellCount(book);
    for (SpreadsheetSheet& sheet : book.sheets) {
        const auto inline_ = found.find(sheet.name);
        if (inline_ == found.end()) continue;
        FoundCells& added = inline_->second;
        total += added.cells.size();
        if (total > spreadsheet_import::kMaxCells) throw spreadsheet_import::TooManyCells{};
        if (added.inOrder && sheet.cells.empty()) {
            sheet.cells = std::move(added.cells);
            continue;
        }
        // The cells' places in row, then column order, equals as they stood.
        std::vector<std::uint32_t> order;
        if (!added.inOrder) {
            order.resize(added.cells.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
            std::stable_sort(order.begin(), order.end(), [&added](std::uint32_t a, std::uint32_t b) {
                const SpreadsheetCellView first = added.cells.View(a), second = added.cells.View(b);
                return Before(first.row, first.column, second.row, second.column);
            });
        }
        MergeIntoSheet(
            sheet, added.cells.size(), added.cells.TextBytes(),
            [&](std::size_t i) { return added.cells.View(order.empty() ? i : order[i]); }, how);
        added = {};
    }
}

}  // namespace

std::vector<SpreadsheetCell> WorksheetInlineCells(std::string_view xml, const ShapedNumberText& shaped) {
    WorksheetReader sheet;
    sheet.shaped = &shaped;
    ParseXmlPart(xml, sheet);
    return sheet.cells.cells.Expanded();
}

std::vector<SpreadsheetCell> WorksheetExponentCells(std::string_view xml, const ShapedNumberText& shaped) {
    WorksheetReader sheet;
    sheet.shaped = &shaped;
    sheet.readExponents = true;
    ParseXmlPart(xml, sheet);
    return sheet.exponentCells.cells.Expanded();
}

std::vector<SpreadsheetCell> WorksheetInlineCellsInChunks(std::string_view xml, std::size_t pieceBytes,
                                                          std::size_t chunkBytes) {
    WorksheetReader sheet;
    ReadWorksheet(
        sheet,
        [&](const std::function<void(std::string_view)>& see) {
            for (std::size_t at = 0; at < xml.size(); at += pieceBytes) see(xml.substr(at, pieceBytes));
            return true;
        },
        chunkBytes);
    return sheet.cells.cells.Expanded();
}

std::map<std::string, std::vector<SpreadsheetCell>> InlineStringCells(std::string_view bytes) {
    const SheetsCells found =
        CellsOfSheets(bytes, [](const std::string&, const std::string&) { return true; });
    std::map<std::string, std::vector<SpreadsheetCell>> cells;
    for (const auto& [name, sheetCells] : found.added) cells[name] = sheetCells.cells.Expanded();
    return cells;
}

void FillInlineStrings(std::string_view bytes, SpreadsheetBook& book, const CellKindMarks& marks,
                       const ShapedNumberText& shaped) {
    // liborcus reads every number cell of a worksheet part it reads at all;
    // the number cells matter only in a sheet it gave no cell, whose part it
    // could not find (openpyxl names it by an absolute path).
    const auto sheetHasCells = [&book](const std::string& name) {
        return std::any_of(book.sheets.begin(), book.sheets.end(), [&name](const SpreadsheetSheet& sheet) {
            return sheet.name == name && !sheet.cells.empty();
        });
    };
    const bool everySheetHasCells =
        std::all_of(book.sheets.begin(), book.sheets.end(),
                    [](const SpreadsheetSheet& sheet) { return !sheet.cells.empty(); });
    if (!marks.AnyInlineStrings() && (!marks.AnyNumberCells() || everySheetHasCells) &&
        !marks.AnyExponents() && !marks.AnyLeftOutCells())
        return;
    SheetsCells found = CellsOfSheets(
        bytes,
        [&](const std::string& sheet, const std::string& part) {
            return marks.InlineStrings(part) || (marks.NumberCells(part) && !sheetHasCells(sheet)) ||
                   marks.Exponents(part) || marks.LeftOutCells(part);
        },
        shaped, [&marks](const std::string& part) { return marks.Exponents(part); }, &marks);
    AddFoundCells(std::move(found.added), book, AddedCells::kWhereEmpty);
    AddFoundCells(std::move(found.exponents), book, AddedCells::kReplacing);
}

void AddSheetCells(std::map<std::string, std::vector<SpreadsheetCell>> found, SpreadsheetBook& book,
                   AddedCells how) {
    if (found.empty()) return;
    std::size_t total = BookCellCount(book);
    const auto before = [](const SpreadsheetCell& a, const SpreadsheetCell& b) {
        return Before(a.row, a.column, b.row, b.column);
    };
    for (SpreadsheetSheet& sheet : book.sheets) {
        const auto inline_ = found.find(sheet.name);
        if (inline_ == found.end()) continue;
        std::vector<SpreadsheetCell>& added = inline_->second;
        total += added.size();
        if (total > spreadsheet_import::kMaxCells) throw spreadsheet_import::TooManyCells{};
        std::stable_sort(added.begin(), added.end(), before);
        std::size_t textBytes = 0;
        for (const SpreadsheetCell& cell : added) textBytes += cell.text.size();
        MergeIntoSheet(
            sheet, added.size(), textBytes,
            [&added](std::size_t i) {
                const SpreadsheetCell& cell = added[i];
                return SpreadsheetCellView{cell.row, cell.column, cell.text, cell.isNumber};
            },
            how);
    }
}

}  // namespace vorlent
