#pragma once
// Containers whose memory comes from a memory resource of the caller's:
// std::pmr, or its experimental forerunner where the standard library has no
// <memory_resource> yet (the libc++ of Emscripten 3.1.6).

#if __has_include(<memory_resource>)
#include <memory_resource>
#include <string>
#include <vector>

namespace vorlent::pmr {
using namespace std::pmr;
}  // namespace vorlent::pmr
#else
#include <experimental/memory_resource>
#include <experimental/string>
#include <experimental/vector>

namespace vorlent::pmr {
using namespace std::experimental::pmr;
}  // namespace vorlent::pmr
#endif
