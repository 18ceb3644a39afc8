#pragma once
// The errors of saving a result file. Both end the save command and are shown
// by the error report, like the errors of the analyses; the command line adds
// the reason, which the window's report leaves out.

#include <string>

#include "analysis/errors.h"

namespace vorlent {

// Why a file could not be created or written.
enum class FileFault {
    kUnknown,  // the system's error number, if any, tells more
    kMissingFolder,
    kNotFolderOnTheWay,  // a part of the path is a file, not a folder
    kNoPermission,
    kIsFolder,
    kReadOnlyFile,
    kReadOnlyFileSystem,
    kLinkLoop,
    kRefusedLink,  // a link planted in a shared sticky folder
    kNotRegularFile,
    kNulInName,
    kNameTooLong,
    kDiskFull,
    kQuotaExceeded,
    kReaderGone,  // a pipe whose reader has ended
    kClosed,      // a closed descriptor, such as a closed standard output
    kInputOutput,
    kTooLarge,
    kBusy,
    kShortWrite,  // fewer bytes stored than given, with no error from the system
};

// The fault an error number of the system stands for; kUnknown for others.
FileFault FileFaultOf(int errorNumber);

// The reason in words, for a message:
//   kMissingFolder -> "フォルダがありません"
//   (kUnknown, 0) -> ""   (kUnknown, 5000) -> "エラー番号 5000"
std::string FileFaultText(FileFault fault, int errorNumber = 0);

// The file cannot be created or replaced: a missing folder, a folder of that
// name, a read-only file, no right to write in the folder, an invalid name.
// error() is the system's error number that says why (0 when unknown).
//   FileCreationError("data.txt").what() -> "ファイル data.txt を作成できません"
class FileCreationError : public CommandError {
public:
    explicit FileCreationError(const std::string& name, FileFault fault = FileFault::kUnknown,
                               int errorNumber = 0);
    const std::string& name() const { return name_; }
    FileFault fault() const { return fault_; }
    int error() const { return errorNumber_; }
    // The reason in words, empty when unknown.
    std::string Reason() const { return FileFaultText(fault_, errorNumber_); }

private:
    std::string name_;
    FileFault fault_;
    int errorNumber_;
};

// Fewer bytes were stored than given (a full disk), or they could not be
// flushed; error() as above.
class StreamWriteError : public CommandError {
public:
    explicit StreamWriteError(FileFault fault = FileFault::kUnknown, int errorNumber = 0);
    FileFault fault() const { return fault_; }
    int error() const { return errorNumber_; }
    std::string Reason() const { return FileFaultText(fault_, errorNumber_); }

private:
    FileFault fault_;
    int errorNumber_;
};

// StreamWriteError for the error number a failed call left, or kShortWrite
// when it left none.
StreamWriteError StreamWriteErrorOf(int errorNumber);

}  // namespace vorlent
