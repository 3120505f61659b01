/*
 * Packs and unpacks message fields in a byte list used as a queue: the Add methods append at the
 * end, the Get methods read from the front and remove what they read. Fields therefore have to be
 * read in the order and with the sizes they were written. A read that the list cannot satisfy is
 * logged, removes nothing and returns 0 or an empty string. The rest turns text into digests, and
 * into DES cipher text in hexadecimal and back.
 */
#include "Assets/Plugins/DataTransform.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/codec/DesCipher.h"
#include "platform/codec/Digest.h"
#include "platform/codec/TextEncoding.h"
#include "platform/core/Log.h"

namespace {

/// A negative size from the caller would reach before the list's front; such a read is refused
/// like a short one.
bool RefuseNegative(std::string_view name, int32_t size) {
    if (size >= 0) return false;
    Log::Info("長度不可為負!" + std::string(name) + ":" + std::to_string(size));
    return true;
}

/// For sizes already known not to be negative.
bool RefuseShort(const ByteList& arrData, std::string_view name, int32_t size) {
    if (arrData.size() >= static_cast<size_t>(size)) return false;
    Log::Info("資料長皮不足!arrData.Count=" + std::to_string(arrData.size()) + " " +
              std::string(name) + ":" + std::to_string(size));
    return true;
}

// The count must not exceed the list's size; callers check that first. The remaining bytes move
// down, so index 0 is always the next unread byte.
void DropFront(ByteList& arrData, size_t count) {
    arrData.erase(arrData.begin(), arrData.begin() + static_cast<std::ptrdiff_t>(count));
}

/// The little-endian unsigned value of the first `width` bytes, which the list must hold.
uint64_t PeekLittleEndian(const ByteList& arrData, size_t width) {
    uint64_t value = 0;
    // The byte 34 followed by 12 (hexadecimal) gives 0x1234. Each byte is widened to 64 bits
    // before the shift, because a shift of up to 56 would not fit an int.
    for (size_t i = 0; i < width; ++i) value |= uint64_t{arrData[i]} << (8 * i);
    return value;
}

/// A 4- or 8-byte word removed from the front; nothing when the list is shorter.
std::optional<uint64_t> TakeWord(ByteList& arrData, size_t width, std::string_view shortLine) {
    // A list that is too short is left as it was, so the bytes that are there can still be read as
    // something smaller.
    if (arrData.size() < width) {
        Log::Info(shortLine);
        return std::nullopt;
    }
    const uint64_t value = PeekLittleEndian(arrData, width);
    DropFront(arrData, width);
    return value;
}

void AppendLittleEndian(ByteList& arrData, uint64_t value, size_t width) {
    // The cast keeps the lowest byte of the shifted value. Width must not be above 8, as a shift
    // by 64 or more is undefined.
    for (size_t i = 0; i < width; ++i) arrData.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

/// The bytes of a field before its first 0x00, with the whole field removed from the list;
/// nothing (and a log line) when the list is too short or the size negative.
std::optional<std::string> TakeField(ByteList& arrData, int32_t strSize) {
    if (RefuseNegative("strSize", strSize)) return std::nullopt;
    if (arrData.size() < static_cast<size_t>(strSize)) {
        Log::Info("讀取之字串長度太長了!!");
        return std::nullopt;
    }
    const auto end = arrData.begin() + strSize;
    // Without a zero byte the search ends at the field's end, so a completely filled field needs
    // no terminator. For a field of 5 holding 41 42 00 43 44, the text is "AB" and all five bytes
    // are removed.
    std::string bytes(arrData.begin(), std::find(arrData.begin(), end, uint8_t{0}));
    DropFront(arrData, static_cast<size_t>(strSize));
    return bytes;
}

template <typename Bytes>
std::string Hex(const Bytes& bytes, const char* digits) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const auto b : bytes) {
        // A plain char may be signed; without the cast, a byte from 0x80 up could give a negative
        // index into the digits. 0xAF picks digits 10 and 15.
        const auto byte = static_cast<uint8_t>(b);
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}
constexpr const char* kLowerHex = "0123456789abcdef";
constexpr const char* kUpperHex = "0123456789ABCDEF";

std::optional<uint8_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

/// One byte from a pair of characters: one or two hexadecimal digits, blanks around them.
std::optional<uint8_t> ParsePair(std::string_view pair) {
    const size_t first = pair.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    // With the blanks gone, at most two digits remain, so the value fits a byte: "1F" gives 1 * 16
    // + 15 = 31, and "7 " gives 7.
    pair = pair.substr(first, pair.find_last_not_of(" \t") + 1 - first);
    uint8_t value = 0;
    for (const char c : pair) {
        const std::optional<uint8_t> digit = HexDigit(c);
        if (!digit) return std::nullopt;
        value = static_cast<uint8_t>(value * 16 + *digit);
    }
    return value;
}

}  // namespace

// The size counts Big5 bytes, not characters. Shorter text is filled up with zeros, which
// Get_String takes as its end, and longer text is cut: "AB" in a field of 4 becomes 41 42 00 00.
void DataTransform::Add_String(ByteList& arrData, int32_t strSize, std::string_view strData) {
    const std::string big5 = TextEncoding::Big5FromUtf8(strData);
    for (int32_t i = 0; i < strSize; ++i)
        arrData.push_back(static_cast<size_t>(i) < big5.size() ? static_cast<uint8_t>(big5[i]) : 0);
}

std::string DataTransform::Get_String(ByteList& arrData, int32_t strSize) {
    const std::optional<std::string> bytes = TakeField(arrData, strSize);
    return bytes ? TextEncoding::Utf8FromBig5(*bytes) : std::string();
}

std::string DataTransform::Get_StringUTF8(ByteList& arrData, int32_t strSize) {
    const std::optional<std::string> bytes = TakeField(arrData, strSize);
    return bytes ? TextEncoding::Utf8FromUtf8(*bytes) : std::string();
}

void DataTransform::Add_AssciiNumber(ByteList& arrData, int32_t numSize, int32_t num) {
    const std::string digits = std::to_string(num);
    // 42 with a size of 5 is written as "00042". A number with more digits than the size gets no
    // padding and is written in full. The count is 64-bit so that the subtraction cannot overflow.
    for (int64_t pad = int64_t{numSize} - static_cast<int64_t>(digits.size()); pad > 0; --pad)
        arrData.push_back('0');
    arrData.insert(arrData.end(), digits.begin(), digits.end());
}

int32_t DataTransform::getBytesAssciiNumber(ByteList& arrData, int32_t numSize) {
    if (RefuseNegative("numSize", numSize) || RefuseShort(arrData, "numSize", numSize)) return 0;
    // From the last digit up, so that each place value is one multiplication away; unsigned so
    // that the wrap-around of wide fields is defined.
    uint32_t result = 0;
    uint32_t place = 1;
    for (int32_t i = numSize - 1; i >= 0; --i) {
        // For "042" this adds 2 * 1, 4 * 10 and 0 * 100, giving 42.
        result += static_cast<uint8_t>(arrData[i] - '0') * place;
        place *= 10;
    }
    DropFront(arrData, static_cast<size_t>(numSize));
    return static_cast<int32_t>(result);
}

void DataTransform::Add_Int(ByteList& arrData, int32_t num) {
    // Negative numbers travel as their two's complement bytes, so -2 is written as FE FF FF FF and
    // Get_Int turns it back into -2.
    AppendLittleEndian(arrData, static_cast<uint32_t>(num), 4);
}

int32_t DataTransform::Get_Int(ByteList& arrData) {
    return static_cast<int32_t>(Get_uInt(arrData));
}

uint32_t DataTransform::Get_uInt(ByteList& arrData) {
    // A short list gives 0, the same as a stored 0; a caller that must tell them apart has to
    // check the list's size beforehand.
    return static_cast<uint32_t>(TakeWord(arrData, 4, "資料長皮不足4byte!").value_or(0));
}

void DataTransform::Add_Long(ByteList& arrData, int64_t num) {
    AppendLittleEndian(arrData, static_cast<uint64_t>(num), 8);
}

int64_t DataTransform::Get_Long(ByteList& arrData) {
    return static_cast<int64_t>(Get_uLong(arrData));
}

uint64_t DataTransform::Get_uLong(ByteList& arrData) {
    return TakeWord(arrData, 8, "資料長皮不足8byte!").value_or(0);
}

void DataTransform::addBytesBitNumber(ByteList& arrData, int32_t numSize, int32_t num) {
    // Writes the low bytes of the number: 300 in two bytes is 2C 01. The clamp makes a negative
    // size write nothing, and bytes beyond the fourth are zeros, for negative numbers too.
    AppendLittleEndian(arrData, static_cast<uint32_t>(num), std::clamp(numSize, 0, 4));
    for (int32_t i = 4; i < numSize; ++i) arrData.push_back(0);
}

int32_t DataTransform::getBytesBitNumber(ByteList& arrData, int32_t numSize) {
    if (RefuseNegative("numSize", numSize) || RefuseShort(arrData, "numSize", numSize)) return 0;
    // Reached only when the list is long enough; a shorter one has already returned 0. The
    // exception comes before any byte is removed.
    if (numSize > 4)
        throw std::invalid_argument("getBytesBitNumber: numSize " + std::to_string(numSize) +
                                    " is above 4");
    const auto width = static_cast<size_t>(numSize);
    const auto value = static_cast<uint32_t>(PeekLittleEndian(arrData, width));
    DropFront(arrData, width);
    // The sign is not extended for sizes below 4: -1 written in two bytes reads back as 65535,
    // while in four bytes it reads back as -1.
    return static_cast<int32_t>(value);
}

void DataTransform::Move_Position(ByteList& arrData, int32_t indexoff) {
    if (RefuseNegative("indexoff", indexoff) || RefuseShort(arrData, "indexoff", indexoff)) return;
    DropFront(arrData, static_cast<size_t>(indexoff));
}

// Counts the bytes of the Big5 form, which is the size Add_String needs to hold the text uncut.
int32_t DataTransform::Get_StringLength(std::string_view str) {
    return static_cast<int32_t>(TextEncoding::Big5FromUtf8(str).size());
}

std::string DataTransform::SHA1_Encrypt(std::string_view Source_String) {
    // Lower-case digits here, upper-case ones in EncryptMD5; comparing a digest as text depends on
    // the case.
    return Hex(Digest::Sha1(Source_String), kLowerHex);
}

std::string DataTransform::EncryptMD5(std::string_view original) {
    return Hex(Digest::Md5(original), kUpperHex);
}

std::string DataTransform::EncryptDES(std::string_view original, std::string_view key,
                                      std::string_view iv) {
    const std::optional<std::string> cipher =
        DesCipher::EncryptCbc(TextEncoding::AsciiFromUtf8(key), TextEncoding::AsciiFromUtf8(iv),
                              TextEncoding::AsciiFromUtf8(original));
    // The cipher is raw bytes, so it is written as two hexadecimal digits a byte, the form
    // DecryptDES reads.
    return cipher ? Hex(*cipher, kUpperHex) : std::string(original);
}

std::string DataTransform::DecryptDES(std::string_view hexString, std::string_view key,
                                      std::string_view iv) {
    // One byte per character, so that a pair never splits a character.
    const std::string chars = TextEncoding::AsciiFromUtf8(hexString);
    std::string cipher;
    cipher.reserve(chars.size() / 2);
    // Takes two characters at a time; a single one left at the end has no partner and is not read.
    for (size_t i = 0; i + 1 < chars.size(); i += 2) {
        const std::optional<uint8_t> byte = ParsePair(std::string_view(chars).substr(i, 2));
        // One bad pair ends the attempt and hands back the whole input unchanged, as a failed
        // decryption does below; no partly decoded text is returned.
        if (!byte) return std::string(hexString);
        cipher += static_cast<char>(*byte);
    }
    const std::optional<std::string> plain = DesCipher::DecryptCbc(
        TextEncoding::AsciiFromUtf8(key), TextEncoding::AsciiFromUtf8(iv), cipher);
    return plain ? TextEncoding::Utf8FromAscii(*plain) : std::string(hexString);
}
