#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Single DES (FIPS 46-3) in CBC mode with PKCS #7 padding to the 8-byte block, over raw bytes.
/// Every failure gives no result rather than a partial one.
namespace DesCipher {

/// The cipher bytes: always a whole number of blocks, with one to eight padding bytes added.
/// No result when the key or the initialisation vector is not 8 bytes long, or when the key is
/// one of DES's weak or semi-weak keys (parity bits are ignored).
std::optional<std::string> EncryptCbc(std::string_view key, std::string_view iv,
                                      std::string_view plain);

/// The plain bytes with the padding removed. No result for a bad key or vector (as for
/// EncryptCbc), for input that is empty or not a whole number of blocks, or for padding that
/// is not one to eight bytes all holding their count.
std::optional<std::string> DecryptCbc(std::string_view key, std::string_view iv,
                                      std::string_view cipher);

}  // namespace DesCipher
