/*
 * Names the result file and tells whether something that saving would replace already bears that
 * name.
 */
#include "output/files/result_file_name.h"

#include <sys/stat.h>

namespace vorlent {

std::string ResultFileName(const std::string& typed) { return typed + ".txt"; }

bool ResultFileExists(const std::string& name) {
    // c_str() would end at the NUL, so "a\0b" would be looked up as "a".
    if (name.find('\0') != std::string::npos) return false;  // no file can bear such a name
    struct stat entry {};
    if (::lstat(name.c_str(), &entry) != 0) return false;
    if (S_ISDIR(entry.st_mode)) return false;
    // The second call overwrites `entry` with the link's target; if it fails, the link dangles or
    // cannot be followed and counts as existing.
    if (S_ISLNK(entry.st_mode) && ::stat(name.c_str(), &entry) == 0 && S_ISDIR(entry.st_mode)) return false;
    return true;
}

}  // namespace vorlent
