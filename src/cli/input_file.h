#pragma once

#include <string>

namespace vorlent::cli {

// The whole content of a file, or of standard input for "-". Throws
// UsageError naming the file when it cannot be opened or read (a missing
// file, a folder, no permission).
std::string ReadInput(const std::string& path);

}  // namespace vorlent::cli
