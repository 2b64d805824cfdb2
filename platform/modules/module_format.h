#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orv::modules {

// The level-module container (docs/level-modules.md). All integers little-endian.
//
//   offset  size  field
//        0     8  magic "ORVMOD\r\n"
//        8     2  format version (1)
//       10    64  Ed25519 detached signature of bytes 74 .. end (the signed part)
//       74     2  level number              -- signed part from here
//       76     8  payload length
//       84     n  payload (a shared library)
inline constexpr std::array<uint8_t, 8> kModuleMagic = {'O', 'R', 'V', 'M', 'O', 'D', '\r', '\n'};
inline constexpr uint16_t kModuleVersion = 1;

inline constexpr size_t kMagicOffset = 0;
inline constexpr size_t kVersionOffset = 8;
inline constexpr size_t kSignatureOffset = 10;
inline constexpr size_t kSignatureSize = 64;
inline constexpr size_t kSignedOffset = kSignatureOffset + kSignatureSize;  // 74
inline constexpr size_t kLevelOffset = kSignedOffset;                       // 74
inline constexpr size_t kLengthOffset = kLevelOffset + 2;                   // 76
inline constexpr size_t kPayloadOffset = kLengthOffset + 8;                 // 84
inline constexpr size_t kHeaderSize = kPayloadOffset;

using PublicKey = std::array<uint8_t, 32>;
// libsodium's Ed25519 secret key: the 32-byte seed followed by the public key.
using SecretKey = std::array<uint8_t, 64>;

}  // namespace orv::modules
