// A dial lock's member as a room file describes it:
//   {"family": "dialLock", "tap": "click", "initGuard": "dea", "armingDelayMs": 300,
//    "rows": [{"dials": ["", "p", 16], "faces": [4], "start": {"fixed": [..]}, "target": 1,
//              "drivers": {"container": "", "prefix": "b", "lookPrefix": "bu"},
//              "coupled": [[1, 4, 7]], "test": "allEqual"}],
//    "gate": {"flags": ["a29"], "when": "atHandOff"}, "handOff": {..}}
#include "dial_lock.h"
#include "member_reading.h"
#include "platform/library.h"

namespace puzzles {

using orv::JValue;

namespace {

// Keys that are absent leave the defaults of DialRow in place, so a row needs no more than its
// dials.
DialRow readRow(engine::RoomReading& r, const JValue& v, const engine::Where& where) {
    r.onlyKeys(v, {"dials", "faces", "drivers", "coupled", "start", "test", "target"}, "a row");
    DialRow row;
    // The dials are read first because the drivers and the target below are read against their
    // count.
    row.dials = readFamily(r, r.need(v, "dials", "a row"), where, "\"dials\"");
    if (const JValue* f = v.get("faces")) row.faces = r.wholes(*f, "\"faces\"");
    if (const JValue* d = v.get("drivers")) {
        r.onlyKeys(*d, {"container", "prefix", "lookPrefix"}, "\"drivers\"");
        // Starts from the default prefixes, so an empty "drivers" object means buttons b1 .. bN
        // with looks bu1 .. buN.
        Drivers drv;
        if (const JValue* c = d->get("container")) drv.container = r.text(*c, "a container");
        if (const JValue* p = d->get("prefix")) drv.prefix = r.text(*p, "a prefix");
        if (const JValue* p = d->get("lookPrefix")) drv.lookPrefix = r.text(*p, "a prefix");
        // One button is expected per dial, hence the dials' count: 16 dials go with b1 .. b16.
        checkFamily(r, {drv.container, drv.prefix, row.dials.count}, where, d->line);
        row.drivers = drv;
    }
    if (const JValue* c = v.get("coupled")) {
        if (!c->isArray()) r.fail(c->line, "\"coupled\" must be a list of groups");
        for (const JValue& g : c->arr) row.coupled.push_back(r.wholes(g, "a coupled group"));
    }
    if (const JValue* s = v.get("start")) row.start = readStart(r, *s);
    if (const JValue* t = v.get("test"))
        row.test = r.choice<SolvedTest>(
            *t, "\"test\"", {{"target", SolvedTest::Target}, {"allEqual", SolvedTest::AllEqual}});
    if (const JValue* t = v.get("target"))
        row.target = readFaces(r, *t, row.dials.count, "\"target\"");
    return row;
}

}  // namespace

// Reads the whole description once and returns a factory for the clips, so faults found here show
// up when the room is read and not when a clip is made.
orv::Library::Factory readDialLock(const JValue& v, engine::RoomReading& r,
                                   const engine::Where& where) {
    // "reward" is not among the keys because withReward takes it out before this reader runs.
    r.onlyKeys(v, {"family", "rows", "initGuard", "armingDelayMs", "tap", "gate", "handOff"},
               where.what);
    DialLockMember m;
    const JValue& rows = r.need(v, "rows", where.what);
    // An empty list is refused because a lock without rows has nothing to tap or solve.
    if (!rows.isArray() || rows.arr.empty()) r.fail(rows.line, "\"rows\" must be a list of rows");
    // The order of the list matters: a row's position becomes its index in the handlers and its
    // set number in the hand-off.
    for (const JValue& row : rows.arr) m.rows.push_back(readRow(r, row, where));
    if (const JValue* g = v.get("initGuard")) m.initGuard = readFlag(r, *g, "\"initGuard\"");
    // Leaving the key out differs from 0: the optional then stays empty, which runs the start step
    // at the first frame.
    if (const JValue* d = v.get("armingDelayMs"))
        m.armingDelayMs = r.whole(*d, "\"armingDelayMs\"");
    if (const JValue* t = v.get("tap")) m.tap = readTapEvent(r, *t);
    if (const JValue* g = v.get("gate")) m.gate = readGate(r, *g);
    if (const JValue* h = v.get("handOff")) m.handOff = readHandOff(r, *h, where);
    auto member = std::make_shared<const DialLockMember>(std::move(m));
    // The description is shared and const, and each clip takes its own copy, so clips made by one
    // factory do not affect each other's member.
    return [member] { return std::make_shared<DialLockClip>(*member); };
}

}  // namespace puzzles
