#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/modules/module_format.h"

namespace orv::tools {

// Each function returns false (or nullopt) and sets `error` to a sentence naming the path.

// The largest library orvanel-sign takes, and the largest key file either tool reads.
inline constexpr size_t kMaxLibraryBytes = size_t{256} << 20;
inline constexpr size_t kMaxKeyFileBytes = 4096;

// Reads a regular file of at most `maxBytes` bytes.
bool readFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
              std::string& error);

// Creates a new file with exactly `mode` and writes `text`; refuses a path that exists
// (also a symbolic link). On failure nothing is left at the path.
bool writeNewFile(const std::string& path, std::string_view text, mode_t mode, std::string& error);

// Replaces `path` with `bytes` through a temporary file in the same folder and a rename.
bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// Reads a secret key file written by orvanel-keygen (128 hex characters, a newline allowed).
// The error never shows the file's contents.
std::optional<modules::SecretKey> readSecretKeyFile(const std::string& path, std::string& error);

// Overwrites a string that held key material.
void wipe(std::string& s);

}  // namespace orv::tools
