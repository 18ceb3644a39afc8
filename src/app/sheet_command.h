#pragma once
// The class sheet (成績表) as one command: a file's bytes, or table text
// already read, and the user's choices in; the computed sheet, what the
// front ends tell about its reading, and the failure that stopped it out.
// The command line, the windows and the page all take it from here.

#include <memory>
#include <optional>
#include <string>

#include "app/sheet_notices.h"
#include "app/sheet_results.h"
#include "platform/input_file.h"

namespace vorlent {

struct SheetRequest {
    // The file's bytes as read. A .xlsx or .ods file is told by its content
    // (whatever its name), anything else is read as table text, comma- or
    // tab-separated as the text itself shows.
    InputText input;
    // The file's path for the messages; "-" is standard input.
    std::string path = "-";
    // The sheet of a workbook to read: "3", "name:1組" or "1組" (AskedSheet);
    // without it, the sheet the workbook opens on, never a hidden one.
    std::optional<std::string> sheet;
    SheetOptions options;  // precision, divisor, separator, header, subjects, classes
    SheetHints hints = SheetHints::kCommandLine;
};

// Why nothing was computed.
enum class SheetFailure {
    kNone,
    kNotText,        // the bytes are neither a workbook nor text
    kSheetOfText,    // a sheet was asked for, but the file is table text
    kWorkbook,       // the workbook cannot be read, or has no such sheet
    kUnknownColumn,  // a chosen subject, or the chosen column of classes, names no column
    kNoScoreColumn,  // no column of scores (or none left by the choice)
    kTableText,      // an unclosed quote, a control character in a cell
};

// How a workbook was read, said before anything else.
struct WorkbookReading {
    std::string sheetRead;      // "シート「1組」を読みました（3枚のうち2枚目）"
    std::string skippedHidden;  // "非表示のシート「設定」は読みませんでした", or empty
    std::string firstSkipped;   // the first of those sheets' name, for how to read it
};

struct SheetCommandResult {
    SheetFailure failure = SheetFailure::kNone;
    // The failure's message as the user reads it; empty for kSheetOfText,
    // which only the front end can word (its own way of choosing a sheet).
    std::string message;
    std::string unknownColumn;                // for kUnknownColumn: the name that matched no column
    std::optional<WorkbookReading> workbook;  // for a workbook whose sheet was read

    // The sheet, with the text it was read from; null after a failure.
    std::unique_ptr<const SheetResults> results;
    // CollectSheetNotices of the results, each list cut after
    // kListedNoticeLimit entries with a count of the rest.
    SheetNotices notices;
    // The counts from the sheet's reading and the subjects, for a caption:
    //   "40人、3科目（出席番号は計算しない）。科目：国語、数学、英語"
    std::string countsText;

    bool Failed() const { return failure != SheetFailure::kNone; }
};

// Reads the request's file and computes its sheet. The input's bytes are
// kept by the results when the sheet can be read from them in place (UTF-8
// without a byte-order mark), and let go as soon as a text is made from them
// otherwise. Throws std::bad_alloc when memory runs out.
SheetCommandResult RunSheetCommand(SheetRequest request);

// The same for table text already read (the windows' 入力 tab, a workbook's
// cells turned into text by the page): the same text gives the same result
// as its file's bytes do. The results keep `text`.
SheetCommandResult RunSheetCommandOnText(std::string text, const SheetOptions& options, SheetHints hints);

}  // namespace vorlent
