#include "platform/codec/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Sanitising leaves valid UTF-8 alone and changes anything else, so it doubles as a validity test.
bool IsUtf8(const std::string& text) {
    return TextEncoding::Utf8FromUtf8(text) == text;
}

struct Big5Pair {
    const char* text;
    std::string big5;
};

TEST(TextEncodingTest, TraditionalChineseRoundTripsThroughCodePage950) {
    const Big5Pair pairs[] = {
        {"頭獎王", "\xC0\x59\xBC\xFA\xA4\xFD"},
        {"歡迎光臨！", "\xC5\x77\xAA\xEF\xA5\xFA\xC1\x7B\xA1\x49"},
        {"繁體中文 ABC", "\xC1\x63\xC5\xE9\xA4\xA4\xA4\xE5 ABC"},
        {"€", "\xA3\xE1"},  // the euro sign is one of code page 950's additions to Big5
        {"", ""},
    };
    for (const Big5Pair& p : pairs) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(TextEncoding::Big5FromUtf8(p.text), p.big5);
        EXPECT_EQ(TextEncoding::Utf8FromBig5(p.big5), p.text);
    }
}

struct Conversion {
    std::string in;
    std::string out;
};

TEST(TextEncodingTest, WhatBig5CannotHoldBecomesOneQuestionMarkEach) {
    const Conversion cases[] = {
        {"A😀B", "A?B"},         // outside the Basic Multilingual Plane
        {"简体", "?\xCA\x5E"},  // a simplified form Big5 lacks, then one it has
        {"x\xFFy", "x?y"},      // a byte that is never UTF-8
        {"\xE9\xA0", "?"},      // a character cut off at the end
        {"\xED\xA0\x80!",
         "??"
         "?!"},              // an encoded surrogate: no byte of it begins a character
        {"\xC0\x80", "??"},  // an overlong zero: two bytes that cannot begin a character
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TextEncoding::Big5FromUtf8(c.in), c.out);
    }
}

TEST(TextEncodingTest, Big5DecodingDropsACutLeadByteAndMarksOtherBadBytes) {
    const Conversion cases[] = {
        {"\xC0\x59\xBC", "頭"},  // field cut inside 獎
        {"\xFF"
         "A",
         "\xEF\xBF\xBD"
         "A"},                            // not a Big5 byte at all
        {"\xA4\x20!", "\xEF\xBF\xBD !"},  // lead byte whose trail is a blank
        {"\xA4\x40\xA4", "一"},           // cut after a whole character
        {"\xC0", ""},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TextEncoding::Utf8FromBig5(c.in), c.out);
    }
}

TEST(TextEncodingTest, Big5DecodingOfAnyTwoOrThreeBytesIsValidUtf8) {
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string bytes = {static_cast<char>(a), static_cast<char>(b), '\xA4'};
            for (const size_t length : {size_t{2}, size_t{3}}) {
                const std::string text = TextEncoding::Utf8FromBig5(bytes.substr(0, length));
                if (!IsUtf8(text)) FAIL() << "bytes " << a << " " << b << " length " << length;
            }
        }
    }
}

TEST(TextEncodingTest, Utf8DecodingKeepsValidTextAndMarksTheRest) {
    const Conversion cases[] = {
        {"héllo 頭獎 😀", "héllo 頭獎 😀"},
        {"ab\xE9\xA0", "ab"},            // cut inside 頭
        {"\xF0\x9F\x98", ""},            // cut inside 😀
        {"a\x80z", "a\xEF\xBF\xBDz"},    // stray continuation byte
        {"\xE9\xA0z", "\xEF\xBF\xBDz"},  // cut short inside the field
        {"\xED\xA0\x80",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate: ED never pairs with A0
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"\xE0\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xF0\x9F\x98z", "\xEF\xBF\xBDz"},  // one mark for the whole broken piece
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TextEncoding::Utf8FromUtf8(c.in), c.out);
    }
}

TEST(TextEncodingTest, AsciiKeepsOneByteForEachCharacter) {
    const Conversion toAscii[] = {{"héllo", "h?llo"},
                                  {"頭獎", "??"},
                                  {"😀!", "?!"},
                                  {"a\xFF"
                                   "b",
                                   "a?b"},
                                  {"\0x"s, "\0x"s}};
    for (const Conversion& c : toAscii) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(TextEncoding::AsciiFromUtf8(c.in), c.out);
    }
    EXPECT_EQ(TextEncoding::Utf8FromAscii("A\x80\xFF~"), "A??~");
}

}  // namespace
