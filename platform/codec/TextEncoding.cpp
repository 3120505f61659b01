#include "platform/codec/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace TextEncoding {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

enum class Scan { Valid, Invalid, CutOff };

struct Sequence {
    Scan scan;
    /// Bytes of the character, or of the longest piece that could have begun one.
    size_t length;
};

/// The UTF-8 sequence at `pos` (Unicode's table of well-formed byte sequences). An ill-formed
/// piece counts as one unit however many of its bytes looked right, as Unicode recommends.
Sequence ScanUtf8(std::string_view s, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[pos + i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return {Scan::Valid, 1};
    size_t length = 0;
    uint8_t secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;   // overlong
        if (lead == 0xED) secondHigh = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;   // overlong
        if (lead == 0xF4) secondHigh = 0x8F;  // above U+10FFFF
    } else {
        return {Scan::Invalid, 1};
    }
    for (size_t i = 1; i < length; ++i) {
        if (pos + i >= s.size()) return {Scan::CutOff, i};
        const uint8_t low = i == 1 ? secondLow : 0x80;
        const uint8_t high = i == 1 ? secondHigh : 0xBF;
        if (byte(i) < low || byte(i) > high) return {Scan::Invalid, i};
    }
    return {Scan::Valid, length};
}

/// One iconv conversion. Opening one costs more than converting a short field, so each thread
/// keeps one of each direction open (see Big5Encoder and Big5Decoder).
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (Usable()) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    /// False when the C library has no such conversion; every Convert then stops at once.
    bool Usable() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    struct Result {
        size_t consumed;
        /// 0 when all of the input was converted, else EILSEQ or EINVAL (cut off at the end).
        int error;
    };

    /// Converts the input up to its end or to the first byte it cannot convert, appending to
    /// `out`.
    Result Convert(std::string_view in, std::string& out) {
        if (!Usable()) return {0, EILSEQ};
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // forget what an earlier call left
        char* inPtr = const_cast<char*>(in.data());       // iconv's signature; it does not write
        size_t inLeft = in.size();
        for (;;) {
            const size_t start = out.size();
            const size_t room = inLeft * 4 + 16;
            out.resize(start + room);
            char* outPtr = out.data() + start;
            size_t outLeft = room;
            const size_t r = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = r == static_cast<size_t>(-1) ? errno : 0;
            out.resize(out.size() - outLeft);
            if (error != E2BIG) return {in.size() - inLeft, error};
        }
    }

private:
    iconv_t m_cd;
};

Converter& Big5Encoder() {
    thread_local Converter converter("CP950", "UTF-8");
    return converter;
}

Converter& Big5Decoder() {
    thread_local Converter converter("UTF-8", "CP950");
    return converter;
}

}  // namespace

std::string Big5FromUtf8(std::string_view text) {
    Converter& big5 = Big5Encoder();
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        pos += big5.Convert(text.substr(pos), out).consumed;
        if (pos == text.size()) break;
        out += '?';
        pos += ScanUtf8(text, pos).length;
    }
    return out;
}

std::string Utf8FromBig5(std::string_view bytes) {
    Converter& utf8 = Big5Decoder();
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    size_t pos = 0;
    while (pos < bytes.size()) {
        const Converter::Result r = utf8.Convert(bytes.substr(pos), out);
        pos += r.consumed;
        if (r.error == EINVAL || pos == bytes.size()) break;
        out += kReplacement;
        ++pos;
    }
    return out;
}

std::string Utf8FromUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        const Sequence seq = ScanUtf8(bytes, pos);
        if (seq.scan == Scan::CutOff) break;
        if (seq.scan == Scan::Valid)
            out += bytes.substr(pos, seq.length);
        else
            out += kReplacement;
        pos += seq.length;
    }
    return out;
}

std::string AsciiFromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Sequence seq = ScanUtf8(text, pos);
        out += static_cast<uint8_t>(text[pos]) < 0x80 ? text[pos] : '?';
        pos += seq.length;
    }
    return out;
}

std::string Utf8FromAscii(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out)
        if (static_cast<uint8_t>(c) > 0x7F) c = '?';
    return out;
}

}  // namespace TextEncoding
