/*
 * Turns the JSON values of a room description into the plain structs a puzzle member is built
 * from. Malformed values go to r.fail with the line they stand on, and the code after such a call
 * relies on it not returning. Flags, lists and clip paths that a value names are also passed to
 * the reading's check calls, so each reader both fills its struct and registers what the struct
 * refers to.
 */
#include "member_reading.h"

namespace puzzles {

using orv::JValue;

ClipFamily readFamily(engine::RoomReading& r, const JValue& v, const engine::Where& where,
                      const std::string& what, int frame) {
    ClipFamily f;
    if (v.isArray()) {
        if (v.arr.size() != 3) r.fail(v.line, what + " takes [container, prefix, count]");
        f.container = r.text(v.arr[0], what + "'s container");
        f.prefix = r.text(v.arr[1], what + "'s prefix");
        f.count = r.whole(v.arr[2], what + "'s count");
    } else {
        r.onlyKeys(v, {"container", "prefix", "count"}, what);
        // Only the object form may leave the container out; the clips are then looked for directly
        // under the member's own symbol.
        if (const JValue* c = v.get("container")) f.container = r.text(*c, what + "'s container");
        f.prefix = r.text(r.need(v, "prefix", what), what + "'s prefix");
        f.count = r.whole(r.need(v, "count", what), what + "'s count");
    }
    // The count is bounded before checkFamily runs, because that call makes one path check per
    // clip.
    if (f.prefix.empty() || f.count < 1 || f.count > 1000)
        r.fail(v.line, what + " needs a prefix and a count from 1 to 1000");
    checkFamily(r, f, where, v.line, frame);
    return f;
}

void checkFamily(engine::RoomReading& r, const ClipFamily& f, const engine::Where& where, int line,
                 int frame) {
    // A copy, so that the caller's Where keeps its own frame.
    engine::Where on = where;
    on.ownFrame = frame;
    // Container "pan", prefix "b" and count 2 give "./pan/b1" and "./pan/b2"; with no container
    // they are "./b1" and "./b2".
    std::string base = f.container.empty() ? "./" : "./" + f.container + "/";
    for (int k = 1; k <= f.count; ++k) r.checkPath(base + f.prefix + std::to_string(k), on, line);
}

StartFaces readStart(engine::RoomReading& r, const JValue& v) {
    if (v.isString()) {
        if (v.str == "asPlaced") return StartFaces::asPlaced();
        if (v.str == "shuffle") return StartFaces::shuffle();
        r.fail(v.line, "a start is \"asPlaced\", \"shuffle\" or an object");
    }
    r.onlyKeys(v, {"fixed", "fromLevel", "shuffle", "then"}, "a start");
    // The kinds are tried in a set order: "fixed" wins over "fromLevel", which wins over
    // "shuffle". "then" is read only along with "shuffle".
    if (const JValue* f = v.get("fixed")) return StartFaces::fixed(r.wholes(*f, "\"fixed\""));
    if (const JValue* l = v.get("fromLevel")) {
        std::string name = r.text(*l, "\"fromLevel\"");
        r.checkList(name, l->line);
        return StartFaces::fromLevel(name);
    }
    if (const JValue* s = v.get("shuffle")) {
        std::vector<int> range = r.wholes(*s, "\"shuffle\"");
        // Equal ends are accepted, so [3, 3] is a range of one face.
        if (range.size() != 2 || range[1] < range[0]) r.fail(s->line, "\"shuffle\" takes [lo, hi]");
        std::vector<int> then;
        if (const JValue* t = v.get("then")) then = r.wholes(*t, "\"then\"");
        return StartFaces::shuffle(range[0], range[1], then);
    }
    r.fail(v.line, "a start names \"fixed\", \"fromLevel\" or \"shuffle\"");
}

std::vector<int> readFaces(engine::RoomReading& r, const JValue& v, int count,
                           const std::string& what) {
    // One number is repeated for the whole family: 2 with a count of 3 gives {2, 2, 2}.
    if (v.isNumber()) return std::vector<int>(static_cast<size_t>(count), r.whole(v, what));
    std::vector<int> faces = r.wholes(v, what);
    // A shorter list is accepted and returned as it is, so users of the result must not assume one
    // entry per clip.
    if (static_cast<int>(faces.size()) > count)
        r.fail(v.line, what + " lists " + std::to_string(faces.size()) + " faces for " +
                           std::to_string(count) + " clips");
    return faces;
}

Gate readGate(engine::RoomReading& r, const JValue& v) {
    Gate g;
    // The short form names flags only and leaves g.when at the default that Gate gives it.
    if (v.isArray() || v.isString()) {
        g.flags = r.texts(v, "a gate");
    } else {
        r.onlyKeys(v, {"flags", "when"}, "a gate");
        g.flags = r.texts(r.need(v, "flags", "a gate"), "a gate's flags");
        if (const JValue* w = v.get("when"))
            g.when = r.choice<GateTest>(*w, "a gate's \"when\"",
                                        {{"withTaps", GateTest::WithTaps},
                                         {"atHandOff", GateTest::AtHandOff},
                                         {"both", GateTest::Both}});
    }
    for (const std::string& f : g.flags) r.checkFlag(f, v.line);
    return g;
}

HandOff readHandOff(engine::RoomReading& r, const JValue& v, const engine::Where& where) {
    r.onlyKeys(v, {"atDetection", "delayMs", "delayed"}, "a hand-off");
    HandOff h;
    if (const JValue* a = v.get("atDetection")) h.atDetection = r.actions(*a, where);
    if (const JValue* d = v.get("delayMs")) {
        h.delayMs = r.whole(*d, "\"delayMs\"");
        if (h.delayMs < 0) r.fail(d->line, "\"delayMs\" must not be below 0");
    }
    if (const JValue* d = v.get("delayed")) h.delayed = r.actions(*d, where);
    return h;
}

TapEvent readTapEvent(engine::RoomReading& r, const JValue& v) {
    // Anything the reading does not report as a press becomes a click.
    return r.tap(v, "\"tap\"") == engine::Tap::Press ? TapEvent::Press : TapEvent::Click;
}

std::string readFlag(engine::RoomReading& r, const JValue& v, const std::string& what) {
    std::string f = r.text(v, what);
    // An empty name stands for no flag, so there is nothing to check.
    if (!f.empty()) r.checkFlag(f, v.line);
    return f;
}

}  // namespace puzzles
