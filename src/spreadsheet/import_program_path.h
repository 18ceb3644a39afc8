#pragma once
// Where the import program (vorlent-import) is.

#include <optional>
#include <string>

namespace vorlent {

// VORLENT_IMPORT_PROGRAM when it is set and not empty; otherwise, for a
// program running as <folder>/NAME, the first of these that is there:
//   <folder>/../libexec/vorlent/vorlent-import   (the installed place)
//   <folder>/vorlent-import                      (beside it, as in the build folder)
// otherwise nullopt: the import is refused.
std::optional<std::string> ImportProgramPath();

}  // namespace vorlent
