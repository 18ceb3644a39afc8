/*
 * Joins the tables of several class files into one tab-separated text whose first column names
 * each row's class. JoinGradeFiles takes the files in order, reading each through RunSheetCommand;
 * the first one supplies the header that the others must match. The text is built aside and put in
 * the result only at the end, so a stop on the way leaves it empty. GradeSheetOptions then
 * prepares the options with which that text is read again.
 */
#include "app/grade_files.h"

#include <filesystem>

#include "analysis/table_text_writer.h"

namespace vorlent {
namespace {

std::string FileName(std::string_view path) { return std::filesystem::path(path).filename().string(); }

std::vector<std::string> ColumnNames(const ClassSheet& sheet) {
    std::vector<std::string> names;
    for (std::size_t c = 0; c < sheet.table.ColumnCount(); ++c) names.push_back(sheet.ColumnName(c));
    return names;
}

}  // namespace

std::string GradeClassName(std::string_view path) {
    const std::filesystem::path name = std::filesystem::path(path).filename();
    // Only the last suffix goes: "1組.old.csv" gives "1組.old".
    const std::string stem = name.stem().string();
    return stem.empty() ? name.string() : stem;
}

GradeFilesResult JoinGradeFiles(GradeFilesRequest request) {
    GradeFilesResult result;
    // Each file is read as a table of its own: no choice of subjects (the
    // joined table's columns are chosen once) and no classes inside it.
    SheetOptions reading = request.options;
    reading.picks.clear();
    reading.onlyPicked = false;
    reading.groups = GroupChoice::kNone;

    std::string text;
    TableTextWriter writer({}, [&text](std::string_view piece) { text += piece; });
    std::vector<std::string> firstNames;
    std::vector<std::pair<std::string, std::string>> classes;  // name, path
    for (std::size_t i = 0; i < request.files.size(); ++i) {
        GradeFile& file = request.files[i];
        const std::string className = GradeClassName(file.path);
        // Compared before the file is read. Folder and suffix do not count, so "a/1組.csv" and
        // "b/1組.xlsx" clash; joined, their rows would fall into one class.
        for (const auto& [name, path] : classes)
            if (name == className) {
                result.mismatch =
                    className + " の組が二つのファイルにあります（" + path + "、" + file.path + "）";
                return result;
            }
        classes.emplace_back(className, file.path);

        // The input is moved out of the request, which frees it with this file's reading; the path
        // stays, as later messages need it.
        SheetCommandResult read = RunSheetCommand({.input = std::move(file.input),
                                                   .path = file.path,
                                                   .sheet = request.sheet,
                                                   .options = reading,
                                                   .hints = SheetHints::kCommandLine});
        // Noted before the failure check, so a workbook's reading is reported even if its table
        // then fails, and copied before `read` is moved away.
        if (read.workbook) result.workbooks.emplace_back(file.path, *read.workbook);
        if (read.Failed()) {
            result.failedPath = file.path;
            result.fileFailure = std::move(read);
            return result;
        }
        const ClassSheet& sheet = read.results->sheet;
        std::vector<std::string> names = ColumnNames(sheet);
        if (i == 0) {
            writer.Cell(kGradeClassColumn);
            for (const std::string& name : names) writer.Cell(name);
            writer.EndRow();
            firstNames = std::move(names);
        } else if (names != firstNames) {
            result.mismatch =
                FileName(file.path) + " の見出しが " + FileName(request.files[0].path) + " と違います";
            return result;
        }
        for (std::size_t row = 0; row < sheet.BodyRowCount(); ++row) {
            writer.Cell(className);
            // Body rows are numbered without the header and left-out rows; TableRow gives the
            // row's place in the table.
            const std::size_t tableRow = sheet.TableRow(row);
            for (std::size_t c = 0; c < sheet.table.CellCount(tableRow); ++c)
                writer.Cell(sheet.table.Cell(tableRow, c));
            writer.EndRow();
        }
    }
    writer.Flush();
    result.text = std::move(text);
    return result;
}

SheetOptions GradeSheetOptions(SheetOptions options) {
    options.header = HeaderChoice::kYes;
    // The joined text starts with the header written above, so it is not left to a guess.
    options.groups = GroupChoice::kColumn;
    options.groupColumn = {std::string(kGradeClassColumn), 0};
    return options;
}

}  // namespace vorlent
