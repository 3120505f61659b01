#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

/// A message being built or read: bytes are appended at the back and read from the front.
/// A deque, because every read removes what it read from the front: reading a long message
/// field by field stays linear in its length, where a vector would move the rest on each read.
using ByteList = std::deque<uint8_t>;

/// Packs numbers and strings into byte messages and reads them back, and turns texts into
/// SHA-1, MD5 and DES hexadecimal texts. Texts are UTF-8. Reads that cannot be made as asked
/// write a line to the log and return 0 or the empty text, leaving the list as it was.
struct DataTransform {
    /// Not read by any operation; kept for the message layouts that carry a rate.
    static inline int32_t adRate = 30;

    /// Appends the Big5 bytes of `strData`, cut or padded with 0x00 to exactly `strSize` bytes
    /// (nothing when `strSize` is 0 or less). A cut may fall between the two bytes of a
    /// character; a character Big5 lacks is written as '?'.
    static void Add_String(ByteList& arrData, int32_t strSize, std::string_view strData);
    /// Reads a Big5 field of `strSize` bytes; the text ends at its first 0x00 byte. A lead
    /// byte cut off at the end of the text is dropped, and a byte that is not Big5 reads as
    /// U+FFFD.
    static std::string Get_String(ByteList& arrData, int32_t strSize);
    /// Reads a UTF-8 field of `strSize` bytes, as Get_String does; a character cut off at the
    /// end is dropped, and invalid bytes read as U+FFFD.
    static std::string Get_StringUTF8(ByteList& arrData, int32_t strSize);

    /// Appends the decimal digits of `num` (with its minus sign), padded on the left with '0' to
    /// `numSize` characters; a longer number is written whole.
    static void Add_AssciiNumber(ByteList& arrData, int32_t numSize, int32_t num);
    /// Reads `numSize` bytes as decimal digits, most significant first. Bytes are not checked:
    /// each counts as (byte - '0') mod 256 in its place, in 32-bit arithmetic that wraps.
    static int32_t getBytesAssciiNumber(ByteList& arrData, int32_t numSize);

    /// Appends the 4 bytes of `num`, least significant first.
    static void Add_Int(ByteList& arrData, int32_t num);
    static int32_t Get_Int(ByteList& arrData);
    static uint32_t Get_uInt(ByteList& arrData);
    /// Appends the 8 bytes of `num`, least significant first.
    static void Add_Long(ByteList& arrData, int64_t num);
    static int64_t Get_Long(ByteList& arrData);
    static uint64_t Get_uLong(ByteList& arrData);

    /// Appends the low `numSize` bytes of `num`, least significant first, padded with 0x00
    /// past the fourth.
    static void addBytesBitNumber(ByteList& arrData, int32_t numSize, int32_t num);
    /// Reads `numSize` bytes as the low bytes of a 32-bit number, least significant first.
    /// Throws std::invalid_argument when `numSize` is above 4 and the list holds that many.
    static int32_t getBytesBitNumber(ByteList& arrData, int32_t numSize);

    /// Skips `indexoff` bytes unread.
    static void Move_Position(ByteList& arrData, int32_t indexoff);

    /// The byte count of `str` in Big5: what Add_String needs to hold it uncut.
    static int32_t Get_StringLength(std::string_view str);

    /// SHA-1 of the UTF-8 bytes, in 40 lower-case hexadecimal digits.
    static std::string SHA1_Encrypt(std::string_view Source_String);
    /// MD5 of the UTF-8 bytes, in 32 upper-case hexadecimal digits.
    static std::string EncryptMD5(std::string_view original);
    /// DES-CBC with PKCS #7 padding of the ASCII bytes of `original` (other characters become
    /// '?'), in upper-case hexadecimal. `key` and `iv` must be 8 ASCII characters and the key
    /// neither weak nor semi-weak; on any failure `original` comes back unchanged.
    static std::string EncryptDES(std::string_view original, std::string_view key,
                                  std::string_view iv);
    /// The reverse of EncryptDES: hexadecimal pairs (either case, blanks around a pair's digits
    /// allowed, an odd last character ignored) to ASCII text, bytes above 0x7F read as '?'. On
    /// any failure `hexString` comes back unchanged.
    static std::string DecryptDES(std::string_view hexString, std::string_view key,
                                  std::string_view iv);
};
