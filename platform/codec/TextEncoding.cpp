/*
 * Converts between UTF-8 and the Big5 and ASCII bytes of messages, and cleans up incoming UTF-8.
 * Everything that reads UTF-8 steps by the length ScanUtf8 returns, which is at least 1, so those
 * loops always move on. The Big5 pair goes by way of code points, looked up by binary search in
 * the code page tables, which therefore have to stay sorted by `from`.
 */
#include "platform/codec/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/codec/CodePage950Table.h"

namespace TextEncoding {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// CutOff means the string ended while every byte so far still fitted; Invalid means a byte was
// wrong. Only Utf8FromUtf8 treats the two differently.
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
    // Only the second byte's range depends on the lead; later bytes are always 0x80 to 0xBF.
    uint8_t secondLow = 0x80, secondHigh = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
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
        // The `i` bytes before the end are the whole piece: E4 B8 at the end of the string gives
        // CutOff with length 2.
        if (pos + i >= s.size()) return {Scan::CutOff, i};
        const uint8_t low = i == 1 ? secondLow : 0x80;
        const uint8_t high = i == 1 ? secondHigh : 0xBF;
        // The offending byte is not counted, so the caller scans it again as a possible lead: E4
        // 41 gives Invalid with length 1, and the "A" after it survives.
        if (byte(i) < low || byte(i) > high) return {Scan::Invalid, i};
    }
    return {Scan::Valid, length};
}

/// The code point of a valid UTF-8 sequence of `length` bytes at `pos`.
char32_t CodePoint(std::string_view s, size_t pos, size_t length) {
    // Indexed by sequence length, to strip the length marker from the lead byte. E4 B8 AD has
    // length 3: E4 & 0x0F is 4, adding B8's six bits gives 0x138, and adding AD's gives 0x4E2D.
    static constexpr uint8_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = static_cast<uint8_t>(s[pos]) & kLeadBits[length];
    for (size_t i = 1; i < length; ++i) point = point << 6 | (static_cast<uint8_t>(s[pos + i]) & 0x3F);
    return point;
}

// The reverse of CodePoint. The point is taken as given, so it must already be a valid one.
void AppendUtf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | point >> 6);
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | point >> 12);
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | point >> 18);
        out += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

/// What `from` maps to in a table sorted by `from`.
template <size_t N>
std::optional<uint32_t> Lookup(const std::array<CodePage950::Pair, N>& table, uint32_t from) {
    const auto it = std::lower_bound(table.begin(), table.end(), from,
                                     [](const CodePage950::Pair& p, uint32_t v) { return p.from < v; });
    // lower_bound stops at the first entry not below `from`, which may be a larger one, so
    // equality still has to be checked.
    if (it == table.end() || it->from != from) return std::nullopt;
    return it->to;
}

bool IsLead(uint8_t byte) {
    return std::binary_search(CodePage950::kLeads.begin(), CodePage950::kLeads.end(), byte);
}

}  // namespace

std::string Big5FromUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const Sequence seq = ScanUtf8(text, pos);
        // The 0 is a filler that is never looked up: the scan result is tested before `point` is
        // used.
        const char32_t point = seq.scan == Scan::Valid ? CodePoint(text, pos, seq.length) : 0;
        pos += seq.length;
        if (seq.scan != Scan::Valid) {
            out += '?';
        } else if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (const auto code = Lookup(CodePage950::kEncoded, point)) {
            // A code above 0xFF is written lead byte first. Code 0 writes nothing, which keeps a
            // dropped character apart from one missing in the table, which becomes "?". A real
            // U+0000 has already been copied by the ASCII branch.
            if (*code > 0xFF) out += static_cast<char>(*code >> 8);
            if (*code != 0) out += static_cast<char>(*code & 0xFF);
        } else {
            out += '?';
        }
    }
    return out;
}

std::string Utf8FromBig5(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (size_t pos = 0; pos < bytes.size();) {
        const uint8_t byte = static_cast<uint8_t>(bytes[pos]);
        // A byte is first tried as a code of its own; only when that fails can it be the lead of a
        // pair.
        std::optional<uint32_t> point = byte < 0x80 ? byte : Lookup(CodePage950::kDecoded, byte);
        size_t length = 1;
        if (!point && IsLead(byte)) {
            if (pos + 1 == bytes.size()) break;  // cut off by the field's end
            point = Lookup(CodePage950::kDecoded,
                           byte << 8 | static_cast<uint8_t>(bytes[pos + 1]));
            // When the pair has no entry the length stays 1, so the second byte is decoded by
            // itself: a lead byte followed by a newline gives U+FFFD and keeps the newline.
            if (point) length = 2;
        }
        if (point)
            AppendUtf8(*point, out);
        else
            out += kReplacement;
        pos += length;
    }
    return out;
}

std::string Utf8FromUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        const Sequence seq = ScanUtf8(bytes, pos);
        // CutOff can only occur at the end of the input, so stopping here loses nothing but the
        // unfinished character.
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
        // A first byte below 0x80 is a whole character; a longer sequence adds one "?" and is
        // stepped over in full.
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
