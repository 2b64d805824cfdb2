#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "module_format.h"

namespace orv::modules {

// A signed level module for `level` (1 .. 65535) around `payload`.
// Throws std::invalid_argument for a level out of that range.
std::vector<uint8_t> buildModule(std::span<const uint8_t> payload, int level,
                                 const SecretKey& secretKey);

// Writes the signature of a module's signed part (bytes 74 .. end) into bytes 10 .. 73, over
// whatever the signed part holds. Throws std::invalid_argument when `file` is shorter than 74.
void signInPlace(std::span<uint8_t> file, const SecretKey& secretKey);

}  // namespace orv::modules
