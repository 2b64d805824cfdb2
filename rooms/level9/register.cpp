// Room 9's tables are the "room" section of content/rooms/level9.json; what the vocabulary
// cannot say are its two puzzles of a kind no other room has, bound to their symbols here.
#include "drag_puzzle.h"
#include "platform/library.h"
#include "timing_puzzle.h"

namespace engine {
class RoomCatalog;
}

void registerLevel9(engine::RoomCatalog&, orv::Library& lib) {
    lib.registerClass<puzzleidrag>("puzzleidrag");
    lib.registerClass<puzzleimove>("puzzleimove");
}
