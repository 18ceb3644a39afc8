#pragma once
// The delivered bytes of result lines: the saved file's (Shift-JIS, CR LF)
// or plain UTF-8 lines (LF).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_result.h"
#include "output/encoding/cp932_encoder.h"

namespace vorlent {

enum class LineBytesForm {
    kUtf8Lf,        // every line followed by LF: standard output, the UTF-8 save
    kShiftJisCrLf,  // every line followed by CR LF in Shift-JIS (CP932), no byte-order mark
};

// Result lines to bytes, handed to `deliver` in chunks of a few hundred
// kilobytes, so that a million lines take a few dozen encoder calls and
// little memory.
class LineBytes {
public:
    LineBytes(LineBytesForm form, std::function<void(std::string_view)> deliver);
    // The line, followed by its line break, `times` times.
    void Line(std::string_view line, std::size_t times = 1) {
        for (std::size_t i = 0; i < times; ++i) {
            if (line.size() + lineEnd_.size() > kChunkBytes - used_) {
                Deliver();
                if (line.size() + lineEnd_.size() > kChunkBytes) {
                    LongLine(line);
                    continue;
                }
            }
            std::char_traits<char>::copy(chunk_.get() + used_, line.data(), line.size());
            used_ += line.size();
            for (const char c : lineEnd_) chunk_[used_++] = c;  // one or two bytes: no copy call
        }
    }
    // Delivers what is still held.
    void Finish();
    // The characters written as "?" (Cp932Encoder::Unsaved).
    const std::vector<std::string>& Unsaved() const;

private:
    static constexpr std::size_t kChunkBytes = std::size_t{1} << 18;

    void Deliver();
    void LongLine(std::string_view line);

    std::string_view lineEnd_;
    std::function<void(std::string_view)> deliver_;
    std::optional<Cp932Encoder> encoder_;  // only for Shift-JIS: opening it loads iconv's tables
    std::unique_ptr<char[]> chunk_;
    std::size_t used_ = 0;
    std::string encoded_;
};

// All of a result's lines as one block of bytes. Characters CP932 cannot
// hold become "?" and are listed in `unsaved` when one is given.
//   {"平均：60", ""}, kShiftJisCrLf -> 95 BD 8B CF 81 46 36 30 0D 0A 0D 0A
//   {}                             -> "" (0 bytes)
std::string ResultLinesBytes(const CommandResult& result, LineBytesForm form,
                             std::vector<std::string>* unsaved = nullptr);
std::string ResultLinesBytes(const std::vector<std::string>& lines, LineBytesForm form,
                             std::vector<std::string>* unsaved = nullptr);

// The saved result file's bytes (kShiftJisCrLf).
inline std::string ResultFileBytes(const std::vector<std::string>& lines,
                                   std::vector<std::string>* unsaved = nullptr) {
    return ResultLinesBytes(lines, LineBytesForm::kShiftJisCrLf, unsaved);
}

}  // namespace vorlent
