#pragma once
// UTF-8 text to Shift-JIS (code page 932) bytes, through glibc iconv.

#include <iconv.h>

#include <string>
#include <string_view>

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

private:
    iconv_t descriptor_;
};

}  // namespace vorlent
