// libFuzzer target for parseModule.
//
// Input: one mode byte, then a module file. With bit 0 of the mode set, the file is first
// signed with the fuzzing key (when it is long enough to hold a signature), so that the checks
// behind the signature (level number, payload length) are reached as well; otherwise the file is
// parsed as it is and nearly always stops at the signature.
#include <sodium.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/modules/module_keys.h"
#include "platform/modules/module_parser.h"
#include "platform/modules/module_writer.h"

namespace {

using namespace orv::modules;

constexpr int kLevel = 12;

// A throwaway key from a fixed seed, so every run and every saved crash uses the same one.
const KeyPair& fuzzingKey() {
    static const KeyPair key = [] {
        initSodium();
        KeyPair k;
        uint8_t seed[crypto_sign_SEEDBYTES];
        for (size_t i = 0; i < sizeof seed; ++i) seed[i] = static_cast<uint8_t>(i);
        crypto_sign_seed_keypair(k.publicKey.data(), k.secretKey.data(), seed);
        return k;
    }();
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const KeyPair& key = fuzzingKey();
    // Exactly the file's size on the heap, so any read past its end is caught.
    std::vector<uint8_t> file(data + 1, data + size);
    if ((data[0] & 1) != 0 && file.size() >= kSignedOffset) signInPlace(file, key.secretKey);

    const ParsedModule m = parseModule(file, key.publicKey, kLevel);
    if (m.ok) {
        const bool payloadInside = m.payload.data() == file.data() + kPayloadOffset &&
                                   m.payload.size() == file.size() - kPayloadOffset;
        if (!payloadInside || m.level != kLevel || !m.error.empty()) std::abort();
        volatile uint8_t sum = 0;
        for (uint8_t b : m.payload) sum = static_cast<uint8_t>(sum + b);
    } else if (m.error.empty() || !m.payload.empty()) {
        std::abort();
    }
    return 0;
}
