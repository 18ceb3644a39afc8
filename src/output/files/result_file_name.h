#pragma once
// The name under which the result list is saved, and the test whether a file
// of that name is already there.

#include <string>

namespace vorlent {

// Exactly what was typed, then ".txt": nothing is trimmed, refused or recognised.
//   "data" -> "data.txt"   "data.txt" -> "data.txt.txt"   "" -> ".txt"
//   " a b " -> " a b .txt"   "out/r" -> "out/r.txt" (relative to the current directory)
std::string ResultFileName(const std::string& typed);

// True when `name`, taken as an exact path, exists and is not a folder (nor a
// link to one). "*" and "?" are ordinary characters; a dangling link counts
// as existing, since saving would replace it.
bool ResultFileExists(const std::string& name);

}  // namespace vorlent
