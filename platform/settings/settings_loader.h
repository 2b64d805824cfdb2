#pragma once

#include <string>

#include "platform/services.h"

namespace orv {

// Reads the build's settings (JSON, comments allowed) and checks every key. Any fault is a
// PlatformError whose message starts with the file and names the key path, e.g.
// "content/settings.json: links.walkthrough.7: not an http(s) address".
Settings loadSettings(const std::string& path);

}  // namespace orv
