#pragma once

#include <array>
#include <cstdint>

/// glibc's code page 950 (Big5 with Microsoft's additions) above ASCII, made by
/// scripts/make-cp950-table.py: the same conversion whatever the C library's iconv does.
namespace CodePage950 {

struct Pair {
    uint32_t from;
    uint32_t to;
};

/// Code (one byte below 0x100, else lead byte × 256 + trail byte) to code point, by code.
extern const std::array<Pair, 13912> kDecoded;
/// Code point to code, by code point (0: the character is dropped, as glibc drops the tag
/// characters); more than one code may decode to a code point.
extern const std::array<Pair, 14030> kEncoded;
/// The bytes that begin a two-byte code: one of them last is a character cut off.
extern const std::array<uint8_t, 89> kLeads;

}  // namespace CodePage950
