#pragma once
// The exit statuses of the programs run from scripts (vorlent-cli, vorlent
// --export-chart), after sysexits.h where one fits.

namespace vorlent {

enum ExitCode {
    kExitComplete = 0,
    kExitComputationError = 1,
    kExitCheckFailed = 2,
    kExitUsage = 64,
    kExitOutOfMemory = 71,
    kExitCannotCreate = 73,
    kExitWriteError = 74,
};

}  // namespace vorlent
