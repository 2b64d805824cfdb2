#pragma once

#include <stdexcept>
#include <string>

namespace orv {

// A fault in the authored content: a malformed file, an unknown symbol or label, or an
// instance the code needs that the content does not place. Always loud: the message names
// the file, the clip path and the name.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A fault of the platform layer itself (a service that cannot start, a bad setting).
class PlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A fault in the settings file: it cannot be read, is not JSON, or a key is missing or bad.
// The message names the file and the line or the key.
class SettingsError : public PlatformError {
  public:
    using PlatformError::PlatformError;
};

}  // namespace orv
