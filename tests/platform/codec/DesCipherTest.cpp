/*
 * Checks DES in CBC mode with padding, first against published answers, then by round trips, then
 * by input it must refuse. Keys, vectors and data travel as raw bytes in strings, and the
 * published values are turned from hex by a small helper. Both directions return an optional, and
 * an empty one is how a refusal shows.
 */
#include "platform/codec/DesCipher.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Takes two digits at a time, so "8001" gives the bytes 80 and 01. An odd last digit is dropped,
// and std::stoi throws on a pair that does not start with a number.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

const std::string kZeroIv(8, '\0');

// Each field is the hex of one 8-byte block.
struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipher;
};

// With a zero vector the first CBC block is the bare DES block, so the single-DES known-answer
// tables of NIST SP 800-17 (variable key, substitution boxes) apply in CBC form; the padding
// block follows.
TEST(DesCipherTest, MatchesTheNistKnownAnswersInCbcForm) {
    const KnownAnswer answers[] = {
        {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
        {"4001010101010101", "0000000000000000", "0EEC1487DD8C26D5"},
        {"2001010101010101", "0000000000000000", "7AD16FFB79C45926"},
        {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
        {"0131D9619DC1376E", "5CD54CA83DEF57DA", "7A389D10354BD271"},
        {"07A1133E4A0B2686", "0248D43806F67172", "868EBB51CAB4599A"},
        {"3849674C2602319E", "51454B582DDF440A", "7178876E01F19B2A"},
    };
    for (const KnownAnswer& a : answers) {
        SCOPED_TRACE(a.key);
        const std::optional<std::string> cipher =
            DesCipher::EncryptCbc(FromHex(a.key), kZeroIv, FromHex(a.plain));
        ASSERT_TRUE(cipher);
        // A plain text of exactly one block still gains a full block of padding: 8 bytes become
        // 16. Only the first 8 have a published answer; decrypting all 16 covers the rest.
        ASSERT_EQ(cipher->size(), 16u);
        EXPECT_EQ(cipher->substr(0, 8), FromHex(a.cipher));
        // An empty optional equals no string, so a refusal fails here too.
        EXPECT_EQ(DesCipher::DecryptCbc(FromHex(a.key), kZeroIv, *cipher), FromHex(a.plain));
    }
}

// FIPS 81's CBC example: chaining over three blocks with a non-zero vector.
TEST(DesCipherTest, MatchesTheFips81CbcExample) {
    const std::string key = FromHex("0123456789ABCDEF");
    const std::string iv = FromHex("1234567890ABCDEF");
    const std::optional<std::string> cipher =
        DesCipher::EncryptCbc(key, iv, "Now is the time for all ");
    ASSERT_TRUE(cipher);
    // The text is 24 bytes, three blocks. The published answer stops there, so the padding block
    // after it is cut off before comparing.
    EXPECT_EQ(cipher->substr(0, 24), FromHex("E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F6"));
    EXPECT_EQ(DesCipher::DecryptCbc(key, iv, *cipher), "Now is the time for all ");
}

TEST(DesCipherTest, PaddingAlwaysAddsOneToEightBytes) {
    // Lengths 0 to 17 pass two block boundaries.
    for (size_t n = 0; n <= 17; ++n) {
        SCOPED_TRACE(n);
        const std::string plain(n, 'x');
        const std::optional<std::string> cipher =
            DesCipher::EncryptCbc("12345678", "abcdefgh", plain);
        ASSERT_TRUE(cipher);
        // For n = 7 this is 8 (one byte of padding), for n = 8 it is 16 (eight bytes), for n = 17
        // it is 24 (seven bytes).
        EXPECT_EQ(cipher->size(), 8 * (n / 8 + 1));
        EXPECT_EQ(DesCipher::DecryptCbc("12345678", "abcdefgh", *cipher), plain);
    }
}

TEST(DesCipherTest, RefusesWeakAndSemiWeakKeysWhateverTheirParity) {
    // The first four are the weak keys, the next twelve the semi-weak ones. DES ignores the lowest
    // bit of each key byte, so 00 acts as 01 and 1E as 1F; a comparison that kept those bits would
    // let the last two through.
    const char* keys[] = {
        "0101010101010101", "FEFEFEFEFEFEFEFE", "E0E0E0E0F1F1F1F1", "1F1F1F1F0E0E0E0E",
        "011F011F010E010E", "1F011F010E010E01", "01E001E001F101F1", "E001E001F101F101",
        "01FE01FE01FE01FE", "FE01FE01FE01FE01", "1FE01FE00EF10EF1", "E01FE01FF10EF10E",
        "1FFE1FFE0EFE0EFE", "FE1FFE1FFE0EFE0E", "E0FEE0FEF1FEF1FE", "FEE0FEE0FEF1FEF1",
        "0000000000000000", "1E1E1E1E0F0F0F0F",  // the same keys with their parity bits flipped
    };
    // One whole block, so its length gives no ground for refusal.
    const std::string someCipher = FromHex("0011223344556677");
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(DesCipher::EncryptCbc(FromHex(key), kZeroIv, "text"));
        EXPECT_FALSE(DesCipher::DecryptCbc(FromHex(key), kZeroIv, someCipher));
    }
}

TEST(DesCipherTest, RefusesKeysAndVectorsThatAreNotEightBytes) {
    // Key and vector are each tried one byte short and one byte long, then both empty.
    const std::pair<std::string, std::string> setups[] = {{"1234567", "abcdefgh"},
                                                          {"123456789", "abcdefgh"},
                                                          {"12345678", "abcdefg"},
                                                          {"12345678", "abcdefghi"},
                                                          {"", ""}};
    // Made with a valid key and vector, so the input itself is well formed.
    const std::string cipher = *DesCipher::EncryptCbc("12345678", "abcdefgh", "text");
    for (const auto& [key, iv] : setups) {
        SCOPED_TRACE(key + "/" + iv);
        EXPECT_FALSE(DesCipher::EncryptCbc(key, iv, "text"));
        EXPECT_FALSE(DesCipher::DecryptCbc(key, iv, cipher));
    }
}

TEST(DesCipherTest, DecryptionRefusesBrokenInput) {
    // Encrypting a full block appends a padding block; cutting that off makes the chosen block the
    // last one, so decryption reads the end of the chosen text as padding.
    const auto firstBlockOf = [](const std::string& plainBlock) {
        return DesCipher::EncryptCbc("12345678", "abcdefgh", plainBlock)->substr(0, 8);
    };
    // The s suffix keeps the zero byte, which a plain literal would lose. A count of 9 exceeds the
    // block size, and a final 02 claims two padding bytes although the one before it is 'G'.
    const std::pair<const char*, std::string> broken[] = {
        {"empty", ""},
        {"not whole blocks", firstBlockOf("ABCDEFGH").substr(0, 7)},
        {"padding count 0", firstBlockOf("ABCDEFG\x00"s)},
        {"padding count 9", firstBlockOf("ABCDEFG\x09")},
        {"padding bytes differ", firstBlockOf("ABCDEFG\x02")},
    };
    for (const auto& [what, cipher] : broken) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(DesCipher::DecryptCbc("12345678", "abcdefgh", cipher));
    }
    // The same construction with correct padding is accepted: two bytes of 02 are removed, leaving
    // six characters.
    EXPECT_EQ(DesCipher::DecryptCbc("12345678", "abcdefgh", firstBlockOf("ABCDEF\x02\x02")),
              "ABCDEF");
}

}  // namespace
