/*
 * Finds the import program from an environment variable or from where the running executable lies.
 */
#include "spreadsheet/import_program_path.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vorlent {

std::optional<std::string> ImportProgramPath() {
    if (const char* chosen = std::getenv("VORLENT_IMPORT_PROGRAM"); chosen != nullptr && *chosen != '\0')
        return std::string(chosen);
    std::error_code error;
    // The kernel's link names the running executable itself, so neither the working folder nor the
    // name it was started by matters.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const std::filesystem::path folder = self.parent_path();
    for (const std::filesystem::path& program :
         {folder.parent_path() / VORLENT_LIBEXEC_DIR / "vorlent" / "vorlent-import",
          folder / "vorlent-import"})
        if (::access(program.c_str(), X_OK) == 0) return program.string();
    return std::nullopt;
}

}  // namespace vorlent
