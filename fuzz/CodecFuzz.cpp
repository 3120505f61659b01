// libFuzzer target for DataTransform: random sequences of writes and reads on a random byte
// list, and random texts, keys and vectors for the digests and DES. Besides the sanitizers it
// checks what every operation promises: how many bytes it adds or removes, that refused reads
// leave the list alone, that numbers come back as written, and that every text is valid UTF-8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Assets/Plugins/DataTransform.h"
#include "platform/codec/TextEncoding.h"
#include "platform/core/Log.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

bool IsUtf8(const std::string& text) {
    return TextEncoding::Utf8FromUtf8(text) == text;
}

/// Reads the fuzzer's bytes as the operands of the program; zeros once they run out.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_pos >= m_size; }
    uint8_t Byte() { return Empty() ? 0 : m_data[m_pos++]; }
    int32_t Int32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value |= uint32_t{Byte()} << (8 * i);
        return static_cast<int32_t>(value);
    }
    int64_t Int64() {
        const auto low = static_cast<uint32_t>(Int32());
        return static_cast<int64_t>((uint64_t{static_cast<uint32_t>(Int32())} << 32) | low);
    }
    /// A size for a write: small, of either sign.
    int32_t WriteSize() { return static_cast<int8_t>(Byte()); }
    /// A size for a read: mostly small, of either sign; 0x7F brings in any 32-bit value.
    int32_t ReadSize() {
        const int32_t small = WriteSize();
        return small == 0x7F ? Int32() : small;
    }
    /// Up to 255 raw bytes: usually UTF-8, but anything goes.
    std::string Text() {
        const size_t length = Byte();
        std::string text;
        for (size_t i = 0; i < length && !Empty(); ++i) text += static_cast<char>(Byte());
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

/// The list grew by exactly `added` bytes, with what it held before still in front.
void RequireAppended(const ByteList& before, const ByteList& after, size_t added) {
    Require(after.size() == before.size() + added);
    Require(std::equal(before.begin(), before.end(), after.begin()));
}

/// A read of `width` bytes removed exactly those from the front when the list held them, and
/// changed nothing when it did not or the width was negative. True when it read.
bool RequireRead(const ByteList& before, const ByteList& after, int32_t width) {
    if (width < 0 || static_cast<size_t>(width) > before.size()) {
        Require(after == before);
        return false;
    }
    Require(after.size() == before.size() - static_cast<size_t>(width));
    Require(std::equal(after.begin(), after.end(), before.begin() + width));
    return true;
}

size_t NonNegative(int32_t size) {
    return size > 0 ? static_cast<size_t>(size) : 0;
}

/// Appends a number and reads its bytes back on their own.
template <typename T>
void RequireRoundTrip(ByteList& list, const ByteList& before, T num, void (*write)(ByteList&, T),
                      T (*read)(ByteList&)) {
    write(list, num);
    RequireAppended(before, list, sizeof(T));
    ByteList field(list.end() - sizeof(T), list.end());
    Require(read(field) == num);
}

template <typename T>
void RequireWordRead(ByteList& list, const ByteList& before, int32_t width, T (*read)(ByteList&)) {
    const T value = read(list);
    if (!RequireRead(before, list, width)) Require(value == 0);
}

void StepDes(Input& in) {
    const std::string text = in.Text();
    const std::string key = in.Text();
    const std::string iv = in.Text();
    const std::string cipher = DataTransform::EncryptDES(text, key, iv);
    const std::string ascii = TextEncoding::AsciiFromUtf8(text);
    if (cipher != text) {
        Require(cipher.size() == 16 * (ascii.size() / 8 + 1));
        Require(DataTransform::DecryptDES(cipher, key, iv) == ascii);
    }
    const std::string plain = DataTransform::DecryptDES(text, key, iv);
    Require(plain == text || IsUtf8(plain));
}

void Step(Input& in, ByteList& list) {
    const ByteList before = list;
    switch (in.Byte() % 16) {
        case 0: {
            const int32_t size = in.WriteSize();
            DataTransform::Add_String(list, size, in.Text());
            RequireAppended(before, list, NonNegative(size));
            break;
        }
        case 1: {
            const int32_t size = in.ReadSize();
            const std::string text = DataTransform::Get_String(list, size);
            Require(IsUtf8(text));
            if (!RequireRead(before, list, size)) Require(text.empty());
            break;
        }
        case 2: {
            const int32_t size = in.ReadSize();
            const std::string text = DataTransform::Get_StringUTF8(list, size);
            Require(IsUtf8(text));
            if (!RequireRead(before, list, size)) Require(text.empty());
            break;
        }
        case 3: {
            const int32_t size = in.WriteSize();
            const int32_t num = in.Int32();
            DataTransform::Add_AssciiNumber(list, size, num);
            RequireAppended(before, list, std::max(NonNegative(size), std::to_string(num).size()));
            // Up to ten digits read back exactly.
            if (num >= 0 && size <= 10) {
                const auto width = static_cast<int32_t>(list.size() - before.size());
                ByteList field(list.begin() + static_cast<std::ptrdiff_t>(before.size()),
                               list.end());
                Require(DataTransform::getBytesAssciiNumber(field, width) == num && field.empty());
            }
            break;
        }
        case 4: {
            const int32_t size = in.ReadSize();
            const int32_t value = DataTransform::getBytesAssciiNumber(list, size);
            if (!RequireRead(before, list, size)) Require(value == 0);
            break;
        }
        case 5:
            RequireRoundTrip(list, before, in.Int32(), DataTransform::Add_Int,
                             DataTransform::Get_Int);
            break;
        case 6:
            RequireWordRead(list, before, 4, DataTransform::Get_Int);
            break;
        case 7:
            RequireWordRead(list, before, 4, DataTransform::Get_uInt);
            break;
        case 8:
            RequireRoundTrip(list, before, in.Int64(), DataTransform::Add_Long,
                             DataTransform::Get_Long);
            break;
        case 9:
            RequireWordRead(list, before, 8, DataTransform::Get_Long);
            break;
        case 10:
            RequireWordRead(list, before, 8, DataTransform::Get_uLong);
            break;
        case 11: {
            const int32_t size = in.WriteSize();
            const int32_t num = in.Int32();
            DataTransform::addBytesBitNumber(list, size, num);
            RequireAppended(before, list, NonNegative(size));
            if (size >= 4) {
                ByteList field(list.begin() + static_cast<std::ptrdiff_t>(before.size()),
                               list.end());
                Require(DataTransform::getBytesBitNumber(field, 4) == num);
            }
            break;
        }
        case 12: {
            const int32_t size = in.ReadSize();
            const bool fits = size >= 0 && static_cast<size_t>(size) <= before.size();
            try {
                const int32_t value = DataTransform::getBytesBitNumber(list, size);
                Require(!fits || size <= 4);
                if (RequireRead(before, list, size))
                    Require(size == 4 || value >= 0);
                else
                    Require(value == 0);
            } catch (const std::invalid_argument&) {
                Require(fits && size > 4 && list == before);
            }
            break;
        }
        case 13: {
            const int32_t size = in.ReadSize();
            DataTransform::Move_Position(list, size);
            RequireRead(before, list, size);
            break;
        }
        case 14: {
            const std::string text = in.Text();
            const int32_t length = DataTransform::Get_StringLength(text);
            ByteList field;
            DataTransform::Add_String(field, length, text);
            Require(IsUtf8(DataTransform::Get_String(field, length)) && field.empty());
            Require(DataTransform::SHA1_Encrypt(text).size() == 40);
            Require(DataTransform::EncryptMD5(text).size() == 32);
            break;
        }
        default:
            StepDes(in);
            break;
    }
}

/// Keeps the codec's refusals out of the fuzzer's output.
class QuietLog {
public:
    QuietLog() : m_previous(Log::SetSink([](Log::Level, std::string_view) {})) {}
    ~QuietLog() { Log::SetSink(m_previous); }

private:
    Log::Sink m_previous;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuietLog quiet;
    Input in(data, size);
    ByteList list;
    for (size_t n = in.Byte(); n > 0; --n) list.push_back(in.Byte());
    while (!in.Empty()) Step(in, list);
    return 0;
}
