/*
 * Hashes a byte string in one call through nettle: each function sets up a fresh context on the
 * stack, feeds it the bytes once and returns the full-length digest, so calls share nothing.
 */
#include "platform/codec/Digest.h"

#include <nettle/md5.h>
#include <nettle/sha1.h>

namespace Digest {

std::array<uint8_t, 20> Sha1(std::string_view bytes) {
    sha1_ctx ctx;
    sha1_init(&ctx);
    sha1_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    std::array<uint8_t, 20> digest;
    sha1_digest(&ctx, digest.size(), digest.data());
    return digest;
}

std::array<uint8_t, 16> Md5(std::string_view bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    std::array<uint8_t, 16> digest;
    md5_digest(&ctx, digest.size(), digest.data());
    return digest;
}

}  // namespace Digest
