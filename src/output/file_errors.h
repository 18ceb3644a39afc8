#pragma once
// The errors of saving a result file. Both end the save command and are shown
// by the error report, like the errors of the analyses.

#include <string>

#include "errors.h"

namespace vorlent {

// The file cannot be created or replaced: a missing folder, a folder of that
// name, a read-only file, no right to write in the folder, an invalid name.
// error() is the system's error number that says why (0 when unknown).
//   FileCreationError("data.txt").what() -> "ファイル data.txt を作成できません"
class FileCreationError : public CommandError {
public:
    explicit FileCreationError(const std::string& name, int error = 0);
    const std::string& name() const { return name_; }
    int error() const { return error_; }

private:
    std::string name_;
    int error_;
};

// Fewer bytes were stored than given (a full disk), or they could not be
// flushed; error() as above.
class StreamWriteError : public CommandError {
public:
    explicit StreamWriteError(int error = 0);
    int error() const { return error_; }

private:
    int error_;
};

}  // namespace vorlent
