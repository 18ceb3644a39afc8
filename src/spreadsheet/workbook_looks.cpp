/*
 * Gathers which sheet a workbook opens on, which sheets it hides and, for a .xlsx, its date
 * system. The .xlsx workbook part and the .ods settings go through liborcus's parser, with
 * handlers that collect attributes first and act on them in start_element. An .ods's content is
 * instead scanned byte by byte by OdsHiddenTables, which keeps its state between pieces, so they
 * must come in order and Names() is asked last. ApplyLooks then puts the active and hidden sheets
 * on a SpreadsheetBook.
 */
#include "spreadsheet/workbook_looks.h"

#include <charconv>

#include "spreadsheet/xml_part_reading.h"

namespace vorlent {
namespace {

constexpr std::string_view kSpreadsheetMl = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kConfigNamespace = "urn:oasis:names:tc:opendocument:xmlns:config:1.0";

// The namespace comes as a C string that may be null, and comparing a string_view with a null
// pointer is undefined, so the null test must come first. The comparison is by text, not by
// address.
bool InNamespace(orcus::xmlns_id_t ns, std::string_view uri) { return ns != nullptr && uri == ns; }

// An XML boolean: "1" or "true".
bool XmlTrue(std::string_view value) { return value == "1" || value == "true"; }

// Attributes reach the handler before the start_element of their tag, so they wait in the strings
// until the element's name is known.
struct WorkbookReader : spreadsheet_import::IgnoringHandler {
    XlsxWorkbookLooks looks;
    std::string name, state, activeTab, date1904;

    using IgnoringHandler::attribute;
    void attribute(const orcus::sax_ns_parser_attribute& attribute) {
        if (attribute.name == "name") name = attribute.value;
        if (attribute.name == "state") state = attribute.value;
        if (attribute.name == "activeTab") activeTab = attribute.value;
        if (attribute.name == "date1904") date1904 = attribute.value;
    }
    void start_element(const orcus::sax_ns_parser_element& element) {
        if (InNamespace(element.ns, kSpreadsheetMl)) {
            if (element.name == "workbookPr") {
                looks.date1904 = XmlTrue(date1904);
            } else if (element.name == "workbookView" && !looks.activeTab) {
                // The first view is the one a spreadsheet opens with.
                std::size_t tab = 0;
                // Only a value that is a number to its last character counts: "2" gives 2, while a
                // missing one, "2x" or one too large gives 0, the first sheet. Setting activeTab
                // even then keeps a later view from being used.
                const auto read = std::from_chars(activeTab.data(), activeTab.data() + activeTab.size(), tab);
                looks.activeTab =
                    read.ec == std::errc() && read.ptr == activeTab.data() + activeTab.size() ? tab : 0;
            } else if (element.name == "sheet" && (state == "hidden" || state == "veryHidden")) {
                looks.hiddenSheets.insert(name);
            }
        }
        // Cleared after every element, wanted or not; otherwise a state of "hidden" would pass on
        // to the next sheet that states none.
        name.clear();
        state.clear();
        activeTab.clear();
        date1904.clear();
    }
};

// Takes the text of the first config-item named ActiveTable: start_element opens the collecting,
// characters adds to it, end_element stores it. Once activeTable is set, even to an empty text,
// later items are passed over.
struct SettingsReader : spreadsheet_import::IgnoringHandler {
    std::optional<std::string> activeTable;
    std::string name;
    bool inActiveTable = false;
    int depth = 0;  // of the view settings: the first view's ActiveTable is the one shown
    std::string text;

    using IgnoringHandler::attribute;
    void attribute(const orcus::sax_ns_parser_attribute& attribute) {
        if (InNamespace(attribute.ns, kConfigNamespace) && attribute.name == "name") name = attribute.value;
    }
    void start_element(const orcus::sax_ns_parser_element& element) {
        inActiveTable = !activeTable && InNamespace(element.ns, kConfigNamespace) &&
                        element.name == "config-item" && name == "ActiveTable";
        text.clear();
        name.clear();
    }
    void characters(std::string_view chars, bool) {
        if (inActiveTable) text += chars;
    }
    void end_element(const orcus::sax_ns_parser_element&) {
        if (inActiveTable) activeTable = text;
        inActiveTable = false;
    }
};

// The value of the attribute `name` (as written, prefix and all) in a start
// tag's text, its character and entity references replaced; nothing when
// the tag has no such attribute.
std::optional<std::string> TagAttribute(std::string_view tag, std::string_view name) {
    // For table:table table:name="A&amp;B" the first blank is at 11, the attribute's name starts
    // at 12, the "=" is at 22, and the value comes back as A&B. A tag with no blank gives npos
    // here, which skips the loop.
    std::size_t at = tag.find_first_of(" \t\r\n");
    while (at < tag.size()) {
        at = tag.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos) return std::nullopt;
        const std::size_t equals = tag.find('=', at);
        if (equals == std::string_view::npos) return std::nullopt;
        std::string_view written = tag.substr(at, equals - at);
        written = written.substr(0, written.find_first_of(" \t\r\n"));
        const std::size_t open = tag.find_first_of("\"'", equals);
        if (open == std::string_view::npos) return std::nullopt;
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside.
        const std::size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos) return std::nullopt;
        if (written == name) {
            const std::string_view raw = tag.substr(open + 1, close - open - 1);
            std::string value;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                const std::size_t semicolon = raw[i] == '&' ? raw.find(';', i) : std::string_view::npos;
                if (semicolon == std::string_view::npos) {
                    value += raw[i];
                    continue;
                }
                const std::string_view entity = raw.substr(i + 1, semicolon - i - 1);
                if (entity == "amp")
                    value += '&';
                else if (entity == "lt")
                    value += '<';
                else if (entity == "gt")
                    value += '>';
                else if (entity == "quot")
                    value += '"';
                else if (entity == "apos")
                    value += '\'';
                else
                    value.append(raw.substr(i, semicolon - i + 1));  // kept as written
                i = semicolon;
            }
            return value;
        }
        at = close + 1;
    }
    return std::nullopt;
}

// The longest name here has 22 characters. See gathers at most 32, so a longer name added here
// would never match.
bool KeptTag(std::string_view name) {
    return name == "table:table" || name == "style:style" || name == "style:default-style" ||
           name == "style:table-properties";
}

// A tag longer than this is no tag that tells what is hidden.
constexpr std::size_t kMaxKeptTag = 64 * 1024;

}  // namespace

XlsxWorkbookLooks ReadXlsxWorkbookLooks(std::string_view workbookXml) {
    WorkbookReader reader;
    spreadsheet_import::ParseXmlPart(workbookXml, reader);
    return std::move(reader.looks);
}

std::optional<std::string> OdsActiveTable(std::string_view settingsXml) {
    SettingsReader reader;
    spreadsheet_import::ParseXmlPart(settingsXml, reader);
    return std::move(reader.activeTable);
}

// A tag's name decides whether the tag is kept; kKept and kSkipped both run to the closing ">",
// but only kKept stores the bytes. The state lives in members, so a tag may be split anywhere
// between two pieces.
void OdsHiddenTables::See(std::string_view piece) {
    for (const char c : piece) {
        switch (at_) {
            case At::kText:
                if (c == '<') {
                    at_ = At::kName;
                    tag_.clear();
                }
                break;
            case At::kName:
                // An end tag arrives here at its "/" with an empty name, matches nothing and is
                // skipped.
                if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/') {
                    const bool kept = KeptTag(tag_);
                    if (!kept) tag_.clear();
                    if (c == '>') {
                        if (kept) TakeTag(tag_);
                        at_ = At::kText;
                    } else {
                        if (kept) tag_ += c;
                        at_ = kept ? At::kKept : At::kSkipped;
                    }
                } else if (tag_.size() < 32) {
                    tag_ += c;
                } else {
                    at_ = At::kSkipped;  // a name longer than any kept one
                    tag_.clear();
                }
                break;
            case At::kKept:
            case At::kSkipped:
                // Quotes are followed in skipped tags too, as a ">" inside a value does not end
                // the tag.
                if (quote_ != 0) {
                    if (c == quote_) quote_ = 0;
                } else if (c == '"' || c == '\'') {
                    quote_ = c;
                } else if (c == '>') {
                    if (at_ == At::kKept) TakeTag(tag_);
                    at_ = At::kText;
                    tag_.clear();
                    break;
                }
                if (at_ == At::kKept) {
                    // A tag that outgrows the limit is read on as a skipped one, so TakeTag never
                    // gets it cut short.
                    if (tag_.size() < kMaxKeptTag)
                        tag_ += c;
                    else
                        at_ = At::kSkipped;
                }
                break;
        }
    }
}

// style_ carries a table style's name from its start tag to the table-properties that follow. A
// style of another family, a nameless one or a default style empties it, so their properties hide
// nothing.
void OdsHiddenTables::TakeTag(std::string_view tag) {
    const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
    if (name == "style:style") {
        style_ = TagAttribute(tag, "style:family") == "table" ? TagAttribute(tag, "style:name").value_or("")
                                                              : std::string();
    } else if (name == "style:default-style") {
        style_.clear();
    } else if (name == "style:table-properties") {
        if (!style_.empty() && TagAttribute(tag, "table:display") == "false") hiddenStyles_.insert(style_);
    } else if (const std::optional<std::string> table = TagAttribute(tag, "table:name")) {
        // A table without a style is stored with an empty style name, which hiddenStyles_ never
        // holds, so it counts as shown.
        tables_.emplace_back(*table, TagAttribute(tag, "table:style-name").value_or(""));
    }
}

std::set<std::string> OdsHiddenTables::Names() const {
    std::set<std::string> names;
    // Styles are matched only here, so a table may come before or after the style that hides it.
    for (const auto& [table, style] : tables_)
        if (hiddenStyles_.contains(style)) names.insert(table);
    return names;
}

// Sets hidden on every sheet, also back to false. An index past the last sheet, or a name no sheet
// has, leaves activeSheet as it was; when both are given and valid, the name wins, as it is
// applied last.
void ApplyLooks(SpreadsheetBook& book, std::optional<std::size_t> activeIndex,
                const std::optional<std::string>& activeName, const std::set<std::string>& hiddenNames) {
    for (SpreadsheetSheet& sheet : book.sheets) sheet.hidden = hiddenNames.contains(sheet.name);
    if (activeIndex && *activeIndex < book.sheets.size()) book.activeSheet = *activeIndex;
    if (activeName)
        for (std::size_t i = 0; i < book.sheets.size(); ++i)
            if (book.sheets[i].name == *activeName) {
                book.activeSheet = i;
                break;
            }
}

}  // namespace vorlent
