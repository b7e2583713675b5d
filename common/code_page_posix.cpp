#include "common/code_page.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace codepage {

namespace {

// One conversion descriptor per direction and thread, opened on first use
// (opening one loads the converter, which costs far more than a conversion).
class TConverter {
  public:
    TConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~TConverter() {
        if (Ok())
            iconv_close(cd_);
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;
    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return cd_; }

  private:
    iconv_t cd_;
};

// Converts in steps; an input unit that cannot be converted is passed over and
// stands as `replacement` in the output.
std::string Convert(const TConverter& converter, std::string_view in, std::size_t unit,
                    std::string_view replacement) {
    if (!converter.Ok())
        return {};
    iconv_t cd = converter.Get();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char buffer[4096];
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (r != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: one unit that does not convert.
        const std::size_t skip = std::min(unit, inLeft);
        inPtr += skip;
        inLeft -= skip;
        out += replacement;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

} // namespace

std::u16string Utf16FromAnsi(std::string_view ansi) {
    thread_local const TConverter converter("UTF-16LE", "CP932");
    const std::string bytes = Convert(converter, ansi, 1, std::string("?\0", 2));
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return out;
}

void AppendUtf16FromAnsi(std::string_view ansi, std::u16string& out) {
    out += Utf16FromAnsi(ansi);
}

std::string AnsiFromUtf16(std::u16string_view utf16) {
    std::string bytes(utf16.size() * 2, '\0');
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        bytes[2 * i] = static_cast<char>(utf16[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(utf16[i] >> 8);
    }
    thread_local const TConverter converter("CP932", "UTF-16LE");
    return Convert(converter, bytes, 2, "?");
}

} // namespace codepage
