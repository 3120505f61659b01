// The code page 950 tables against glibc's iconv, for every code and every code point: the
// tables are what the game converts with, on every C library.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/codec/TextEncoding.h"

namespace {

/// glibc's conversion of a whole input: the output, and the errno of the first failure (0 when
/// all of it converted).
struct Converted {
    std::string out;
    int error;
    size_t consumed;
};

Converted Iconv(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const int error =
        iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ? errno : 0;
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return {out, error, in.size() - inLeft};
}

/// What glibc makes of the bytes, read as TextEncoding promises: a byte that starts no
/// character becomes U+FFFD, a character cut off at the end is dropped.
std::string GlibcText(const std::string& bytes) {
    std::string text;
    for (size_t pos = 0; pos < bytes.size();) {
        const Converted c = Iconv("UTF-8", "CP950", bytes.substr(pos));
        text += c.out;
        pos += c.consumed;
        if (c.error == 0 || c.error == EINVAL) break;
        text += "\xEF\xBF\xBD";
        ++pos;
    }
    return text;
}

std::string Utf8(char32_t point) {
    return Iconv("UTF-8", "UTF-32LE", std::string(reinterpret_cast<const char*>(&point), 4)).out;
}

TEST(CodePage950Test, EveryOneAndTwoByteInputDecodesAsInGlibc) {
    int differing = 0;
    for (int first = 0; first < 0x100; ++first) {
        const std::string one(1, static_cast<char>(first));
        differing += TextEncoding::Utf8FromBig5(one) != GlibcText(one);
        for (int second = 0; second < 0x100; ++second) {
            const std::string two = one + static_cast<char>(second);
            if (TextEncoding::Utf8FromBig5(two) != GlibcText(two) && ++differing < 5)
                ADD_FAILURE() << std::hex << "bytes " << first << " " << second;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(CodePage950Test, EveryCodePointEncodesAsInGlibc) {
    int differing = 0;
    for (char32_t point = 0; point < 0x110000; ++point) {
        if (point >= 0xD800 && point < 0xE000) continue;
        const std::string text = Utf8(point);
        const Converted glibc = Iconv("CP950", "UTF-8", text);
        const std::string expected = glibc.error == 0 ? glibc.out : "?";
        if (TextEncoding::Big5FromUtf8(text) != expected && ++differing < 5)
            ADD_FAILURE() << std::hex << "U+" << static_cast<uint32_t>(point);
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
