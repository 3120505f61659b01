#pragma once

#include <string>
#include <string_view>

/// Conversions between the game's texts (UTF-8 in std::string) and the byte encodings of
/// messages. Byte strings are held in std::string too. Every text returned is valid UTF-8,
/// whatever bytes came in.
namespace TextEncoding {

/// Big5 (Windows code page 950) bytes of a text. A character code page 950 cannot hold, and each
/// byte of the input that is not part of valid UTF-8, becomes one question mark (0x3F), so the
/// byte count stays predictable for fixed-width fields.
std::string Big5FromUtf8(std::string_view text);

/// The text of Big5 (code page 950) bytes. A lead byte left alone at the very end is dropped:
/// it is what remains of a character cut off by a fixed-width field. Any other byte that does
/// not start a valid character becomes U+FFFD, and decoding goes on with the next byte.
std::string Utf8FromBig5(std::string_view bytes);

/// The text of bytes that should be UTF-8. A sequence cut off at the very end is dropped, for
/// the same reason as in Utf8FromBig5; any other invalid byte becomes U+FFFD.
std::string Utf8FromUtf8(std::string_view bytes);

/// ASCII bytes of a text: one byte per character, a question mark for every character above
/// U+007F and for every byte that is not part of valid UTF-8.
std::string AsciiFromUtf8(std::string_view text);

/// The text of ASCII bytes; a byte above 0x7F becomes a question mark.
std::string Utf8FromAscii(std::string_view bytes);

}  // namespace TextEncoding
