#pragma once

#include "engine/level.h"
#include "shell/shell_api.h"

namespace engine {

// The level the shell is running, for props and puzzles placed inside it; nullptr when the
// running level is not one of the built-in levels.
inline Level* runningLevel() {
    return dynamic_cast<Level*>(theShell().bgClip());
}

}  // namespace engine
