#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/display_object.h"

class ShellApi;
namespace orv {
class Library;
}

// What became of a downloaded level module: a new level object, or the reason there is none
// ("signature does not verify", "module is for level 11, not 12", ...).
struct RemoteLevelOutcome {
    orv::DisplayPtr level;
    std::string error;
};

// From the bytes of a downloaded module to a fresh level object. The module is verified with
// `publicKeyHex` (the modulePublicKey setting) before anything else of it is read, and its
// library is loaded only once it verified. A library stays loaded for the rest of the process:
// the objects, timers and listeners it made can outlive the visit, and the code behind them
// must stay. The same module verified again (another visit) reuses its library; only the entry
// point runs again.
RemoteLevelOutcome makeRemoteLevel(std::span<const uint8_t> file, const std::string& publicKeyHex,
                                   int level, ShellApi& shell, orv::Library& library);
