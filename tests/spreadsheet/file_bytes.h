#pragma once
// A file's bytes, for the tests that read what was written or read a fixture.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vorlent::testing {

inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vorlent::testing
