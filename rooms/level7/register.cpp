// Room 7's own code: the keypad's buttons and the necklace cups' face, as actions its room
// file calls by name; everything else is the room file's.
#include <functional>
#include <map>
#include <string>

#include "engine/room_catalog.h"
#include "rooms/level7/cup_face.h"
#include "rooms/level7/level7.h"

void registerLevel7(engine::RoomCatalog& rooms, orv::Library&) {
    std::map<std::string, std::function<void(level7&)>> actions;
    for (int digit = 0; digit <= 9; ++digit)
        actions["mfun" + std::to_string(digit)] = [digit](level7& lv) { lv.mfun(digit); };
    actions["clrfun"] = [](level7& lv) { lv.clrfun(); };
    actions["neccups.face"] = [](level7& lv) { drawNecklaceCupFace(lv); };
    rooms.room<level7>("level7", std::move(actions));
}
