/*
 * Connects the family names of room descriptions to their readers. A reader runs once per
 * description and returns a factory that makes the clips. withReward wraps both stages: at reading
 * it takes out and checks the reward, and at making it arms the reward frame on the new clip.
 */
#include "families.h"

#include "engine/room_catalog.h"
#include "reward_frame.h"

namespace puzzles {

// These declarations must keep the parameter lists of the definitions, or the program does not
// link.
orv::Library::Factory readDialLock(const orv::JValue&, engine::RoomReading&, const engine::Where&);
orv::Library::Factory readTileSwap(const orv::JValue&, engine::RoomReading&, const engine::Where&);
orv::Library::Factory readSlidePuzzle(const orv::JValue&, engine::RoomReading&,
                                      const engine::Where&);
orv::Library::Factory readSequenceLock(const orv::JValue&, engine::RoomReading&,
                                       const engine::Where&);
engine::RoomCatalog::PartReader socketSetReader();

namespace {

// Every family's member may name a reward frame: {"reward": {"frame": 2, "pickup": "thing3"}}.
engine::RoomCatalog::FamilyReader withReward(engine::RoomCatalog::FamilyReader read) {
    return [read](const orv::JValue& v, engine::RoomReading& r, const engine::Where& where) {
        // A value that is not an object goes on unchanged, which leaves the complaint to the
        // family's reader.
        const orv::JValue* reward = v.isObject() ? v.get("reward") : nullptr;
        if (!reward) return read(v, r, where);
        // The reward is erased from a copy because a family's reader refuses keys it does not
        // know, as readDialLock does.
        orv::JValue rest = v;
        std::erase_if(rest.obj, [](const auto& kv) { return kv.first == "reward"; });
        r.onlyKeys(*reward, {"frame", "pickup"}, "\"reward\"");
        int frame = reward->get("frame") ? r.whole(*reward->get("frame"), "\"frame\"") : 2;
        std::string pickup = r.text(r.need(*reward, "pickup", "\"reward\""), "\"pickup\"");
        // The pickup is checked against the reward frame, while the family's reader still gets the
        // unchanged place.
        engine::Where on = where;
        on.ownFrame = frame;
        r.checkPath("./" + pickup, on, reward->line);
        orv::Library::Factory make = read(rest, r, where);
        return orv::Library::Factory([make, pickup, frame] {
            orv::DisplayPtr p = make();
            // A product that is not a Clip is returned without a reward.
            if (auto* clip = dynamic_cast<orv::Clip*>(p.get()))
                armRewardFrame(*clip, pickup, frame);
            return p;
        });
    };
}

}  // namespace

void registerFamilies(engine::RoomCatalog& catalog) {
    catalog.family("dialLock", withReward(readDialLock));
    catalog.family("tileSwap", withReward(readTileSwap));
    catalog.family("slidePuzzle", withReward(readSlidePuzzle));
    catalog.family("sequenceLock", withReward(readSequenceLock));
    // Level parts are registered apart from the families and take no reward.
    catalog.parts("socketSets", socketSetReader());
}

}  // namespace puzzles
