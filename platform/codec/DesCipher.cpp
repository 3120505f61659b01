/*
 * Encrypts and decrypts whole byte strings through nettle. Both directions first go through
 * Prepare, which checks the sizes, expands the key and copies the vector, so every call works on
 * its own Setup and calls share no state. Encryption pads and then runs in place; decryption
 * checks the length, decrypts into a new string and cuts the padding off only after each of its
 * bytes has been checked.
 */
#include "platform/codec/DesCipher.h"

#include <nettle/cbc.h>
#include <nettle/des.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace DesCipher {
namespace {

const uint8_t* Bytes(std::string_view s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}
uint8_t* Bytes(std::string& s) {
    return reinterpret_cast<uint8_t*>(s.data());
}

/// The cipher context and a working copy of the vector, or nothing when either is unusable.
struct Setup {
    des_ctx ctx;
    // A copy, because nettle's CBC functions overwrite the vector with the last cipher block as
    // they go.
    std::array<uint8_t, DES_BLOCK_SIZE> iv;
};

// nettle's CBC helpers take a generic block function; these have exactly its type.
void EncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

std::optional<Setup> Prepare(std::string_view key, std::string_view iv) {
    // Must come first: des_set_key and the memcpy below read eight bytes whatever length the views
    // have.
    if (key.size() != DES_KEY_SIZE || iv.size() != DES_BLOCK_SIZE) return std::nullopt;
    Setup setup;
    // nettle refuses the weak and the semi-weak keys here, whatever their parity bits.
    if (!des_set_key(&setup.ctx, Bytes(key))) return std::nullopt;
    std::memcpy(setup.iv.data(), iv.data(), DES_BLOCK_SIZE);
    return setup;
}

}  // namespace

std::optional<std::string> EncryptCbc(std::string_view key, std::string_view iv,
                                      std::string_view plain) {
    std::optional<Setup> setup = Prepare(key, iv);
    if (!setup) return std::nullopt;
    // From 1 to 8, never 0: 5 plain bytes get three bytes of value 3, and 8 plain bytes get a
    // whole block of 8s, so the last byte always tells how much to remove.
    const size_t pad = DES_BLOCK_SIZE - plain.size() % DES_BLOCK_SIZE;
    std::string block(plain);
    block.append(pad, static_cast<char>(pad));
    cbc_encrypt(&setup->ctx, EncryptBlocks, DES_BLOCK_SIZE, setup->iv.data(), block.size(),
                Bytes(block), Bytes(block));
    return block;
}

std::optional<std::string> DecryptCbc(std::string_view key, std::string_view iv,
                                      std::string_view cipher) {
    if (cipher.empty() || cipher.size() % DES_BLOCK_SIZE != 0) return std::nullopt;
    std::optional<Setup> setup = Prepare(key, iv);
    if (!setup) return std::nullopt;
    std::string plain(cipher.size(), '\0');
    cbc_decrypt(&setup->ctx, DecryptBlocks, DES_BLOCK_SIZE, setup->iv.data(), cipher.size(),
                Bytes(plain), Bytes(cipher));
    const uint8_t pad = static_cast<uint8_t>(plain.back());
    // With at least one whole block decrypted, a count of at most 8 also keeps `plain.size() -
    // pad` from wrapping below zero.
    if (pad == 0 || pad > DES_BLOCK_SIZE) return std::nullopt;
    for (size_t i = plain.size() - pad; i < plain.size(); ++i)
        if (static_cast<uint8_t>(plain[i]) != pad) return std::nullopt;
    return plain.substr(0, plain.size() - pad);
}

}  // namespace DesCipher
