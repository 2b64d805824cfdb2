#pragma once

#include <string>

#include "platform/services.h"

namespace orv {

// Reads the build's settings (JSON as content files have it: comments and trailing commas
// allowed) and checks every key. Any fault is a SettingsError whose message starts with the
// file and names the line or the key path, e.g.
// "content/settings.json: links.walkthrough.7: not an http(s) address".
Settings loadSettings(const std::string& path);

}  // namespace orv
