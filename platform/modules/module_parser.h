#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "module_format.h"

namespace orv::modules {

struct ParsedModule {
    bool ok = false;
    int level = 0;
    // Points into the bytes given to parseModule: keep them alive while this is used.
    std::span<const uint8_t> payload;
    // Why the module is refused: "not a level module", "unsupported module version 7",
    // "signature does not verify", "module is for level 11, not 12", ...
    std::string error;
};

// Checks a level-module file, in this order: long enough for the header, the magic, the format
// version, the signature over the signed part (before any field of it is read), the level
// number against `expectedLevel`, and the payload length against the bytes that follow it.
ParsedModule parseModule(std::span<const uint8_t> bytes, const PublicKey& publicKey,
                         int expectedLevel);

}  // namespace orv::modules
