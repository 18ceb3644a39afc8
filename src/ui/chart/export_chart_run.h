#pragma once
// `vorlent --export-chart FILE [--line] [--x-name T] [--y-name T]
// [--precision N] [--size WxH] [DATAFILE]`: the chart window's chart, drawn
// without a display and written to FILE, for reports made by scripts.

namespace vorlent {

// Runs the export for argv[2...] and returns the exit code: 0 written; 1 a
// line is no number (its message on stderr); 2 the paired-line check failed
// (its messages on stderr); 64 bad usage or unreadable data; 71 out of
// memory; 73 FILE cannot be created or replaced; 74 FILE cannot be written
// whole. Makes its own QApplication on the offscreen platform: call it
// before any other is made.
int RunChartExport(int argc, char* argv[]);

}  // namespace vorlent
