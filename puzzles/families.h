#pragma once

namespace engine {
class RoomCatalog;
}

namespace puzzles {

// Makes the puzzle families known to the rooms' descriptions ("family": "dialLock",
// "tileSwap", "slidePuzzle", "sequenceLock") and their level parts ("socketSets").
void registerFamilies(engine::RoomCatalog& catalog);

}  // namespace puzzles
