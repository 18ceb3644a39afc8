#include "spreadsheet/ods_percent_cells.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <set>
#include <utility>

#include "analysis/cell_texts.h"
#include "spreadsheet/book_collector.h"
#include "spreadsheet/cell_formats.h"
#include "spreadsheet/inline_strings.h"
#include "spreadsheet/xml_part_reading.h"

namespace vorlent {
namespace {

constexpr std::string_view kTableNamespace = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kOfficeNamespace = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTextNamespace = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
// LibreOffice's own attributes: calcext:value-type="error" marks a formula's error.
constexpr std::string_view kCalcExtNamespace =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

bool InNamespace(orcus::xmlns_id_t ns, std::string_view uri) { return ns != nullptr && uri == ns; }

// The largest sheet a spreadsheet holds, as the import offers it to liborcus.
constexpr std::size_t kSheetRows = 1048576;
constexpr std::size_t kSheetColumns = 16384;

// A repeat count: 1 when absent or not a whole number from 1; at most a
// sheet's rows, so that counting cannot run over.
std::size_t RepeatCount(std::string_view text) {
    std::size_t count = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), count);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size() || count == 0) return 1;
    return std::min(count, kSheetRows);
}

struct ContentReader : spreadsheet_import::IgnoringHandler {
    std::map<std::string, std::vector<SpreadsheetCell>> found;
    std::map<std::string, std::vector<SpreadsheetCell>> spacedTexts;
    std::map<std::string, std::vector<CoveredCells>> covered;
    // Currency, boolean and time cells, which liborcus leaves out.
    std::map<std::string, std::vector<SpreadsheetCell>> leftOut;
    std::map<std::string, std::vector<SpreadsheetCell>> errors;
    // Booleans, TRUE or FALSE in place of the 1 or 0 liborcus may read.
    std::map<std::string, std::vector<SpreadsheetCell>> booleans;
    std::map<std::string, std::vector<RepeatedRows>> repeatedRows;
    std::size_t cellCount = 0;

    // Attributes of the element to come.
    std::string name, valueType, value, booleanValue, timeValue, formula;
    bool errorValue = false;
    bool booleanMark = false;  // calcext:value-type="boolean"
    std::size_t repeat = 1;
    std::size_t spaces = 1;  // of a text:s

    // Where the reading stands. Depths count elements of the same kind
    // inside each other, so that a part nested wrongly moves nothing twice.
    int tableDepth = 0;  // 1 in a sheet, more in a table inside a cell
    int rowDepth = 0, cellDepth = 0, annotationDepth = 0;
    std::string table;
    bool readingTable = false;  // the first table of its name: a sheet's name is its own
    std::set<std::string> tableNames;
    std::size_t row = 0, column = 0, rowRepeat = 1, cellRepeat = 1;
    bool inPercentCell = false;
    bool inStringCell = false;
    bool inCurrencyCell = false;
    bool inBooleanCell = false;
    bool inTimeCell = false;
    bool inErrorCell = false;
    bool inFloatCell = false;
    bool floatBoolean = false;  // a number cell that says it is a boolean
    bool rowHasValue = false;   // a cell of the row has a value type: liborcus reads it once
    bool spaced = false;        // the cell's text holds what liborcus leaves out
    std::string cellValue;      // the cell's office:value (or its boolean or time value)
    int paragraphs = 0;
    bool inParagraph = false;
    std::string text;

    using IgnoringHandler::attribute;
    void attribute(const orcus::sax_ns_parser_attribute& attribute) {
        if (InNamespace(attribute.ns, kTableNamespace)) {
            if (attribute.name == "name") name = attribute.value;
            if (attribute.name == "formula") formula = attribute.value;
            if (attribute.name == "number-rows-repeated" || attribute.name == "number-columns-repeated")
                repeat = RepeatCount(attribute.value);
        } else if (InNamespace(attribute.ns, kOfficeNamespace)) {
            if (attribute.name == "value-type") valueType = attribute.value;
            if (attribute.name == "value") value = attribute.value;
            if (attribute.name == "boolean-value") booleanValue = attribute.value;
            if (attribute.name == "time-value") timeValue = attribute.value;
        } else if (InNamespace(attribute.ns, kTextNamespace) && attribute.name == "c") {
            spaces = RepeatCount(attribute.value);
        } else if (InNamespace(attribute.ns, kCalcExtNamespace) && attribute.name == "value-type") {
            errorValue = attribute.value == "error";
            booleanMark = attribute.value == "boolean";
        }
    }

    static bool IsCell(std::string_view name) { return name == "table-cell" || name == "covered-table-cell"; }

    void start_element(const orcus::sax_ns_parser_element& element) {
        if (InNamespace(element.ns, kTableNamespace)) {
            if (element.name == "table") {
                if (++tableDepth == 1) {
                    table = name;
                    readingTable = tableNames.insert(name).second;
                    row = 0;
                    rowDepth = cellDepth = 0;
                }
            } else if (tableDepth == 1 && element.name == "table-row") {
                if (rowDepth++ == 0) {
                    rowRepeat = repeat;
                    column = 0;
                    rowHasValue = false;
                }
            } else if (tableDepth == 1 && rowDepth == 1 && IsCell(element.name)) {
                if (cellDepth++ == 0) {
                    cellRepeat = repeat;
                    inPercentCell = element.name == "table-cell" && valueType == "percentage";
                    inStringCell = element.name == "table-cell" && valueType == "string";
                    inCurrencyCell = element.name == "table-cell" && valueType == "currency";
                    inBooleanCell = element.name == "table-cell" && valueType == "boolean";
                    inTimeCell = element.name == "table-cell" && valueType == "time";
                    inErrorCell = element.name == "table-cell" && errorValue;
                    inFloatCell = element.name == "table-cell" && valueType == "float";
                    floatBoolean = booleanMark || IsBooleanFormula(formula);
                    rowHasValue = rowHasValue || (element.name == "table-cell" && !valueType.empty());
                    spaced = false;
                    cellValue = inPercentCell || inCurrencyCell || inFloatCell ? value
                                : inBooleanCell                                ? booleanValue
                                : inTimeCell                                   ? timeValue
                                                                               : std::string();
                    paragraphs = 0;
                    text.clear();
                }
            }
        } else if (InNamespace(element.ns, kOfficeNamespace) && element.name == "annotation") {
            ++annotationDepth;
        } else if ((inPercentCell || inStringCell || inTimeCell || inErrorCell || inFloatCell) &&
                   tableDepth == 1 && annotationDepth == 0 && InNamespace(element.ns, kTextNamespace) &&
                   element.name == "p") {
            if (paragraphs++ > 0) {
                text += '\n';
                spaced = true;
            }
            inParagraph = true;
        } else if (inParagraph && InNamespace(element.ns, kTextNamespace)) {
            AddSpacing(element.name);
        }
        spaces = 1;
        name.clear();
        value.clear();
        booleanValue.clear();
        timeValue.clear();
        errorValue = false;
        booleanMark = false;
        formula.clear();
        valueType.clear();
        repeat = 1;
    }

    void characters(std::string_view chars, bool) {
        if (inParagraph) text += chars;
    }

    void end_element(const orcus::sax_ns_parser_element& element) {
        if (InNamespace(element.ns, kTextNamespace) && element.name == "p") {
            inParagraph = false;
        } else if (InNamespace(element.ns, kOfficeNamespace) && element.name == "annotation") {
            if (annotationDepth > 0) --annotationDepth;
        } else if (!InNamespace(element.ns, kTableNamespace)) {
            return;
        } else if (element.name == "table") {
            if (tableDepth > 0) --tableDepth;
        } else if (tableDepth == 1 && element.name == "table-row" && rowDepth > 0) {
            if (--rowDepth > 0) return;
            if (rowRepeat > 1 && rowHasValue && readingTable && row < kSheetRows)
                repeatedRows[table].push_back({row, std::min(rowRepeat, kSheetRows - row)});
            row += rowRepeat;
        } else if (tableDepth == 1 && rowDepth == 1 && IsCell(element.name) && cellDepth > 0) {
            if (--cellDepth > 0) return;
            if (inPercentCell) AddPercentCell();
            if (inCurrencyCell) AddCurrencyCell();
            if (inBooleanCell) AddBooleanCell();
            if (inFloatCell && !inErrorCell) AddFloatBooleanCell();
            if (inTimeCell) AddTimeCell();
            if (inErrorCell && !text.empty()) AddCell(errors);
            if (inStringCell && !inErrorCell && spaced && !text.empty()) AddCell(spacedTexts);
            if (element.name == "covered-table-cell" && readingTable && row < kSheetRows &&
                column < kSheetColumns)
                covered[table].push_back(
                    {row, rowRepeat, column, std::min(cellRepeat, kSheetColumns - column)});
            column += cellRepeat;
            inPercentCell = inStringCell = inCurrencyCell = inBooleanCell = inTimeCell = inErrorCell =
                inFloatCell = floatBoolean = inParagraph = false;
        }
    }

    // A run of spaces, a tab or a line break in a paragraph.
    void AddSpacing(std::string_view element) {
        if (element == "s") {
            text.append(std::min(spaces, kMaxCellText - std::min(text.size(), kMaxCellText)), ' ');
        } else if (element == "tab") {
            text += '\t';
        } else if (element == "line-break") {
            text += '\n';
        } else {
            return;
        }
        spaced = true;
    }

    void AddPercentCell() {
        if (text.empty()) text = ValueText();
        if (!text.empty()) AddCell(found);
    }

    // A currency amount is a number: its value's shortest text, as a number cell's.
    void AddCurrencyCell() {
        double number = 0;
        const char* end = cellValue.data() + cellValue.size();
        const auto read = std::from_chars(cellValue.data(), end, number);
        if (read.ec != std::errc() || read.ptr != end || !std::isfinite(number)) return;
        text = ShortestNumberText(number);
        AddCell(leftOut, true);
    }

    // A time as the text the spreadsheet shows (08:30), or from its value
    // (PT08H30M00S) as 08:30:00 when the cell has no text.
    void AddTimeCell() {
        if (text.empty()) text = TimeValueText(cellValue);
        if (!text.empty()) AddCell(leftOut);
    }

    // TRUE or FALSE, as a .xlsx's boolean cell reads. liborcus leaves out
    // a plain boolean cell, and reads a formula's one as a number.
    void AddBooleanCell() {
        if (cellValue != "true" && cellValue != "false") return;
        text = cellValue == "true" ? "TRUE" : "FALSE";
        AddCell(booleans);
    }

    // A number cell that is a boolean in all but its value type: one that
    // LibreOffice marks as boolean, the formula =TRUE() or =FALSE() (which
    // it makes of a .xlsx's boolean cell), or a 1 or 0 shown as TRUE or FALSE.
    void AddFloatBooleanCell() {
        double number = 0;
        const char* end = cellValue.data() + cellValue.size();
        const auto read = std::from_chars(cellValue.data(), end, number);
        if (read.ec != std::errc() || read.ptr != end || (number != 0 && number != 1)) return;
        const bool shownAsBoolean = (number == 1 && text == "TRUE") || (number == 0 && text == "FALSE");
        if (!floatBoolean && !shownAsBoolean) return;
        text = number == 1 ? "TRUE" : "FALSE";
        AddCell(booleans);
    }

    // The cell, as often as it is repeated, within the sheet's bounds.
    void AddCell(std::map<std::string, std::vector<SpreadsheetCell>>& into, bool isNumber = false) {
        if (!readingTable || row >= kSheetRows || column >= kSheetColumns) return;
        const std::size_t rows = std::min(rowRepeat, kSheetRows - row);
        const std::size_t columns = std::min(cellRepeat, kSheetColumns - column);
        const std::size_t room = spreadsheet_import::kMaxCells - cellCount;
        if (columns > room || rows > room / columns) throw spreadsheet_import::TooManyCells{};
        cellCount += rows * columns;
        std::vector<SpreadsheetCell>& cells = into[table];
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t c = 0; c < columns; ++c) cells.push_back({row + r, column + c, text, isNumber});
    }

    // office:value as a percentage with no decimals; empty when it is no number.
    std::string ValueText() const {
        double number = 0;
        const char* end = cellValue.data() + cellValue.size();
        const auto read = std::from_chars(cellValue.data(), end, number);
        if (read.ec != std::errc() || read.ptr != end || !std::isfinite(number)) return {};
        return PercentText(number, {.kind = NumberKind::kPercent});
    }
};

}  // namespace

std::map<std::string, std::vector<SpreadsheetCell>> ContentPercentCells(std::string_view xml) {
    ContentReader reader;
    spreadsheet_import::ParseXmlPart(xml, reader);
    return std::move(reader.found);
}

std::map<std::string, std::vector<SpreadsheetCell>> ContentSpacedTextCells(std::string_view xml) {
    ContentReader reader;
    spreadsheet_import::ParseXmlPart(xml, reader);
    return std::move(reader.spacedTexts);
}

void OdsPercentMark::See(std::string_view part, std::string_view piece) {
    if ((found_ && covered_ && spaced_ && currency_ && boolean_ && time_ && error_ && repeatedRow_) ||
        part != "content.xml")
        return;
    found_ = found_ || seam_.Has(piece, "percentage");
    currency_ = currency_ || seam_.Has(piece, "\"currency\"");
    boolean_ = boolean_ || seam_.Has(piece, "\"boolean\"") || seam_.Has(piece, "TRUE()") ||
               seam_.Has(piece, "FALSE()") || seam_.Has(piece, ">TRUE<") || seam_.Has(piece, ">FALSE<");
    time_ = time_ || seam_.Has(piece, "\"time\"");
    error_ = error_ || seam_.Has(piece, "\"error\"");
    if (!covered_ || !spaced_) {
        SeeTags(seam_.Seam(piece));
        SeeTags(piece);
    }
    if (!repeatedRow_) SeeRowTags(piece);
    seam_.Passed(piece);
}

// Longer tags than this are taken as a repeated row's cell with a value:
// at worst the part is read once more.
constexpr std::size_t kLongestTag = 4096;

void OdsPercentMark::SeeRowTags(std::string_view piece) {
    // A tag cut at the last piece's end is read once this piece closes it;
    // its text may again end in a cut tag.
    while (!cutTag_.empty()) {
        const std::size_t close = piece.find('>');
        const std::size_t taken = close == std::string_view::npos ? piece.size() : close + 1;
        if (cutTag_.size() + taken > kLongestTag) {
            repeatedRow_ = true;
            cutTag_.clear();
            return;
        }
        cutTag_.append(piece.substr(0, taken));
        piece.remove_prefix(taken);
        if (close == std::string_view::npos) return;
        ScanRowTags(std::exchange(cutTag_, std::string()));
    }
    ScanRowTags(piece);
}

void OdsPercentMark::ScanRowTags(std::string_view text) {
    static constexpr std::string_view kTable = "<table:table-";
    static constexpr std::string_view kRowEnd = "</table:table-row";
    const char* const end = text.data() + text.size();
    for (const char* at = text.data();
         !repeatedRow_ && (at = static_cast<const char*>(std::memchr(at, '<', end - at))); ++at) {
        const std::string_view rest(at, static_cast<std::size_t>(end - at));
        if (rest.size() < kRowEnd.size()) {
            cutTag_ = rest;  // too short to tell yet
            return;
        }
        if (!rest.starts_with(kTable) && !rest.starts_with(kRowEnd)) continue;
        const std::size_t close = rest.find('>');
        if (close == std::string_view::npos) {
            if (rest.size() > kLongestTag)
                repeatedRow_ = true;
            else
                cutTag_ = rest;
            return;
        }
        SeeRowTag(rest.substr(0, close + 1));
    }
}

void OdsPercentMark::SeeRowTag(std::string_view tag) {
    static constexpr std::string_view kRow = "<table:table-row";
    static constexpr std::string_view kCell = "<table:table-cell";
    static constexpr std::string_view kRepeated = "table:number-rows-repeated=";
    const auto tagEnds = [&tag](std::size_t at) {
        return at < tag.size() && (tag[at] == ' ' || tag[at] == '>' || tag[at] == '/' || tag[at] == '\t' ||
                                   tag[at] == '\n' || tag[at] == '\r');
    };
    if (tag.starts_with("</table:table-row")) {
        inRepeatedRow_ = false;
    } else if (tag.starts_with(kRow) && tagEnds(kRow.size())) {
        const std::size_t repeated = tag.find(kRepeated);
        // Any count but a plain "1" (quoted either way) is taken as a repeat.
        inRepeatedRow_ = repeated != std::string_view::npos &&
                         tag.substr(repeated + kRepeated.size() + 1, 2) != "1\"" &&
                         tag.substr(repeated + kRepeated.size() + 1, 2) != "1'";
    } else if (inRepeatedRow_ && tag.starts_with(kCell) && tagEnds(kCell.size()) &&
               tag.find("office:value-type=") != std::string_view::npos) {
        repeatedRow_ = true;
    }
}

void OdsPercentMark::SeeTags(std::string_view text) {
    // Nearly every tag of a sheet is a cell's, a row's or a paragraph's: the
    // first bytes after the '<' rule out all marks but one or two.
    static constexpr std::string_view kText = "<text:";
    static constexpr std::string_view kSpacedTexts[] = {"s/", "s ", "tab", "line-break"};
    static constexpr std::string_view kSecondParagraph = "</text:p><text:p";
    const char* const end = text.data() + text.size();
    for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(at, '<', end - at)));
         ++at) {
        const std::string_view rest(at, static_cast<std::size_t>(end - at));
        if (rest.starts_with(kText)) {
            const std::string_view name = rest.substr(kText.size());
            spaced_ =
                spaced_ || std::any_of(std::begin(kSpacedTexts), std::end(kSpacedTexts),
                                       [&name](std::string_view mark) { return name.starts_with(mark); });
        } else if (rest.starts_with(kSecondParagraph)) {
            spaced_ = true;
        } else if (rest.starts_with(kCoveredMark)) {
            covered_ = true;
        }
    }
}

void ShiftPastCoveredCells(const std::map<std::string, std::vector<CoveredCells>>& covered,
                           SpreadsheetBook& book) {
    for (SpreadsheetSheet& sheet : book.sheets) {
        const auto spans = covered.find(sheet.name);
        if (spans == covered.end() || sheet.cells.empty()) continue;
        // Per row that holds a cell: its covered places, left to right.
        const std::size_t lastRow = sheet.cells.back().row;
        std::map<std::size_t, std::vector<std::pair<std::size_t, std::size_t>>> byRow;
        std::size_t entries = 0;
        for (const CoveredCells& span : spans->second) {
            for (std::size_t r = span.row; r < span.row + span.rows && r <= lastRow; ++r) {
                if (++entries > spreadsheet_import::kMaxCells) throw spreadsheet_import::TooManyCells{};
                byRow[r].emplace_back(span.column, span.columns);
            }
        }
        for (auto& [row, places] : byRow) std::sort(places.begin(), places.end());
        std::vector<SpreadsheetCell> cells = sheet.cells.Expanded();
        for (SpreadsheetCell& cell : cells) {
            const auto places = byRow.find(cell.row);
            if (places == byRow.end()) continue;
            for (const auto& [column, count] : places->second) {
                if (column > cell.column) break;
                cell.column += count;
            }
        }
        sheet.cells = SheetCells(cells);
    }
}

void RepeatRowCells(const std::map<std::string, std::vector<RepeatedRows>>& repeated, SpreadsheetBook& book) {
    std::size_t cellCount = 0;
    for (const SpreadsheetSheet& sheet : book.sheets) cellCount += sheet.cells.size();
    for (SpreadsheetSheet& sheet : book.sheets) {
        const auto spans = repeated.find(sheet.name);
        if (spans == repeated.end()) continue;
        std::vector<SpreadsheetCell> cells = sheet.cells.Expanded();
        std::vector<SpreadsheetCell> copies;
        for (const RepeatedRows& span : spans->second) {
            // The cells are in row order, then column order.
            auto first =
                std::lower_bound(cells.begin(), cells.end(), span.row,
                                 [](const SpreadsheetCell& c, std::size_t row) { return c.row < row; });
            const auto last = std::find_if(first, cells.end(),
                                           [&span](const SpreadsheetCell& c) { return c.row != span.row; });
            const auto count = static_cast<std::size_t>(last - first);
            if (count == 0) continue;
            const std::size_t room =
                spreadsheet_import::kMaxCells - std::min(cellCount, spreadsheet_import::kMaxCells);
            if (span.rows - 1 > room / count) throw spreadsheet_import::TooManyCells{};
            cellCount += (span.rows - 1) * count;
            for (std::size_t r = 1; r < span.rows; ++r)
                for (auto cell = first; cell != last; ++cell) {
                    copies.push_back(*cell);
                    copies.back().row = span.row + r;
                }
        }
        if (copies.empty()) continue;
        const auto middle = cells.insert(cells.end(), std::make_move_iterator(copies.begin()),
                                         std::make_move_iterator(copies.end()));
        const auto before = [](const SpreadsheetCell& a, const SpreadsheetCell& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        };
        std::sort(middle, cells.end(), before);
        std::inplace_merge(cells.begin(), middle, cells.end(), before);
        sheet.cells = SheetCells(cells);
    }
}

void FillOdsPercentCells(std::string_view bytes, SpreadsheetBook& book) {
    std::vector<unsigned char> content;
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
        orcus::zip_archive archive(&stream);
        archive.load();
        if (!archive.read_file_entry("content.xml", content)) return;
    } catch (const orcus::zip_error&) {
        return;
    }
    const std::string_view xml(reinterpret_cast<const char*>(content.data()), content.size());
    // The common case, a file with none of these cells, is not parsed again.
    OdsPercentMark marks;
    marks.See("content.xml", xml);
    if (!marks.Any()) return;
    ContentReader reader;
    spreadsheet_import::ParseXmlPart(xml, reader);
    ShiftPastCoveredCells(reader.covered, book);
    // The cells read here stand in every row their element stands for; the
    // repeated rows' other cells are copied from liborcus's first.
    RepeatRowCells(reader.repeatedRows, book);
    AddSheetCells(std::move(reader.found), book);
    AddSheetCells(std::move(reader.leftOut), book);
    AddSheetCells(std::move(reader.booleans), book, AddedCells::kReplacing);
    // An error's text in place of whatever value liborcus took from the cell.
    AddSheetCells(std::move(reader.errors), book, AddedCells::kReplacing);
    AddSheetCells(std::move(reader.spacedTexts), book, AddedCells::kReplacing);
}

}  // namespace vorlent
