// A tile swap's member as a room file describes it:
//   {"family": "tileSwap", "tap": "press", "initGuard": "dea", "armingDelayMs": 100,
//    "stages": [{"tiles": ["", "p", 16], "start": "shuffle", "target": [..],
//                "gate": [..], "highlight": true, "clue": [..], "handOff": {..}}]}
#include "member_reading.h"
#include "platform/library.h"
#include "tile_swap.h"

namespace puzzles {

using orv::JValue;

// Builds a TileSwapMember from the room file's JSON and returns a factory that makes clips from
// it. Only "stages" and each stage's "tiles" are required; an absent key leaves the struct's
// default, such as a press tap, no arming delay, or a shuffle from 1 to the number of tiles.
orv::Library::Factory readTileSwap(const JValue& v, engine::RoomReading& r,
                                   const engine::Where& where) {
    r.onlyKeys(v, {"family", "stages", "initGuard", "armingDelayMs", "tap"}, where.what);
    TileSwapMember m;
    const JValue& stages = r.need(v, "stages", where.what);
    if (!stages.isArray() || stages.arr.empty())
        r.fail(stages.line, "\"stages\" must be a list of stages");
    for (const JValue& e : stages.arr) {
        r.onlyKeys(e, {"tiles", "start", "target", "gate", "highlight", "clue", "handOff"},
                   "a stage");
        TileStage st;
        // The tiles are read first because the target and clue lists are read against their count.
        st.tiles = readFamily(r, r.need(e, "tiles", "a stage"), where, "\"tiles\"");
        if (const JValue* s = e.get("start")) st.start = readStart(r, *s);
        if (const JValue* t = e.get("target"))
            st.target = readFaces(r, *t, st.tiles.count, "\"target\"");
        if (const JValue* g = e.get("gate")) st.gate = readGate(r, *g);
        if (const JValue* h = e.get("highlight")) st.highlight = r.boolean(*h, "\"highlight\"");
        if (const JValue* c = e.get("clue")) st.clue = readFaces(r, *c, st.tiles.count, "\"clue\"");
        if (const JValue* h = e.get("handOff")) st.handOff = readHandOff(r, *h, where);
        m.stages.push_back(std::move(st));
    }
    if (const JValue* g = v.get("initGuard")) m.initGuard = readFlag(r, *g, "\"initGuard\"");
    if (const JValue* d = v.get("armingDelayMs"))
        m.armingDelayMs = r.whole(*d, "\"armingDelayMs\"");
    if (const JValue* t = v.get("tap")) m.tap = readTapEvent(r, *t);
    // The factory outlives this call, so it shares ownership of the finished member. TileSwapClip
    // takes its member by value, so each clip made gets its own copy and the shared one stays
    // unchanged.
    auto member = std::make_shared<const TileSwapMember>(std::move(m));
    return [member] { return std::make_shared<TileSwapClip>(*member); };
}

}  // namespace puzzles
