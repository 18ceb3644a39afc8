#pragma once
// Where the import program (vorlent-import) is.

#include <optional>
#include <string>

namespace vorlent {

// VORLENT_IMPORT_PROGRAM when it is set and not empty; otherwise
// <prefix>/libexec/vorlent/vorlent-import for a program installed as
// <prefix>/bin/NAME, when that file is there; otherwise nullopt (a build
// tree without VORLENT_IMPORT_PROGRAM: the import is refused).
std::optional<std::string> ImportProgramPath();

}  // namespace vorlent
