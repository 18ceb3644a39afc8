#pragma once
// How a workbook looks when a spreadsheet opens it, beyond its cells: the
// sheet it opens on, the sheets it hides, and for a .xlsx its date system.
// liborcus 0.17 hands none of these to the import.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/spreadsheet_reader.h"

namespace vorlent {

// A .xlsx's xl/workbook.xml, as far as it tells how the book looks:
//   <workbookPr date1904="1"/>            dates counted from 1904/01/01
//   <workbookView activeTab="1"/>         the book opens on its second sheet
//   <sheet name="設定" state="hidden"/>   (or "veryHidden") a hidden sheet
struct XlsxWorkbookLooks {
    bool date1904 = false;
    std::optional<std::size_t> activeTab;
    std::set<std::string> hiddenSheets;  // by name
};
XlsxWorkbookLooks ReadXlsxWorkbookLooks(std::string_view workbookXml);

// The name of the table an .ods opens on, from its settings.xml:
// <config:config-item config:name="ActiveTable" config:type="string">1組</config:config-item>
std::optional<std::string> OdsActiveTable(std::string_view settingsXml);

// The tables an .ods hides, from its content.xml taken piece by piece (it
// may be hundreds of MB): a table whose style has
// <style:table-properties table:display="false"/>. Only the start tags of
// the elements that tell it are kept, as the prefixes LibreOffice writes
// them (table:, style:).
class OdsHiddenTables {
public:
    void See(std::string_view piece);
    // After the last piece: the hidden tables' names.
    std::set<std::string> Names() const;

private:
    void TakeTag(std::string_view tag);

    enum class At { kText, kName, kKept, kSkipped } at_ = At::kText;
    char quote_ = 0;     // of the attribute value being read in a tag
    std::string tag_;    // the tag being read, without its '<'
    std::string style_;  // the style:style being read (its name), when of the table family
    std::set<std::string> hiddenStyles_;
    std::vector<std::pair<std::string, std::string>> tables_;  // name, style name
};

// The book as it looks: its active sheet (by index) and hidden sheets (by name).
void ApplyLooks(SpreadsheetBook& book, std::optional<std::size_t> activeIndex,
                const std::optional<std::string>& activeName, const std::set<std::string>& hiddenNames);

}  // namespace vorlent
