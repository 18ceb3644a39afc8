#pragma once
// The command line's messages about the output: which file, and why.

#include <string>
#include <string_view>

#include "output/files/file_errors.h"

namespace vorlent {

// The error report's text with the reason after it:
//   "ファイル out/r.txt を作成できません（フォルダがありません）."
std::string CreationMessage(const FileCreationError& error);

// One message for a write error on the output file or, for "-", standard output:
//   ("r.txt", "ディスクに空きがありません") -> "ファイル r.txt
//   への書き込みエラー（ディスクに空きがありません）."
//   ("-", "閉じられています") -> "標準出力への書き込みエラー（閉じられています）."
std::string WriteErrorMessage(std::string_view target, const std::string& reason);

// An input file, or "-" for standard input, that cannot be read:
//   ("in.txt", ENOENT) -> "ファイル 'in.txt' を読み込めません（ファイルがありません）"
std::string ReadErrorMessage(const std::string& path, int error);

// An output file that is the input itself, refused before anything is written:
//   "a.csv" -> "入力と同じファイルには書き込みません: a.csv"
std::string SameAsInputMessage(std::string_view target);

// An input, or "-" for standard input, whose run did not fit in memory:
//   "in.csv" -> "in.csv は大きすぎて、使えるメモリーに収まりません"
std::string TooLargeForMemoryMessage(const std::string& path);

}  // namespace vorlent
