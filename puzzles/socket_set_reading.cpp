// A socket set as a room file describes it, under "socketSets" with the room's name for it:
//   "gemLock": {"sockets": [{"hotspot": "pp1", "item": 10, "flag": "b1", "kind": "single",
//                            "look": "diam_mc/pp1", "filled": "frame", "frame": 2,
//                            "onFill": [..]}],
//               "gates": ["b7"], "scene": "s4", "checkDelayMs": 100, "once": "b4",
//               "spendAtCompletion": [18], "open": ["diam_mc", 2], "interstitial": true,
//               "if": [..], "completed": [..], "groups": [{"sockets": [0, 1], "once": "..",
//               "do": [..]}], "useRules": false}
// The set gives the level the actions "gemLock.restore" (every filled look and the open frame
// again) and, for a set without use rules, "gemLock.fill:pp1" for the room's own taps.
#include "engine/level.h"
#include "engine/room_catalog.h"
#include "engine/room_description.h"
#include "member_reading.h"
#include "socket_set_level.h"

namespace puzzles {

using orv::JValue;

namespace {

// Owns the socket set on behalf of one level and exposes it to the room's actions. The registered
// methods hold a pointer to this part, so it has to stay at one address for as long as they can be
// called; its set cannot be copied either, for the same reason.
class SocketSetPart : public engine::LevelPart {
  public:
    SocketSetPart(engine::Level& level, const std::string& name, SocketSetMember member,
                  bool useRules)
        : set_(level, std::move(member), useRules) {
        level.fields.method(name + ".restore", [this] { set_.restore(); });
        // With use rules a tap already reaches the set through the level's own dispatch, so no
        // fill actions are registered.
        if (useRules) return;
        // hotspots() drops repeats, so sockets that share a hotspot get one action, and the
        // selected item picks the socket at the tap.
        for (const std::string& h : set_.set().hotspots())
            level.fields.method(name + ".fill:" + h, [this, h] { set_.fillFrom(h); });
    }

  private:
    LevelSocketSet set_;
};

}  // namespace

// Works in two stages. While the room is read, the first function checks the description and turns
// it into plain values. The function it returns runs with a level and binds the conditions and
// actions to that level, which is not at hand during the reading.
engine::RoomCatalog::PartReader socketSetReader() {
    return [](const JValue& v, engine::RoomReading& r, const std::string& name) {
        std::string what = "socket set '" + name + "'";
        r.onlyKeys(v,
                   {"sockets", "gates", "scene", "if", "checkDelayMs", "once", "spendAtCompletion",
                    "open", "interstitial", "completed", "groups", "useRules"},
                   what);
        SocketSetMember m;
        // Stays 0 when no scene is named. Otherwise the scene's frame travels in `where`, so the
        // paths, actions and conditions below are read with it.
        int frame = 0;
        if (const JValue* s = v.get("scene")) {
            m.scene = r.text(*s, "\"scene\"");
            frame = r.frameOfLabel(m.scene, s->line);
        }
        engine::Where where;
        where.levelFrame = frame;
        where.what = what;
        const JValue& sockets = r.need(v, "sockets", what);
        // An empty list is refused too: full() is true for a set without sockets, so a check would
        // complete it straight away.
        if (!sockets.isArray() || sockets.arr.empty())
            r.fail(sockets.line, what + ": \"sockets\" must be a list");
        // One entry per socket, an empty one where onFill is absent, so that fillEffects[i]
        // belongs to m.sockets[i] when the effects are bound below.
        std::vector<engine::Actions> fillEffects;
        for (const JValue& e : sockets.arr) {
            r.onlyKeys(e,
                       {"hotspot", "item", "flag", "kind", "look", "filled", "frame", "units",
                        "neededFrame", "onFill"},
                       "a socket");
            Socket s;
            s.hotspot = r.text(r.need(e, "hotspot", "a socket"), "\"hotspot\"");
            r.checkPlaced(s.hotspot, e.line);
            s.item = r.whole(r.need(e, "item", "a socket"), "\"item\"");
            r.checkItem(s.item, e.line);
            s.flag = readFlag(r, r.need(e, "flag", "a socket"), "\"flag\"");
            if (const JValue* k = e.get("kind"))
                s.kind = r.choice<SocketKind>(*k, "\"kind\"",
                                              {{"single", SocketKind::Single},
                                               {"stackUnit", SocketKind::StackUnit},
                                               {"shared", SocketKind::Shared},
                                               {"counting", SocketKind::Counting}});
            s.look = r.text(r.need(e, "look", "a socket"), "\"look\"");
            r.checkPath(s.look, where, e.line);
            if (const JValue* f = e.get("filled"))
                s.filled = r.choice<FilledLook>(*f, "\"filled\"",
                                                {{"frame", FilledLook::Frame},
                                                 {"opaque", FilledLook::Opaque},
                                                 {"hidden", FilledLook::Hidden},
                                                 {"framePerUnit", FilledLook::FramePerUnit}});
            if (const JValue* f = e.get("frame")) s.frame = r.whole(*f, "\"frame\"");
            if (const JValue* u = e.get("units")) s.units = r.whole(*u, "\"units\"");
            if (const JValue* n = e.get("neededFrame"))
                s.neededFrame = r.whole(*n, "\"neededFrame\"");
            fillEffects.push_back(e.get("onFill") ? r.actions(*e.get("onFill"), where)
                                                  : engine::Actions{});
            m.sockets.push_back(std::move(s));
        }
        if (const JValue* g = v.get("gates")) {
            m.gates = r.texts(*g, "\"gates\"");
            for (const std::string& f : m.gates) r.checkFlag(f, g->line);
        }
        std::vector<engine::Condition> when;
        if (const JValue* c = v.get("if")) when = r.conditions(*c, where);
        if (const JValue* d = v.get("checkDelayMs"))
            m.checkDelayMs = r.whole(*d, "\"checkDelayMs\"");
        if (const JValue* o = v.get("once")) m.once = readFlag(r, *o, "\"once\"");
        if (const JValue* s = v.get("spendAtCompletion")) {
            m.spendAtCompletion = r.wholes(*s, "\"spendAtCompletion\"");
            for (int item : m.spendAtCompletion) r.checkItem(item, s->line);
        }
        if (const JValue* o = v.get("open")) {
            // Both entries are read by index below, so the length has to be exactly two.
            if (!o->isArray() || o->arr.size() != 2)
                r.fail(o->line, "\"open\" takes [path, frame]");
            m.open.path = r.text(o->arr[0], "\"open\"'s path");
            m.open.frame = r.whole(o->arr[1], "\"open\"'s frame");
            r.checkPath(m.open.path, where, o->line);
        }
        if (const JValue* i = v.get("interstitial"))
            m.interstitial = r.boolean(*i, "\"interstitial\"");
        engine::Actions completed;
        if (const JValue* c = v.get("completed")) completed = r.actions(*c, where);
        // Runs parallel to m.groups: a group without "do" still adds an empty entry, which keeps
        // the indexes aligned.
        std::vector<engine::Actions> effects;
        if (const JValue* g = v.get("groups")) {
            if (!g->isArray()) r.fail(g->line, "\"groups\" must be a list");
            for (const JValue& e : g->arr) {
                r.onlyKeys(e, {"sockets", "once", "do"}, "a group");
                SocketGroup grp;
                grp.sockets = r.wholes(r.need(e, "sockets", "a group"), "a group's sockets");
                // The sockets are read before the groups so that the indexes can be checked here.
                // With 3 sockets, 0 to 2 are valid. filled() answers false for anything else, so a
                // group with a wrong index would never be full.
                for (int i : grp.sockets)
                    if (i < 0 || i >= static_cast<int>(m.sockets.size()))
                        r.fail(e.line, "a group names socket " + std::to_string(i) + " of " +
                                           std::to_string(m.sockets.size()));
                if (const JValue* o = e.get("once")) grp.once = readFlag(r, *o, "\"once\"");
                m.groups.push_back(std::move(grp));
                effects.push_back(e.get("do") ? r.actions(*e.get("do"), where) : engine::Actions{});
            }
        }
        bool useRules = true;
        if (const JValue* u = v.get("useRules")) useRules = r.boolean(*u, "\"useRules\"");
        // These names must match the ones SocketSetPart registers later, when the part is built
        // for a level.
        r.addAction(name + ".restore");
        if (!useRules)
            for (const Socket& s : m.sockets) r.addAction(name + ".fill:" + s.hotspot);

        // Everything is captured by value, since the returned function outlives the locals of this
        // read.
        return [m, when, completed, effects, fillEffects, name,
                useRules](engine::Level& level) -> std::unique_ptr<engine::LevelPart> {
            // A fresh copy for each call: the functions put into it below hold this level's
            // pointer, while m stays free of any level.
            SocketSetMember member = m;
            engine::Level* lv = &level;
            // The conditions are evaluated anew at each test of a socket, not once here. With none
            // given, `when` stays unset and takes() skips it.
            if (!when.empty())
                member.when = [lv, when] { return engine::holds(when, lv->actionScope()); };
            if (!completed.empty())
                member.completed = [lv, completed] { engine::run(completed, lv->actionScope()); };
            // An empty action list leaves the socket's effect unset, and fill() skips an unset
            // effect.
            for (size_t i = 0; i < member.sockets.size(); ++i)
                if (!fillEffects[i].empty())
                    member.sockets[i].effect = [lv, e = fillEffects[i]] {
                        engine::run(e, lv->actionScope());
                    };
            for (size_t i = 0; i < member.groups.size(); ++i)
                if (!effects[i].empty())
                    member.groups[i].effect = [lv, e = effects[i]] {
                        engine::run(e, lv->actionScope());
                    };
            // The member moves into the part here, and the part's constructor adds the use rules
            // or fill actions to the level, so every function must be bound before this point.
            return std::make_unique<SocketSetPart>(level, name, std::move(member), useRules);
        };
    };
}

}  // namespace puzzles
