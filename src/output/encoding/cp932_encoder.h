#pragma once
// UTF-8 text to Shift-JIS (code page 932) bytes, through glibc iconv.

#include <iconv.h>

#include <string>
#include <string_view>
#include <vector>

namespace vorlent {

// One conversion descriptor, reused for every Append; not shared between threads.
//   "平均：60"   -> 95 BD 8B CF 81 46 36 30
//   "Ⅰ"          -> 87 54
//   "€", "\xFF"  -> "?" (one "?" per character CP932 cannot hold, one per invalid byte)
// Every other character gets exactly the bytes iconv gives it; ASCII is unchanged.
class Cp932Encoder {
public:
    // Throws std::runtime_error when iconv has no CP932 converter.
    Cp932Encoder();
    ~Cp932Encoder();
    Cp932Encoder(const Cp932Encoder&) = delete;
    Cp932Encoder& operator=(const Cp932Encoder&) = delete;

    // Appends the converted bytes of `utf8` to `out`; never fails.
    void Append(std::string_view utf8, std::string& out);

    // The characters written as "?" so far (well-formed UTF-8 that CP932
    // cannot hold), each once, in the order first met.
    const std::vector<std::string>& Unsaved() const { return unsaved_; }

private:
    iconv_t descriptor_;
    std::vector<std::string> unsaved_;
};

// The characters of `utf8` that Shift-JIS (CP932) cannot hold, each once.
//   "平均😀ü😀" -> {"😀", "ü"}
std::vector<std::string> CharactersOutsideShiftJis(std::string_view utf8);

}  // namespace vorlent
