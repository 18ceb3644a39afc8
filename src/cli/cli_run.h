#pragma once

#include <cstdio>
#include <string>

#include "cli_options.h"

namespace vorlent::cli {

enum ExitCode { kExitComplete = 0, kExitComputationError = 1, kExitCheckFailed = 2, kExitUsage = 64 };

// Runs one command: result lines to `out`, messages to `err`; returns the exit code.
int Run(const Options& options, const std::string& separator, std::FILE* out, std::FILE* err);

// The whole program: arguments after the program name in, exit code out.
int Main(int argc, char** argv, std::FILE* out, std::FILE* err);

}  // namespace vorlent::cli
