#pragma once

#include <cstdint>
#include <string>

/// A short WAV file: 16-bit mono silence of `samples` samples at 8 kHz.
inline std::string Wav(uint32_t samples) {
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t data = samples * 2;
    return "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(16000) + u16(2) + u16(16) + "data" + u32(data) + std::string(data, '\0');
}

/// Where a WAV file from Wav() gives its number of channels (two bytes, little-endian).
constexpr size_t kWavChannelsAt = 22;
