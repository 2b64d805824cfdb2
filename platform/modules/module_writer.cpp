/*
 * Builds a level module front to back in one growing buffer and signs it as the last step. The
 * signature covers everything from kSignedOffset on, so level, length and payload must be in place
 * before signInPlace runs. Calling signInPlace again after changing the signed part of a finished
 * file makes its signature match once more.
 */
#include "module_writer.h"

#include <sodium.h>

#include <stdexcept>
#include <string>

#include "module_keys.h"

namespace orv::modules {

namespace {

// Lowest byte first: 0x1234 with size 2 appends 34, then 12 (hex).
void appendLittleEndian(std::vector<uint8_t>& out, uint64_t v, size_t size) {
    for (size_t i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> buildModule(std::span<const uint8_t> payload, int level,
                                 const SecretKey& secretKey) {
    // The level is stored in two bytes, so 65536 would be written as 0 without this check.
    if (level < 1 || level > 0xffff) {
        throw std::invalid_argument("level " + std::to_string(level) + " is outside 1 .. 65535");
    }
    std::vector<uint8_t> out(kModuleMagic.begin(), kModuleMagic.end());
    appendLittleEndian(out, kModuleVersion, 2);
    // Zero-fills the signature's place so that the level, appended next, lands exactly at
    // kSignedOffset.
    out.resize(kSignedOffset);  // the signature, once the signed part is complete
    appendLittleEndian(out, static_cast<uint64_t>(level), 2);
    appendLittleEndian(out, payload.size(), 8);
    out.insert(out.end(), payload.begin(), payload.end());
    signInPlace(out, secretKey);
    return out;
}

void signInPlace(std::span<uint8_t> file, const SecretKey& secretKey) {
    if (file.size() < kSignedOffset) {
        throw std::invalid_argument("a module needs at least " + std::to_string(kSignedOffset) +
                                    " bytes to hold a signature");
    }
    initSodium();
    crypto_sign_detached(file.data() + kSignatureOffset, nullptr, file.data() + kSignedOffset,
                         file.size() - kSignedOffset, secretKey.data());
}

}  // namespace orv::modules
