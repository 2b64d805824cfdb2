/*
 * Turns the raw bytes of a level module into a ParsedModule by running a chain of checks, where
 * the first failure ends the parse with a reason. Cheap checks on size, magic and version come
 * before the signature, and the level and length are read only once the signature has verified.
 * Success hands back a view into the caller's bytes, so no payload is copied.
 */
#include "module_parser.h"

#include <sodium.h>

#include <algorithm>

#include "module_keys.h"

namespace orv::modules {

namespace {

uint64_t readLittleEndian(const uint8_t* p, size_t size) {
    uint64_t v = 0;
    // Walks from the last byte down, so the bytes 34 12 (hex) give 0x12 first and then 0x1234.
    for (size_t i = size; i-- > 0;) v = (v << 8) | p[i];
    return v;
}

ParsedModule refuse(std::string error) {
    ParsedModule m;
    m.error = std::move(error);
    return m;
}

}  // namespace

ParsedModule parseModule(std::span<const uint8_t> bytes, const PublicKey& publicKey,
                         int expectedLevel) {
    // The reads at fixed offsets below rely on this check to stay inside the span.
    if (bytes.size() < kHeaderSize) {
        return refuse("too short for a level module (" + std::to_string(bytes.size()) + " bytes)");
    }
    if (!std::equal(kModuleMagic.begin(), kModuleMagic.end(), bytes.begin() + kMagicOffset)) {
        return refuse("not a level module");
    }
    const auto version = readLittleEndian(bytes.data() + kVersionOffset, 2);
    if (version != kModuleVersion) {
        return refuse("unsupported module version " + std::to_string(version));
    }

    initSodium();
    const auto signedPart = bytes.subspan(kSignedOffset);
    if (crypto_sign_verify_detached(bytes.data() + kSignatureOffset, signedPart.data(),
                                    signedPart.size(), publicKey.data()) != 0) {
        return refuse("signature does not verify");
    }

    // Signed by the key holder from here on: the fields can be trusted to mean what they say.
    const auto level = static_cast<int>(readLittleEndian(bytes.data() + kLevelOffset, 2));
    if (level != expectedLevel) {
        return refuse("module is for level " + std::to_string(level) + ", not " +
                      std::to_string(expectedLevel));
    }
    const uint64_t length = readLittleEndian(bytes.data() + kLengthOffset, 8);
    const auto payload = bytes.subspan(kPayloadOffset);
    // The match must be exact: bytes appended after the payload are refused just like a payload
    // cut short.
    if (length != payload.size()) return refuse("payload length does not match");

    ParsedModule m;
    m.ok = true;
    m.level = level;
    m.payload = payload;
    return m;
}

}  // namespace orv::modules
