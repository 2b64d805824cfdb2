#pragma once

namespace orv {
class Library;
}

// Makes the room descriptions of the content readable (the room catalogue with the puzzle
// families) and registers every built-in room's own code, from the stage file's list.
void registerBuiltInRooms(orv::Library& lib);
