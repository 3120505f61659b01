#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// The published message digests, over raw bytes.
namespace Digest {

/// SHA-1 (FIPS 180-4).
std::array<uint8_t, 20> Sha1(std::string_view bytes);

/// MD5 (RFC 1321).
std::array<uint8_t, 16> Md5(std::string_view bytes);

}  // namespace Digest
