/*
 * Ends the level from a clip's last frame, provided the clip's parent is a level.
 */
#include "probe_exit.h"

#include "engine/level.h"

namespace probes {

ProbeExit::ProbeExit() {
    addFrameScript(totalFrames(), [this] {
        stop();
        if (auto* level = dynamic_cast<engine::Level*>(parent())) level->runExitSequence();
    });
}

}  // namespace probes
