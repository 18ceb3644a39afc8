/*
 * Words the messages for output files that cannot be created or written; WithReason adds the
 * system's reason in brackets unless it is empty.
 */
#include "file_messages.h"

namespace vorlent::cli {
namespace {

std::string WithReason(std::string message, const std::string& reason) {
    if (!reason.empty()) message += "（" + reason + "）";
    return ErrorReportText(message);
}

}  // namespace

std::string CreationMessage(const FileCreationError& error) {
    return WithReason(error.what(), error.Reason());
}

std::string WriteErrorMessage(std::string_view target, const std::string& reason) {
    // A space sets off the file name; 標準出力 needs none.
    const std::string where = target == "-" ? "標準出力" : "ファイル " + std::string(target) + " ";
    return WithReason(where + "への書き込みエラー", reason);
}

}  // namespace vorlent::cli
