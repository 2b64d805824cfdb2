/*
 * Fetches the running host anew at each call and turns null into an exception, so callers can use
 * the reference without a test.
 */
#include "puzzle_host_access.h"

#include "platform/display_object.h"
#include "platform/errors.h"

namespace puzzles {

PuzzleHost& requireHost(const orv::DisplayObject& puzzle) {
    PuzzleHost* host = runningPuzzleHost();
    if (!host)
        throw orv::PlatformError("puzzle '" + puzzle.path() +
                                 "': the running level is not a puzzle host");
    return *host;
}

}  // namespace puzzles
