#pragma once
// Where the result lines of a run go: standard output as UTF-8 lines, or the
// bytes of the window's saved file (Shift-JIS, CR LF) to --output.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cp932_encoder.h"
#include "output_stream.h"
#include "write_result_file.h"

namespace vorlent::cli {

class ResultSink {
public:
    virtual ~ResultSink() = default;
    // The line, followed by its line break, `times` times.
    virtual void Line(std::string_view line, std::size_t times = 1) = 0;
    // Every byte is written and the file is in place. Throws StreamWriteError
    // or FileCreationError for an output file; standard output's errors are
    // left in its OutputStream.
    virtual void Finish() = 0;
};

// Lines followed by "\n".
class StandardOutputLines : public ResultSink {
public:
    explicit StandardOutputLines(OutputStream& out) : out_(out) {}
    void Line(std::string_view line, std::size_t times) override;
    void Finish() override { out_.Flush(); }

private:
    OutputStream& out_;
};

// The saved file's bytes, to a file or (for "-") to standard output.
class SavedFileBytes : public ResultSink {
public:
    // Throws FileCreationError when the file cannot be created or replaced.
    SavedFileBytes(const std::string& path, OutputStream& standardOutput);
    void Line(std::string_view line, std::size_t times) override;
    void Finish() override;
    // The characters written as "?" (Cp932Encoder::Unsaved).
    const std::vector<std::string>& Unsaved() const { return encoder_.Unsaved(); }

private:
    void Encode();

    OutputStream& standardOutput_;
    std::unique_ptr<ResultFileWriter> file_;  // none for "-"
    Cp932Encoder encoder_;
    std::string chunk_;
    std::string encoded_;
};

}  // namespace vorlent::cli
