/*
 * Checks DataTransform's conversions between values and the bytes of a list, and its digests and
 * DES text encryption. Writes append to the end of the list and reads remove from its front, so a
 * test often adds several fields and reads them back in the same order. Most tests walk a table of
 * cases, with a trace naming the failing row. Extra bytes after a field show that a read removes
 * that field and nothing more. The digest and DES tests need no list and so use no fixture.
 */
#include "Assets/Plugins/DataTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/codec/DesCipher.h"
#include "support/LogCapture.h"

namespace {

using namespace std::string_literals;
using Bytes = std::vector<uint8_t>;

// Takes the bytes with their length, so a std::string with zero bytes inside arrives whole.
ByteList ListOf(std::string_view bytes) {
    return ByteList(bytes.begin(), bytes.end());
}

std::string UpperHex(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        // A plain char may be signed: without this step 0xE9 could be negative and index outside
        // the digits. As an unsigned byte it gives 'E' and then '9'.
        const auto b = static_cast<uint8_t>(c);
        hex += "0123456789ABCDEF"[b >> 4];
        hex += "0123456789ABCDEF"[b & 0xF];
    }
    return hex;
}

// Gives each test an empty list and a log capture that runs from its start, so a test of valid
// calls can end by checking that nothing was logged.
class DataTransformTest : public ::testing::Test {
protected:
    // A copy as plain bytes, to compare with the expected literals; the list itself stays as it
    // is.
    Bytes Contents() const { return Bytes(list.begin(), list.end()); }

    ByteList list;
    LogCapture log;
};

TEST_F(DataTransformTest, IntegersAreLittleEndianAndReadBackInOrder) {
    DataTransform::Add_Int(list, 1);
    DataTransform::Add_Long(list, -2);
    // The first four bytes are the int 1, lowest byte first; the other eight are the long -2,
    // whose two's complement is FE followed by seven FF.
    EXPECT_EQ(Contents(), (Bytes{0x01, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(DataTransform::Get_Int(list), 1);
    EXPECT_EQ(list.size(), 8u);
    EXPECT_EQ(DataTransform::Get_Long(list), -2);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataTransformTest, ExtremeIntegersRoundTripSignedAndUnsigned) {
    for (int32_t n :
         {std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max()}) {
        // Added twice because a read removes its bytes: one copy is for the signed read, the other
        // for the unsigned. For -1 the second read gives 4294967295.
        DataTransform::Add_Int(list, n);
        DataTransform::Add_Int(list, n);
        EXPECT_EQ(DataTransform::Get_Int(list), n);
        EXPECT_EQ(DataTransform::Get_uInt(list), static_cast<uint32_t>(n));
    }
    // The eight bytes of 0x0102030405060708 all differ, so a swapped or lost byte would change the
    // result.
    for (int64_t n : {std::numeric_limits<int64_t>::min(), int64_t{-1}, int64_t{0x0102030405060708},
                      std::numeric_limits<int64_t>::max()}) {
        DataTransform::Add_Long(list, n);
        DataTransform::Add_Long(list, n);
        EXPECT_EQ(DataTransform::Get_Long(list), n);
        EXPECT_EQ(DataTransform::Get_uLong(list), static_cast<uint64_t>(n));
    }
    EXPECT_TRUE(list.empty());
}

// One read that must be refused, with the state it starts from and the trace it must leave in the
// log.
struct RefusedRead {
    const char* what;
    // How many bytes the list holds before the read. In the rows with a size that is not negative,
    // this is fewer than the read needs.
    size_t listSize;
    /// Makes the read; true when it gave 0 or the empty text.
    std::function<bool(ByteList&)> readsNothing;
    // The whole text of the one log line expected, including the counts that the message fills in.
    const char* line;
};

// Every read that cannot be made as asked says so in the log and leaves the list as it was;
// this includes sizes that are negative, and the ASCII read and the skip, which would otherwise
// run past the end of the list.
TEST_F(DataTransformTest, RefusedReadsLogAndLeaveTheListUnchanged) {
    using DT = DataTransform;
    // The rows with too few bytes come first, then those with a negative size. "getBytesBitNumber
    // above 4" asks for 6 bytes of a list of 3 and gets the refusal, not the exception: the length
    // is checked before the limit of four bytes.
    const RefusedRead reads[] = {
        {"Get_Int", 3, [](ByteList& l) { return DT::Get_Int(l) == 0; }, "資料長皮不足4byte!"},
        {"Get_uInt", 0, [](ByteList& l) { return DT::Get_uInt(l) == 0; }, "資料長皮不足4byte!"},
        {"Get_Long", 7, [](ByteList& l) { return DT::Get_Long(l) == 0; }, "資料長皮不足8byte!"},
        {"Get_uLong", 4, [](ByteList& l) { return DT::Get_uLong(l) == 0; }, "資料長皮不足8byte!"},
        {"Get_String", 4, [](ByteList& l) { return DT::Get_String(l, 5).empty(); },
         "讀取之字串長度太長了!!"},
        {"Get_StringUTF8", 4, [](ByteList& l) { return DT::Get_StringUTF8(l, 5).empty(); },
         "讀取之字串長度太長了!!"},
        {"getBytesBitNumber", 2, [](ByteList& l) { return DT::getBytesBitNumber(l, 3) == 0; },
         "資料長皮不足!arrData.Count=2 numSize:3"},
        {"getBytesBitNumber above 4", 3,
         [](ByteList& l) { return DT::getBytesBitNumber(l, 6) == 0; },
         "資料長皮不足!arrData.Count=3 numSize:6"},
        {"getBytesAssciiNumber", 4, [](ByteList& l) { return DT::getBytesAssciiNumber(l, 5) == 0; },
         "資料長皮不足!arrData.Count=4 numSize:5"},
        {"Move_Position", 4,
         [](ByteList& l) {
             // There is no value to check for a skip, so this row rests on the unchanged list and
             // the log line.
             DT::Move_Position(l, 5);
             return true;
         },
         "資料長皮不足!arrData.Count=4 indexoff:5"},
        {"Get_String negative", 4, [](ByteList& l) { return DT::Get_String(l, -1).empty(); },
         "長度不可為負!strSize:-1"},
        {"Get_StringUTF8 negative", 4,
         [](ByteList& l) { return DT::Get_StringUTF8(l, -4).empty(); }, "長度不可為負!strSize:-4"},
        {"getBytesBitNumber negative", 4,
         [](ByteList& l) { return DT::getBytesBitNumber(l, -1) == 0; }, "長度不可為負!numSize:-1"},
        {"getBytesAssciiNumber negative", 4,
         [](ByteList& l) { return DT::getBytesAssciiNumber(l, -2) == 0; },
         "長度不可為負!numSize:-2"},
        {"Move_Position negative", 4,
         [](ByteList& l) {
             DT::Move_Position(l, -3);
             return true;
         },
         "長度不可為負!indexoff:-3"},
        {"Move_Position most negative", 4,
         [](ByteList& l) {
             // The lowest int32_t has no positive counterpart, so a check that negated the size
             // would overflow on this value.
             DT::Move_Position(l, std::numeric_limits<int32_t>::min());
             return true;
         },
         "長度不可為負!indexoff:-2147483648"},
    };
    for (const RefusedRead& r : reads) {
        SCOPED_TRACE(r.what);
        // None of these bytes is zero, so a 0 or an empty text cannot have come from the data of a
        // read that went ahead.
        list = ListOf(std::string("\x31\x32\x33\x34\x35\x36\x37\x38").substr(0, r.listSize));
        const Bytes before = Contents();
        // A new capture for each row, so that the count of one line below covers this read alone.
        LogCapture lines;
        EXPECT_TRUE(r.readsNothing(list));
        EXPECT_EQ(Contents(), before);
        ASSERT_EQ(lines.Lines().size(), 1u);
        EXPECT_EQ(lines.Lines()[0].level, Log::Level::Info);
        EXPECT_EQ(lines.Lines()[0].text, r.line);
    }
}

// A number written as decimal text, the bytes expected, and what the same bytes give when read.
struct AsciiCase {
    // The least width, not a limit: a longer number is written whole, and zero or a negative width
    // adds no padding.
    int32_t numSize;
    int32_t num;
    const char* bytes;
    int32_t readBack;  // reading the whole field
};

TEST_F(DataTransformTest, AsciiNumbersArePaddedWithZerosAndReadByPlace) {
    // The zeros go in front of the whole text, sign included, so -5 in width 4 becomes "00-5".
    // Reading takes '0' (48) from each byte without testing for a digit: '-' is 45, and 45 - 48 is
    // 253 as an unsigned byte. In the tens place that gives 253 * 10 + 5 = 2535.
    const AsciiCase cases[] = {
        {5, 42, "00042", 42},
        {3, 123456, "123456", 123456},  // too wide: written whole
        {4, -5, "00-5", 2535},          // the minus sign counts as 253 in its place
        {1, 0, "0", 0},
        {0, 7, "7", 7},
        {-3, 7, "7", 7},
        {10, std::numeric_limits<int32_t>::max(), "2147483647",
         std::numeric_limits<int32_t>::max()},
        // 253 * 10^10 + 2147483648, modulo 2^32, as a signed number
        {0, std::numeric_limits<int32_t>::min(), "-2147483648", -1883220992},
    };
    for (const AsciiCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        list.clear();
        DataTransform::Add_AssciiNumber(list, c.numSize, c.num);
        EXPECT_EQ(Contents(), Bytes(c.bytes, c.bytes + std::strlen(c.bytes)));
        // Reads as many bytes as were written rather than numSize, since 123456 in width 3 takes
        // six.
        EXPECT_EQ(DataTransform::getBytesAssciiNumber(list, static_cast<int32_t>(list.size())),
                  c.readBack);
        EXPECT_TRUE(list.empty());
    }
}

struct AsciiRead {
    const char* field;
    int32_t value;
};

TEST_F(DataTransformTest, AsciiReadsTestNoDigitAndWrapAt32Bits) {
    // A blank is 32, and 32 - 48 is 240 as an unsigned byte, so " 1" reads as 240 * 10 + 1 = 2401.
    // The value is kept modulo 2^32: 12345678901 less three times 2^32 is -539222987. Leading
    // zeros add nothing, however many there are.
    const AsciiRead reads[] = {
        {" 1", 2401},                 // a blank counts as 240
        {"4294967295", -1},           // 2^32 - 1 wraps to -1
        {"12345678901", -539222987},  // 12345678901 mod 2^32, as a signed number
        {"00000000000000000000000000000000000042", 42},
        {"", 0},
    };
    for (const AsciiRead& r : reads) {
        SCOPED_TRACE(r.field);
        // The two nines stand for the next field. They are digits too, so a read that went too far
        // would change the number.
        list = ListOf(std::string(r.field) + "99");
        EXPECT_EQ(
            DataTransform::getBytesAssciiNumber(list, static_cast<int32_t>(std::strlen(r.field))),
            r.value);
        EXPECT_EQ(Contents(), (Bytes{'9', '9'}));  // only the field is removed
    }
    EXPECT_TRUE(log.Lines().empty());
}

// A number, the count of bytes to write it in, and the bytes expected.
struct BitCase {
    int32_t numSize;
    int32_t num;
    Bytes bytes;
};

TEST_F(DataTransformTest, BitNumbersAreCutOrPaddedToTheirSize) {
    // Lowest byte first: a size of 1 keeps just 0x34 of 0x1234, and a size of 6 adds four zero
    // bytes after 34 12. Zero and negative sizes write nothing and do not throw.
    const BitCase cases[] = {
        {2, 0x1234, {0x34, 0x12}}, {6, 0x1234, {0x34, 0x12, 0, 0, 0, 0}},
        {1, 0x1234, {0x34}},       {4, -1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0, 0x1234, {}},           {-2, 0x1234, {}},
    };
    for (const BitCase& c : cases) {
        SCOPED_TRACE(c.numSize);
        list.clear();
        DataTransform::addBytesBitNumber(list, c.numSize, c.num);
        EXPECT_EQ(Contents(), c.bytes);
    }
}

struct BitRead {
    Bytes field;
    int32_t value;
};

TEST_F(DataTransformTest, BitNumbersBelowFourBytesAreNeverNegative) {
    // Missing high bytes count as zero and the sign is not extended, so FF FF is 65535. With four
    // bytes the top bit is the sign, and FF FF FF FF is -1. An empty field reads as 0.
    const BitRead reads[] = {
        {{0x34, 0x12}, 0x1234},         {{0xFF, 0xFF}, 0xFFFF}, {{0xFF, 0xFF, 0xFF}, 0xFFFFFF},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1}, {{0x80}, 0x80},         {{}, 0},
    };
    for (const BitRead& r : reads) {
        SCOPED_TRACE(r.value);
        list = ByteList(r.field.begin(), r.field.end());
        // Belongs to the next field and must be all that is left after the read.
        list.push_back(0xAA);
        EXPECT_EQ(DataTransform::getBytesBitNumber(list, static_cast<int32_t>(r.field.size())),
                  r.value);
        EXPECT_EQ(Contents(), Bytes{0xAA});
    }
}

TEST_F(DataTransformTest, BitNumberAboveFourBytesThrowsAndReadsNothing) {
    list = ListOf("12345");
    // All five bytes are there, so the length check passes and the size itself is refused. Unlike
    // a short list, this throws, and it does so before a byte is removed.
    EXPECT_THROW(DataTransform::getBytesBitNumber(list, 5), std::invalid_argument);
    EXPECT_EQ(list.size(), 5u);
}

TEST_F(DataTransformTest, MovePositionSkipsExactlyWhatItIsAsked) {
    list = ListOf("abcdef");
    DataTransform::Move_Position(list, 0);
    EXPECT_EQ(list.size(), 6u);
    DataTransform::Move_Position(list, 2);
    EXPECT_EQ(Contents(), (Bytes{'c', 'd', 'e', 'f'}));
    // Skipping exactly to the end is allowed; one byte more would be refused and logged.
    DataTransform::Move_Position(list, 4);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Lines().empty());
}

// A text written into a field of strSize bytes, the bytes expected there, and the text read back
// from them.
struct StringCase {
    const char* what;
    int32_t strSize;
    const char* text;
    // A std::string, because the padding holds zero bytes at which a C string would end.
    std::string field;
    const char* readBack;
};

TEST_F(DataTransformTest, Big5FieldsAreCutOrPaddedToTheirSize) {
    // Each of these Chinese characters takes two bytes in Big5. The cut is made by bytes: a size
    // of 3 keeps C0 59 and the first half of the next character, and reading drops that half. A
    // character that Big5 lacks becomes a single question mark.
    const StringCase cases[] = {
        {"padded", 10, "頭獎王", "\xC0\x59\xBC\xFA\xA4\xFD\0\0\0\0"s, "頭獎王"},
        {"exact", 6, "頭獎王", "\xC0\x59\xBC\xFA\xA4\xFD", "頭獎王"},
        {"cut between characters", 4, "頭獎王", "\xC0\x59\xBC\xFA", "頭獎"},
        {"cut inside a character", 3, "頭獎王", "\xC0\x59\xBC", "頭"},
        {"cut inside the first character", 1, "頭獎王", "\xC0", ""},
        {"mixed", 8, "Bet 押注", "Bet \xA9\xE3\xAA\x60", "Bet 押注"},
        {"not in Big5", 4, "A😀B", "A?B\0"s, "A?B"},
        {"empty text", 3, "", "\0\0\0"s, ""},
        {"zero size", 0, "頭獎", "", ""},
        {"negative size", -5, "頭獎", "", ""},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.what);
        list.clear();
        DataTransform::Add_String(list, c.strSize, c.text);
        EXPECT_EQ(Contents(), Bytes(c.field.begin(), c.field.end()));
        list.push_back('!');
        // The row with a negative size wrote nothing, so it is read as a field of 0 bytes; a
        // negative size would be a refused read.
        EXPECT_EQ(DataTransform::Get_String(list, std::max(c.strSize, 0)), c.readBack);
        EXPECT_EQ(Contents(), Bytes{'!'});
    }
}

TEST_F(DataTransformTest, StringFieldsEndAtTheirFirstZeroByteButAreRemovedWhole) {
    // Four fields of 7, 5, 6 and 4 bytes, then one byte that must remain. The first starts with a
    // zero byte and so reads as empty, although text follows it. In the third, the 0xFF after the
    // zero byte is not valid UTF-8 but is never part of the text.
    list = ListOf("\0\xC0\x59rest"s + "AB\0CD"s + "h\xC3\xA9!\0\xFF"s + "\xE9\xA0\xAD\xE7"s + "x");
    EXPECT_EQ(DataTransform::Get_String(list, 7), "");
    EXPECT_EQ(DataTransform::Get_String(list, 5), "AB");
    EXPECT_EQ(DataTransform::Get_StringUTF8(list, 6), "hé!");
    EXPECT_EQ(DataTransform::Get_StringUTF8(list, 4), "頭");  // the cut second character is dropped
    EXPECT_EQ(Contents(), Bytes{'x'});
    EXPECT_TRUE(log.Lines().empty());
}

// A text, the field size reported for it, and what a field of that size gives back.
struct LengthCase {
    const char* text;
    int32_t length;
    const char* readBack;
};

TEST_F(DataTransformTest, StringLengthIsWhatAFieldNeedsToHoldTheTextUncut) {
    // The length counts Big5 bytes, not characters or UTF-8 bytes: 頭獎王 is 3 characters and 9 bytes
    // of UTF-8 but needs 6. "Bet 押注" needs 4 + 2 * 2 = 8, and the emoji needs 1 for its question
    // mark.
    const LengthCase cases[] = {{"", 0, ""},
                                {"abc", 3, "abc"},
                                {"頭獎王", 6, "頭獎王"},
                                {"Bet 押注", 8, "Bet 押注"},
                                {"😀", 1, "?"}};
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DataTransform::Get_StringLength(c.text), c.length);
        list.clear();
        DataTransform::Add_String(list, c.length, c.text);
        EXPECT_EQ(DataTransform::Get_String(list, c.length), c.readBack);
    }
}

struct DigestCase {
    const char* text;
    const char* sha1;
    const char* md5;
};

TEST(DataTransformDigestTest, DigestsAreHexOfTheUtf8Bytes) {
    // The comparison is exact, and the two differ in case: SHA-1 comes as 40 lower-case digits,
    // MD5 as 32 upper-case ones. The Chinese row would fail if the text were hashed in another
    // encoding such as Big5.
    const DigestCase cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983CD24FB0D6963F7D28E17F72"},
        {"頭獎", "11a9d563127cb2824f8a3a5da140b1aa39287784", "6942FFFD7EF5B3E6E344C8657BBDCF7A"},
    };
    for (const DigestCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DataTransform::SHA1_Encrypt(c.text), c.sha1);
        EXPECT_EQ(DataTransform::EncryptMD5(c.text), c.md5);
    }
}

struct DesCase {
    const char* plain;
    const char* hex;
};

// Reference values from an independent DES-CBC implementation with PKCS #7 padding.
TEST(DataTransformDesTest, EncryptsToUpperCaseHexAndBack) {
    // The padding fills the last block of 8 bytes and is never empty. So 7 characters make one
    // block (16 hex digits), 8 make two (32), and 19 make three (48). The empty text still gives
    // one block, made of padding alone.
    const DesCase cases[] = {
        {"", "5829BC6376610989"},
        {"Glimmer", "07D2877737CF63A7"},
        {"Glimmer8", "E9068A6EF6C4F5E4CE7D260FF92B0FD4"},  // a whole padding block is added
        {"Glimmerdrop credits", "34F8CD4C6C32A2C9119A3B489DF615324A66D3FA830D310E"},
    };
    for (const DesCase& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(DataTransform::EncryptDES(c.plain, "12345678", "abcdefgh"), c.hex);
        EXPECT_EQ(DataTransform::DecryptDES(c.hex, "12345678", "abcdefgh"), c.plain);
    }
}

TEST(DataTransformDesTest, NonAsciiCharactersTravelAsQuestionMarks) {
    const std::string hex = DataTransform::EncryptDES("héllo 頭獎", "12345678", "abcdefgh");
    // One question mark stands for each character, not for each byte: é has two bytes in UTF-8,
    // and 頭 and 獎 have three each.
    EXPECT_EQ(hex, DataTransform::EncryptDES("h?llo ??", "12345678", "abcdefgh"));
    EXPECT_EQ(DataTransform::DecryptDES(hex, "12345678", "abcdefgh"), "h?llo ??");
    // The key and vector are ASCII-encoded too: eight characters make eight bytes.
    EXPECT_EQ(DataTransform::EncryptDES("x", "1234567é", "abcdefgh"),
              DataTransform::EncryptDES("x", "1234567?", "abcdefgh"));
    // Decrypted bytes above 0x7F read as question marks.
    const std::string high = *DesCipher::EncryptCbc("12345678", "abcdefgh", "A\xE9\xFF");
    // The cipher is used directly here because EncryptDES would turn these characters into
    // question marks before encrypting. Its raw bytes have to be put into hex for DecryptDES.
    EXPECT_EQ(DataTransform::DecryptDES(UpperHex(high), "12345678", "abcdefgh"), "A??");
}

TEST(DataTransformDesTest, HexPairsMayBeLowerCaseOrBlankPaddedAndAnOddLastCharacterIsIgnored) {
    // Each row is a form of the ciphertext of "Glimmer8". The blank takes the place of the 0 in
    // 0F, and " F" reads as 0x0F. A last character without a partner is left out; 頭 counts as one
    // character there, although it has three bytes in UTF-8.
    const std::pair<const char*, const char*> hexForms[] = {
        {"lower case", "e9068a6ef6c4f5e4ce7d260ff92b0fd4"},
        {"blank before a digit", "E9068A6EF6C4F5E4CE7D26 FF92B0FD4"},
        {"odd last character", "E9068A6EF6C4F5E4CE7D260FF92B0FD4Z"},
        {"odd last character not ASCII", "E9068A6EF6C4F5E4CE7D260FF92B0FD4頭"},
    };
    for (const auto& [what, hex] : hexForms) {
        SCOPED_TRACE(what);
        EXPECT_EQ(DataTransform::DecryptDES(hex, "12345678", "abcdefgh"), "Glimmer8");
    }
}

// A call that must fail, with its three arguments in the order in which transform takes them.
struct DesFailure {
    const char* what;
    // EncryptDES and DecryptDES have the same signature, so one table can hold both.
    std::string (*transform)(std::string_view, std::string_view, std::string_view);
    const char* text;
    const char* key;
    const char* iv;
};

TEST(DataTransformDesTest, FailuresGiveTheInputBackUnchanged) {
    const auto encrypt = DataTransform::EncryptDES;
    const auto decrypt = DataTransform::DecryptDES;
    const char* cipher = "E9068A6EF6C4F5E4CE7D260FF92B0FD4";
    // In the row with the shifting blank, " D" reads as 0x0D and the lone 4 is left out. That
    // makes 16 whole bytes with a wrong last one, which shows only once the padding is checked.
    // The row "wrong padding" is the first block alone: it decrypts to "Glimmer8", whose last
    // byte, '8' (56), is no padding length from 1 to 8.
    const DesFailure failures[] = {
        {"encrypt, key of 7", encrypt, "Glimmer8", "1234567", "abcdefgh"},
        {"encrypt, key of 9", encrypt, "Glimmer8", "123456789", "abcdefgh"},
        {"encrypt, vector of 7", encrypt, "Glimmer8", "12345678", "abcdefg"},
        {"encrypt, weak key", encrypt, "Glimmer8", "\x1F\x1F\x1F\x1F\x0E\x0E\x0E\x0E", "abcdefgh"},
        {"encrypt, semi-weak key", encrypt, "Glimmer8", "\x01\x1F\x01\x1F\x01\x0E\x01\x0E",
         "abcdefgh"},
        {"encrypt, non-ASCII text kept as given", encrypt, "頭獎", "1234567", "abcdefgh"},
        {"decrypt, key of 7", decrypt, cipher, "1234567", "abcdefgh"},
        {"decrypt, vector of 9", decrypt, cipher, "12345678", "abcdefghi"},
        {"decrypt, weak key", decrypt, cipher, "\x1F\x1F\x1F\x1F\x0E\x0E\x0E\x0E", "abcdefgh"},
        {"not hexadecimal", decrypt, "E9068A6EF6C4F5E4CE7D260FF92B0FZ4", "12345678", "abcdefgh"},
        {"a pair of blanks", decrypt, "E9068A6EF6C4F5E4CE7D26  F92B0FD4", "12345678", "abcdefgh"},
        {"a blank that shifts the pairs", decrypt, "E9068A6EF6C4F5E4CE7D260FF92B0F D4", "12345678",
         "abcdefgh"},
        {"not whole blocks", decrypt, "E9068A6EF6C4F5E4CE7D260FF92B0F", "12345678", "abcdefgh"},
        {"wrong padding", decrypt, "E9068A6EF6C4F5E4", "12345678", "abcdefgh"},
        {"empty", decrypt, "", "12345678", "abcdefgh"},
        {"one character", decrypt, "E", "12345678", "abcdefgh"},
    };
    for (const DesFailure& f : failures) {
        SCOPED_TRACE(f.what);
        // The comparison is with the text as given, so 頭獎 must come back as itself and not as the
        // question marks it would be encrypted as.
        EXPECT_EQ(f.transform(f.text, f.key, f.iv), f.text);
    }
}

}  // namespace
