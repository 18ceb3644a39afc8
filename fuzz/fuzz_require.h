/*
 * Tests a condition at run time and, when it is false, prints its place, its source text and a
 * formatted message to stderr, then aborts.
 */
#pragma once
// A broken property stops the fuzzer with the input that broke it.

#include <cstdio>
#include <cstdlib>

// The message arguments are evaluated only after the condition fails, so they may rely on its
// being false; the do/while (0) keeps a use one statement, even unbraced under an if.
#define FUZZ_REQUIRE(condition, ...)                                                       \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: broken: %s\n  ", __FILE__, __LINE__, #condition); \
            std::fprintf(stderr, __VA_ARGS__);                                             \
            std::fputc('\n', stderr);                                                      \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
