/*
 * Casts the shell's background clip, so a clip of another type gives nullptr.
 */
#include "rooms/level2/prop_host.h"

#include "platform/clip.h"
#include "shell/shell_api.h"

Level2PropHost* runningLevel2() {
    return dynamic_cast<Level2PropHost*>(theShell().bgClip());
}
