/*
 * Builds the errors of a failed save, with the system's number kept out of the message.
 */
#include "file_errors.h"

namespace vorlent {

FileCreationError::FileCreationError(const std::string& name, int error)
    : CommandError("ファイル " + name + " を作成できません"), name_(name), error_(error) {}

StreamWriteError::StreamWriteError(int error) : CommandError("ストリームへの書き込みエラー"), error_(error) {}

}  // namespace vorlent
