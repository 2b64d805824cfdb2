// Room 5's tables are the "room" section of content/rooms/level5.json; its code is the two
// puzzles no component describes: the placement game and the drag puzzle.
#include "platform/library.h"
#include "rooms/level5/drag_puzzle.h"
#include "rooms/level5/placement_game.h"

namespace engine {
class RoomCatalog;
}

void registerLevel5(engine::RoomCatalog&, orv::Library& lib) {
    lib.registerClass<level5::airopuz>("airopuz");
    lib.registerClass<level5::solve2>("solve2");
}
