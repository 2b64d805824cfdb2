// The running level as puzzles see it: the level the shell hosts, when it is a puzzle host.
#include "engine/puzzle_host.h"
#include "platform/clip.h"
#include "shell/shell_api.h"

PuzzleHost* runningPuzzleHost() {
    return dynamic_cast<PuzzleHost*>(theShell().bgClip());
}
