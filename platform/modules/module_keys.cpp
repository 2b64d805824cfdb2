/*
 * Makes Ed25519 key pairs with libsodium, converts keys to and from hex text, and wipes key bytes
 * from memory.
 */
#include "module_keys.h"

#include <sodium.h>

#include "platform/errors.h"

namespace orv::modules {

namespace {

template <size_t N>
std::optional<std::array<uint8_t, N>> fromHex(std::string_view hex) {
    if (hex.size() != 2 * N) return std::nullopt;
    std::array<uint8_t, N> out{};
    size_t written = 0;
    // With no characters to ignore and no end pointer, sodium_hex2bin fails on a non-hex character
    // instead of stopping there.
    if (sodium_hex2bin(out.data(), N, hex.data(), hex.size(), nullptr, &written, nullptr) != 0 ||
        written != N) {
        // The part decoded before the failure may belong to a secret key.
        sodium_memzero(out.data(), N);
        return std::nullopt;
    }
    return out;
}

}  // namespace

void initSodium() {
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure.
    if (sodium_init() < 0) throw PlatformError("modules: libsodium does not start");
}

KeyPair generateKeyPair() {
    initSodium();
    KeyPair k;
    crypto_sign_keypair(k.publicKey.data(), k.secretKey.data());
    return k;
}

std::string toHex(const uint8_t* bytes, size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * size);
    for (size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xf];
    }
    return out;
}

std::optional<PublicKey> publicKeyFromHex(std::string_view hex) {
    return fromHex<32>(hex);
}

std::optional<SecretKey> secretKeyFromHex(std::string_view hex) {
    return fromHex<64>(hex);
}

void wipe(void* data, size_t size) {
    sodium_memzero(data, size);
}

}  // namespace orv::modules
