#pragma once
// `vorlent --export-boxplot FILE --output IMAGE [--subject NAME] [--by COLUMN]
// [--outliers] [--precision N] [--size WxH]`: the 箱ひげ図 of FILE's table, one
// box per subject as the 成績表 window shows them, or with --by one box per
// class (組) of the subject, drawn without a display.

namespace vorlent {

// Runs the export for argv[2...] and returns the exit code: 0 written; 2 the
// table has no subject (or none of that name), its message on stderr; 64 bad
// usage (a --by column that is not there) or unreadable data; 71 out of memory; 73 IMAGE cannot be created or
// replaced; 74 IMAGE cannot be written whole. Makes its own QApplication on
// the offscreen platform: call it before any other is made.
int RunBoxPlotExport(int argc, char* argv[]);

}  // namespace vorlent
