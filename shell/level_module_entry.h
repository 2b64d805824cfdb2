#pragma once

#include <cstdint>
#include <string>

#include "platform/display_object.h"

class ShellApi;
namespace orv {
class Library;
}

// The contract between the game and the shared library inside a level module.
//
// A level library is C++ built against this project's headers. It links none of the game's
// libraries: it runs on the game's own runtime (stage, scheduler, library, services), whose
// symbols it resolves from the executable when it is loaded. It may use what platform/*.h and
// shell/shell_api.h declare, nothing else of the game.
//
// It exports exactly one C symbol, `orvanel_level_entry`, of type LevelModuleEntry. The shell
// calls it on every visit of the level host page that hosts the module (a library is loaded once
// per run and stays loaded, so one library sees several calls). The entry point:
// - refuses (returns false with `error` set) a context whose `abi` is not the one it was built
//   for;
// - puts its own symbols into `library` when they are not there yet (the library outlives a
//   visit, and adding a symbol twice is an error), naming them after `level` so that modules for
//   different levels never collide;
// - creates a fresh level object, a timeline clip, in `result->level`. It does not add it to the
//   display; the shell does, and starts the score clock of `level` itself.
// - catches its own exceptions: a failure is `false` and a one-line `error`.
// The level object uses `shell` as built-in levels use the shell: the overlay, the options
// button, interstitials, the progress save, its score function and the level-complete page.

// Bumped whenever a type a level library sees changes shape.
inline constexpr uint32_t kLevelModuleAbi = 1;

struct LevelModuleContext {
    uint32_t abi = kLevelModuleAbi;   // the game's kLevelModuleAbi
    int level = 0;                    // the level the module was verified for (10 .. 15)
    ShellApi* shell = nullptr;        // what a level may use of the shell
    orv::Library* library = nullptr;  // the running game's library
};

struct LevelModuleResult {
    orv::DisplayPtr level;  // the new level object
    std::string error;      // why none was made
};

using LevelModuleEntry = bool (*)(const LevelModuleContext* context, LevelModuleResult* result);
