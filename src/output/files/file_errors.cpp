/*
 * Sorts system error numbers into faults and puts faults into words. The two exceptions keep
 * what() free of the reason and store fault and number beside it, from which Reason() builds the
 * words when asked. Faults such as kRefusedLink, kReadOnlyFile and kNulInName come from no error
 * number here, so the thrower has to pass them in.
 */
#include "output/files/file_errors.h"

#include <cerrno>

namespace vorlent {

// Numbers may share a fault, as EACCES and EPERM do, and 0 falls to kUnknown. Since the fault
// alone does not give the number back, callers keep both.
FileFault FileFaultOf(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return FileFault::kMissingFolder;
        case ENOTDIR:
            return FileFault::kNotFolderOnTheWay;
        case EACCES:
        case EPERM:
            return FileFault::kNoPermission;
        case EISDIR:
            return FileFault::kIsFolder;
        case EROFS:
            return FileFault::kReadOnlyFileSystem;
        case ELOOP:
            return FileFault::kLinkLoop;
        case ENAMETOOLONG:
            return FileFault::kNameTooLong;
        case ENOSPC:
            return FileFault::kDiskFull;
        case EDQUOT:
            return FileFault::kQuotaExceeded;
        case EPIPE:
            return FileFault::kReaderGone;
        case EBADF:
            return FileFault::kClosed;
        case EIO:
            return FileFault::kInputOutput;
        case EFBIG:
            return FileFault::kTooLarge;
        case EBUSY:
        case ETXTBSY:
            return FileFault::kBusy;
        default:
            return FileFault::kUnknown;
    }
}

// The number matters only for kUnknown; any listed fault gives its fixed words whatever number
// comes with it. The switch has no default, so a compiler that warns about unhandled enumerators
// can point out a new fault without words.
std::string FileFaultText(FileFault fault, int errorNumber) {
    switch (fault) {
        case FileFault::kMissingFolder:
            return "フォルダがありません";
        case FileFault::kNotFolderOnTheWay:
            return "途中の名前がフォルダではありません";
        case FileFault::kNoPermission:
            return "書き込む権限がありません";
        case FileFault::kIsFolder:
            return "フォルダと同じ名前です";
        case FileFault::kReadOnlyFile:
            return "読み取り専用のファイルです";
        case FileFault::kReadOnlyFileSystem:
            return "読み取り専用のファイルシステムです";
        case FileFault::kLinkLoop:
            return "リンクが循環しています";
        case FileFault::kRefusedLink:
            return "共有フォルダに他の人が置いたリンクは辿りません";
        case FileFault::kNotRegularFile:
            return "普通のファイルではありません";
        case FileFault::kNulInName:
            return "名前に NUL 文字があります";
        case FileFault::kNameTooLong:
            return "名前が長すぎます";
        case FileFault::kDiskFull:
            return "ディスクに空きがありません";
        case FileFault::kQuotaExceeded:
            return "ディスクの使用量の上限を超えました";
        case FileFault::kReaderGone:
            return "読み取る側が終了しています";
        case FileFault::kClosed:
            return "閉じられています";
        case FileFault::kInputOutput:
            return "入出力エラーです";
        case FileFault::kTooLarge:
            return "ファイルが大きすぎます";
        case FileFault::kBusy:
            return "使用中です";
        case FileFault::kShortWrite:
            return "一部しか書き込めませんでした";
        case FileFault::kUnknown:
            break;
    }
    // An empty result means that there is no reason to show, and callers test for it before adding
    // brackets.
    return errorNumber == 0 ? std::string() : "エラー番号 " + std::to_string(errorNumber);
}

FileCreationError::FileCreationError(const std::string& name, FileFault fault, int errorNumber)
    : CommandError("ファイル " + name + " を作成できません"),
      name_(name),
      fault_(fault),
      errorNumber_(errorNumber) {}

StreamWriteError::StreamWriteError(FileFault fault, int errorNumber)
    : CommandError("ストリームへの書き込みエラー"), fault_(fault), errorNumber_(errorNumber) {}

// Zero means that the write came up short while the system reported nothing. ENOSPC, by contrast,
// gives kDiskFull with the number kept for error().
StreamWriteError StreamWriteErrorOf(int errorNumber) {
    return errorNumber == 0 ? StreamWriteError(FileFault::kShortWrite)
                            : StreamWriteError(FileFaultOf(errorNumber), errorNumber);
}

}  // namespace vorlent
