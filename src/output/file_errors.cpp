#include "file_errors.h"

namespace vorlent {

FileCreationError::FileCreationError(const std::string& name)
    : CommandError("ファイル " + name + " を作成できません"), name_(name) {}

StreamWriteError::StreamWriteError() : CommandError("ストリームへの書き込みエラー") {}

}  // namespace vorlent
