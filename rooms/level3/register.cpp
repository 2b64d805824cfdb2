// Room 3's own code; its tables are the "room" section of content/rooms/level3.json.
#include "engine/level.h"
#include "engine/room_catalog.h"
#include "lev3_puzzle7.h"
#include "platform/library.h"
#include "puzzles/start_faces.h"

void registerLevel3(engine::RoomCatalog& rooms, orv::Library& lib) {
    // ranArray: one shuffle of 1 .. 16 per level object, drawn at its first start. The
    // 16-face grid starts from it on every creation, and the copies of the grid and of the
    // picture show it, so a visit sees one arrangement throughout.
    rooms.roomActions("level3", {{"draw_ranArray", [](engine::Level& lv) {
                                      lv.lists["ranArray"] = puzzles::drawShuffle(1, 16);
                                  }}});
    lib.registerClass<lev3_puzzle7>("lev3_puzzle7");
}
