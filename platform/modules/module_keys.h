#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "module_format.h"

namespace orv::modules {

struct KeyPair {
    PublicKey publicKey{};
    SecretKey secretKey{};
};

// Starts libsodium (once; safe from any thread). Throws PlatformError when it cannot start.
void initSodium();

// A fresh random Ed25519 key pair.
KeyPair generateKeyPair();

// Lower-case hex, two characters a byte.
std::string toHex(const uint8_t* bytes, size_t size);
template <size_t N>
std::string toHex(const std::array<uint8_t, N>& bytes) {
    return toHex(bytes.data(), N);
}

// Exactly 64 hex characters (either case), nothing else; nullopt otherwise.
std::optional<PublicKey> publicKeyFromHex(std::string_view hex);
// Exactly 128 hex characters: a secret key as orvanel-keygen writes it; nullopt otherwise.
std::optional<SecretKey> secretKeyFromHex(std::string_view hex);

// Wipes key material that is no longer needed (in a way the compiler keeps).
void wipe(void* data, size_t size);
inline void wipe(SecretKey& key) {
    wipe(key.data(), key.size());
}

}  // namespace orv::modules
