/*
 * Looks up the shell's bgClip afresh at each call, caching nothing.
 */
#include "engine/puzzle_host.h"

#include "platform/clip.h"
#include "shell/shell_api.h"

PuzzleHost* runningPuzzleHost() {
    return dynamic_cast<PuzzleHost*>(theShell().bgClip());
}
