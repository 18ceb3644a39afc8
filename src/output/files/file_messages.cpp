/*
 * Puts together the command line's messages about files that cannot be read or written, "-"
 * standing for a standard stream in most of them. Creation and write errors go through WithReason
 * and so through ErrorReportText; the others are returned as assembled.
 */
#include "output/files/file_messages.h"

#include <cerrno>

#include "analysis/shown_text.h"

namespace vorlent {
namespace {

// An empty reason, as FileFaultText gives for (kUnknown, 0), adds no brackets.
std::string WithReason(std::string message, const std::string& reason) {
    if (!reason.empty()) message += "（" + reason + "）";
    return ErrorReportText(message);
}

// Why a file cannot be read, in words.
std::string ReadFaultText(int error) {
    switch (error) {
        case ENOENT:
            return "ファイルがありません";
        case ENOTDIR:
            return "途中の名前がフォルダではありません";
        case EISDIR:
            return "フォルダです";
        case EACCES:
        case EPERM:
            return "読む権限がありません";
        case ELOOP:
            return "リンクが循環しています";
        case ENAMETOOLONG:
            return "名前が長すぎます";
        case EIO:
            return "入出力エラーです";
        case EBADF:
            return "閉じられています";
        default:
            return "エラー番号 " + std::to_string(error);
    }
}

}  // namespace

std::string ReadErrorMessage(const std::string& path, int error) {
    const std::string shownName = path == "-" ? "標準入力" : "ファイル '" + ShownText(path) + "' ";
    return shownName + "を読み込めません（" + ReadFaultText(error) + "）";
}

std::string SameAsInputMessage(std::string_view target) {
    return "入力と同じファイルには書き込みません: " + std::string(target);
}

std::string TooLargeForMemoryMessage(const std::string& path) {
    return (path == "-" ? std::string("標準入力") : path + " ") +
           "は大きすぎて、使えるメモリーに収まりません";
}

std::string CreationMessage(const FileCreationError& error) {
    return WithReason(error.what(), error.Reason());
}

std::string WriteErrorMessage(std::string_view target, const std::string& reason) {
    const std::string where = target == "-" ? "標準出力" : "ファイル " + std::string(target) + " ";
    return WithReason(where + "への書き込みエラー", reason);
}

}  // namespace vorlent
