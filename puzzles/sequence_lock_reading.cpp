// A sequence lock's member as a room file describes it:
//   {"family": "sequenceLock", "controls": ["pan_puz/puy", "b", 16], "input": "switch",
//    "progress": "orderFlags", "orderFlags": "pv", "tap": "press",
//    "handOff": {"atDetection": [{"interstitial": true}],
//                "delayed": [{"set": "open9"}, {"frame": [".", 2]}]}}
// and further: "steps": [1, 2, 3] (pairs: [[1, 2], [2, 5]]), "neighbours": [[], [2, 4], ..],
// "lookPlays": true, "target": [..], "start": .., "repeat": "wrong" | "noInput",
// "gate": .., "gateAt": "everyStep" | "end", "initGuard": "..", "armingDelayMs": 100,
// "reset": {"delayMs": 1200, "afterEveryInput": true, "levelCopy": "myvar"}.
#include "member_reading.h"
#include "platform/library.h"
#include "sequence_lock.h"

namespace puzzles {

using orv::JValue;

// Reads the description once and returns a factory that builds a new clip at each call. The order
// of reading matters: the controls give the count n that bounds the steps, lists and field names,
// the input kind must be known before the steps are read, and the progress before the order flags.
// A key left out keeps the default from SequenceLockMember.
orv::Library::Factory readSequenceLock(const JValue& v, engine::RoomReading& r,
                                       const engine::Where& where) {
    r.onlyKeys(v,
               {"family", "controls", "input", "lookPlays", "neighbours", "steps", "progress",
                "orderFlags", "target", "start", "reset", "repeat", "gate", "gateAt", "initGuard",
                "armingDelayMs", "tap", "handOff"},
               where.what);
    SequenceLockMember m;
    m.controls = readFamily(r, r.need(v, "controls", where.what), where, "\"controls\"");
    const int n = m.controls.count;
    if (const JValue* i = v.get("input"))
        m.input = r.choice<InputKind>(*i, "\"input\"",
                                      {{"press", InputKind::Press},
                                       {"switch", InputKind::Switch},
                                       {"pair", InputKind::Pair}});
    if (const JValue* l = v.get("lookPlays")) m.lookPlays = r.boolean(*l, "\"lookPlays\"");
    if (const JValue* nb = v.get("neighbours")) {
        // Entry 0 is the placeholder, so areNeighbours can index by cell number: 16 cells need 17
        // entries.
        if (!nb->isArray() || static_cast<int>(nb->arr.size()) != n + 1)
            r.fail(nb->line,
                   "\"neighbours\" lists the neighbours of every cell, after a placeholder");
        for (const JValue& list : nb->arr) m.neighbours.push_back(r.wholes(list, "neighbours"));
    }
    if (const JValue* s = v.get("steps")) {
        if (!s->isArray()) r.fail(s->line, "\"steps\" must be a list");
        for (const JValue& e : s->arr) {
            SequenceInput in;
            // The array form is for pairs alone; a list under press or switch is refused even if
            // it has two numbers.
            if (e.isArray()) {
                std::vector<int> pair = r.wholes(e, "a step");
                if (pair.size() != 2 || m.input != InputKind::Pair)
                    r.fail(e.line, "a step is a control, or [a, b] for pairs");
                in = {pair[0], pair[1]};
            } else {
                in.first = r.whole(e, "a step");
            }
            bool pair = m.input == InputKind::Pair;
            // For press and switch the second number must stay 0, because judge compares whole
            // inputs and take yields {k, 0}. For pairs both cells must be in range: with 9 cells,
            // [4, 9] passes, while [4, 10] fails, and so does a bare 4, which leaves the second
            // cell at 0.
            bool inRange = in.first >= 1 && in.first <= n &&
                           (pair ? in.second >= 1 && in.second <= n : in.second == 0);
            if (!inRange) r.fail(e.line, "a step names a control from 1 to " + std::to_string(n));
            m.steps.push_back(in);
        }
    }
    if (const JValue* p = v.get("progress"))
        m.progress = r.choice<Progress>(*p, "\"progress\"",
                                        {{"inPuzzle", Progress::InPuzzle},
                                         {"orderFlags", Progress::OrderFlags},
                                         {"board", Progress::Board}});
    if (m.progress == Progress::OrderFlags) {
        const JValue& f = r.need(v, "orderFlags", where.what);
        m.orderFlags = r.text(f, "\"orderFlags\"");
        // One flag per control, not per listed step, since the lock treats the flag numbered with
        // the control count as the end of the order. With prefix "pv" and 16 controls, pv1 to pv16
        // are checked.
        for (int k = 1; k <= n; ++k) r.checkFlag(m.orderFlags + std::to_string(k), f.line);
    } else if (v.get("orderFlags")) {
        // Also reached when "progress" is left out, as the default is InPuzzle; a prefix that
        // would have no effect is refused.
        r.fail(v.get("orderFlags")->line, "\"orderFlags\" goes with \"progress\": \"orderFlags\"");
    }
    // A single number sets the same wanted face for every control; in a list, 0 leaves that
    // control untested.
    if (const JValue* t = v.get("target")) m.target = readFaces(r, *t, n, "\"target\"");
    if (const JValue* s = v.get("start")) m.start = readStart(r, *s);
    // Each key is optional by itself: without them a reset is immediate, follows wrong inputs only
    // and returns to the faces shown at arming.
    if (const JValue* rs = v.get("reset")) {
        r.onlyKeys(*rs, {"delayMs", "afterEveryInput", "levelCopy"}, "\"reset\"");
        if (const JValue* d = rs->get("delayMs")) m.reset.delayMs = r.whole(*d, "\"delayMs\"");
        if (const JValue* a = rs->get("afterEveryInput"))
            m.reset.afterEveryInput = r.boolean(*a, "\"afterEveryInput\"");
        if (const JValue* c = rs->get("levelCopy")) {
            m.reset.levelCopy = r.text(*c, "\"levelCopy\"");
            // Every numbered field is checked here because a reset reads all n of them through
            // facesOnLevel, which throws during play if one is not a whole number.
            for (int k = 1; k <= n; ++k)
                r.checkNumber(m.reset.levelCopy + std::to_string(k), c->line);
        }
    }
    if (const JValue* rp = v.get("repeat"))
        m.repeat = r.choice<RepeatedInput>(
            *rp, "\"repeat\"",
            {{"wrong", RepeatedInput::Wrong}, {"noInput", RepeatedInput::NoInput}});
    if (const JValue* g = v.get("gate")) m.gate = readGate(r, *g);
    // Independent of "gate", but it matters only for a gate that is tested with the taps; one
    // tested only at the hand-off ignores it.
    if (const JValue* g = v.get("gateAt"))
        m.gateAt = r.choice<GateAt>(*g, "\"gateAt\"",
                                    {{"everyStep", GateAt::EveryStep}, {"end", GateAt::End}});
    if (const JValue* g = v.get("initGuard")) m.initGuard = readFlag(r, *g, "\"initGuard\"");
    // Left out, the optional stays empty, which is distinct from a given 0.
    if (const JValue* d = v.get("armingDelayMs"))
        m.armingDelayMs = r.whole(*d, "\"armingDelayMs\"");
    if (const JValue* t = v.get("tap")) m.tap = readTapEvent(r, *t);
    if (const JValue* h = v.get("handOff")) m.handOff = readHandOff(r, *h, where);
    // The factory keeps the parsed member alive through the shared pointer. It is const and each
    // clip takes its own copy, so clips built from one description share no progress or settings.
    auto member = std::make_shared<const SequenceLockMember>(std::move(m));
    return [member] { return std::make_shared<SequenceLockClip>(*member); };
}

}  // namespace puzzles
