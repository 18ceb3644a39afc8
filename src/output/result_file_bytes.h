#pragma once
// The bytes of a saved result file.

#include <string>
#include <vector>

namespace vorlent {

// Every line followed by CR LF, in Shift-JIS (CP932), no byte-order mark;
// characters CP932 cannot hold become "?" (see Cp932Encoder) and are listed
// in `unsaved` when one is given.
//   {"平均：60", ""} -> 95 BD 8B CF 81 46 36 30 0D 0A 0D 0A
//   {}              -> "" (0 bytes)
std::string ResultFileBytes(const std::vector<std::string>& lines,
                            std::vector<std::string>* unsaved = nullptr);

}  // namespace vorlent
