/*
 * Checks the SHA-1 and MD5 digests against published examples. Each test runs a table of messages
 * through the digest and compares the result as lower-case hex.
 */
#include "platform/codec/Digest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// N follows from the digest's array. Each byte takes exactly two digits, so 0x0a becomes "0a"; the
// buffer's third char holds the terminator.
template <size_t N>
std::string Hex(const std::array<uint8_t, N>& bytes) {
    std::string text;
    char pair[3];
    for (uint8_t b : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        text += pair;
    }
    return text;
}

struct Vector {
    std::string message;
    const char* digest;
};

TEST(DigestTest, Sha1MatchesTheFips180Examples) {
    // The 56-byte message is a boundary case: with one padding byte and the 8-byte length it needs
    // 65 bytes, so it spills into a second 64-byte block.
    const Vector vectors[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    for (const Vector& v : vectors) {
        // Cut to 60 characters so that a failure does not print the million-letter message.
        SCOPED_TRACE(v.message.substr(0, 60));
        EXPECT_EQ(Hex(Digest::Sha1(v.message)), v.digest);
    }
}

TEST(DigestTest, Md5MatchesTheRfc1321TestSuite) {
    const Vector vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.message);
        EXPECT_EQ(Hex(Digest::Md5(v.message)), v.digest);
    }
}

}  // namespace
