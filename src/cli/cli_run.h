#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "app/decoded_input.h"
#include "cli/cli_options.h"
#include "cli/output_stream.h"
#include "platform/exit_codes.h"

namespace vorlent::cli {

// Runs one command: result lines to `out`, messages to `err`; returns the
// exit code. A write error on `out` is left in it for the caller.
int Run(const Options& options, const std::string& separator, OutputStream& out, std::FILE* err);

// The input's bytes as text (DecodeInput); an InputFileError naming `path`
// and the first byte that is not text when they are not text.
DecodedInput DecodedText(std::string_view bytes, const std::string& path);

// Runs `write`, which delivers a complete result to `target`, an output file
// or "-" for standard output. Returns kExitComplete, or, after a message
// naming the file and the reason on `err`, kExitCannotCreate when the file
// cannot be created or replaced and kExitWriteError when it cannot be written.
int DeliverReportingFailures(const std::function<void()>& write, std::string_view target, std::FILE* err);

// The whole program: arguments after the program name in, exit code out.
int Main(int argc, char** argv, int outFd, std::FILE* err);

}  // namespace vorlent::cli
