#pragma once

#include "engine/puzzle_host.h"

namespace puzzles {

// The running level, for a puzzle that must read or change it. A puzzle running while no
// level is hosted is a wiring fault of the game, not of the player: it throws PlatformError
// naming the puzzle.
PuzzleHost& requireHost(const orv::DisplayObject& puzzle);

}  // namespace puzzles
