#pragma once
// What the class sheet tells the user about how it read a table: the subjects
// taken, the header's guess, the column of classes (組) it ranks and sums
// up by, the rows and columns left out, the cells it
// could not read as scores, and the columns whose computation failed. The
// window, the command line and the page show the same list.

#include <string>
#include <vector>

#include "app/sheet_results.h"

namespace vorlent {

// How a notice tells the user to compute a column after all: by the command
// line's option, or by the choice 「科目として計算する」 of the window (the
// column header's menu) and of the page.
enum class SheetHints { kCommandLine, kMenus };

struct SheetNotice {
    std::string text;  // one line
    int bodyRow = -1;  // the cell it is about, or -1
    int outputColumn = -1;
};

struct SheetNotices {
    std::vector<SheetNotice> reading;       // how the table was read, in the order told
    std::vector<SheetNotice> columnErrors;  // columns without deviation values
};

// "科目：国語、数学、英語（学年・組・性別は計算しない）"
std::string SubjectsText(const ClassSheet& sheet);
// "科目：国語、数学、英語": the subjects alone, for a line that counts the others.
std::string SubjectNamesText(const ClassSheet& sheet);

// The notices of a computed sheet; each kind of list is cut after
// kListedNoticeLimit entries with a count of the rest.
SheetNotices CollectSheetNotices(const SheetResults& results, SheetHints hints);

}  // namespace vorlent
