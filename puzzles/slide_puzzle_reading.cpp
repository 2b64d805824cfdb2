// A slide puzzle's member as a room file describes it:
//   {"family": "slidePuzzle", "cells": ["", "f", 16], "emptyFace": 1,
//    "neighbours": [[], [2, 5], ..], "start": {"fixed": [..]}, "target": [..],
//    "tap": "click", "order": "either" | "pieceFirst", "test": "afterPair" | "everyTap",
//    "initGuard": "..", "armingDelayMs": 0, "gate": [..], "handOff": {..},
//    "handOffEverySolution": true}
#include "member_reading.h"
#include "platform/library.h"
#include "slide_puzzle.h"

#include <algorithm>

namespace puzzles {

using orv::JValue;

// Checks the description once, while the room file is read, and returns a factory that makes a new
// clip from it at each call. Optional keys that are absent leave the defaults of SlidePuzzleMember
// in place.
orv::Library::Factory readSlidePuzzle(const JValue& v, engine::RoomReading& r,
                                      const engine::Where& where) {
    r.onlyKeys(v,
               {"family", "cells", "emptyFace", "neighbours", "start", "target", "tap", "order",
                "test", "initGuard", "armingDelayMs", "gate", "handOff", "handOffEverySolution"},
               where.what);
    SlidePuzzleMember m;
    // Read first, because the neighbour and target checks below need the number of cells.
    m.cells = readFamily(r, r.need(v, "cells", where.what), where, "\"cells\"");
    if (const JValue* e = v.get("emptyFace")) m.emptyFace = r.whole(*e, "\"emptyFace\"");
    const JValue& n = r.need(v, "neighbours", where.what);
    // The table is indexed by cell number, so 16 cells need 17 entries. The symmetry check below
    // indexes it up to the cell count and relies on this length.
    if (!n.isArray() || static_cast<int>(n.arr.size()) != m.cells.count + 1)
        r.fail(n.line, "\"neighbours\" lists the neighbours of every cell, after a placeholder");
    for (const JValue& list : n.arr) {
        std::vector<int> cells = r.wholes(list, "a cell's neighbours");
        // Cell numbers start at 1. This range also keeps the lookup of a neighbour's own list
        // within the table.
        for (int c : cells)
            if (c < 1 || c > m.cells.count) r.fail(list.line, "a neighbour is not a cell");
        m.neighbours.push_back(std::move(cells));
    }
    // closePair looks up one direction only: from the first tap to the second for PieceFirst, from
    // the hole to the piece for Either. A one-sided entry would let a piece slide one way and not
    // back. If cell 1 lists 2 and 5, both of their lists must hold 1.
    for (int a = 1; a <= m.cells.count; ++a)
        for (int b : m.neighbours[static_cast<size_t>(a)]) {
            const auto& back = m.neighbours[static_cast<size_t>(b)];
            if (std::find(back.begin(), back.end(), a) == back.end())
                r.fail(n.line, "\"neighbours\": cell " + std::to_string(a) + " lists " +
                                   std::to_string(b) + ", which does not list it back");
        }
    if (const JValue* s = v.get("start")) m.start = readStart(r, *s);
    if (const JValue* t = v.get("target")) m.target = readFaces(r, *t, m.cells.count, "\"target\"");
    if (const JValue* t = v.get("tap")) m.tap = readTapEvent(r, *t);
    if (const JValue* o = v.get("order"))
        m.order = r.choice<TapOrder>(
            *o, "\"order\"", {{"either", TapOrder::Either}, {"pieceFirst", TapOrder::PieceFirst}});
    if (const JValue* t = v.get("test"))
        m.test = r.choice<BoardTest>(
            *t, "\"test\"",
            {{"afterPair", BoardTest::AfterPair}, {"everyTap", BoardTest::EveryTap}});
    if (const JValue* g = v.get("initGuard")) m.initGuard = readFlag(r, *g, "\"initGuard\"");
    if (const JValue* d = v.get("armingDelayMs"))
        m.armingDelayMs = r.whole(*d, "\"armingDelayMs\"");
    if (const JValue* g = v.get("gate")) m.gate = readGate(r, *g);
    if (const JValue* h = v.get("handOff")) m.handOff = readHandOff(r, *h, where);
    if (const JValue* e = v.get("handOffEverySolution"))
        m.handOffEverySolution = r.boolean(*e, "\"handOffEverySolution\"");
    // The factory and its copies share this one read-only description, while each clip gets its
    // own copy through the by-value constructor.
    auto member = std::make_shared<const SlidePuzzleMember>(std::move(m));
    return [member] { return std::make_shared<SlidePuzzleClip>(*member); };
}

}  // namespace puzzles
