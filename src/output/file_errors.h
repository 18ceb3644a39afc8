#pragma once
// The errors of saving a result file. Both end the save command and are shown
// by the error report, like the errors of the analyses.

#include <string>

#include "errors.h"

namespace vorlent {

// The file cannot be created or replaced: a missing folder, a folder of that
// name, a read-only file, no right to write in the folder, an invalid name.
//   FileCreationError("data.txt").what() -> "ファイル data.txt を作成できません"
class FileCreationError : public CommandError {
public:
    explicit FileCreationError(const std::string& name);
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// Fewer bytes were stored than given (a full disk).
class StreamWriteError : public CommandError {
public:
    StreamWriteError();
};

}  // namespace vorlent
