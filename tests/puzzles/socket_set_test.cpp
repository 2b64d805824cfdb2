// The socket set component against a stand-in level: a table of sets (room 1's three, and
// the kinds later rooms use) driven by short scripts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/runtime.h"
#include "puzzles/socket_set.h"

namespace {

using puzzles::FilledLook;
using puzzles::Socket;
using puzzles::SocketKind;
using puzzles::SocketSetMember;

// Clips the sets show their sockets and containers with.
const char* kSymbols = R"({"symbols": {
  "two": {"frames": 2, "size": [10, 10]},
  "four": {"frames": 4, "size": [10, 10]},
  "eight": {"frames": 8, "size": [10, 10]}
}})";

class StandInLevel : public puzzles::SocketHost {
  public:
    bool flag(const std::string& name) const override {
        auto it = flags.find(name);
        return it != flags.end() && it->second;
    }
    void setFlag(const std::string& name, bool value) override { flags[name] = value; }
    int selectedItem() const override { return selected; }
    std::string sceneLabel() const override { return scene; }
    orv::DisplayObject* find(const std::string& path) const override {
        auto it = clips.find(path);
        return it == clips.end() || !shown ? nullptr : it->second.get();
    }
    void removeobj(int item) override { note("spend_" + std::to_string(item)); }
    void hideIcon(int item) override { note("hide_" + std::to_string(item)); }
    bool stackComplete(int item) const override { return complete.count(item) > 0; }
    int stackCount(int item) const override {
        auto it = units.find(item);
        return it == units.end() ? 0 : it->second;
    }
    void takeUnit(int item) override {
        --units[item];
        note("unit_" + std::to_string(item));
    }
    void interstitial() override { note("ad"); }
    void later(int ms, std::function<void()> fn) override {
        timers.push_back({now + ms, std::move(fn)});
    }

    void wait(int ms) {
        int until = now + ms;
        for (;;) {
            size_t next = timers.size();
            for (size_t i = 0; i < timers.size(); ++i)
                if (timers[i].due <= until &&
                    (next == timers.size() || timers[i].due < timers[next].due))
                    next = i;
            if (next == timers.size()) break;
            auto t = std::move(timers[next]);
            timers.erase(timers.begin() + static_cast<long>(next));
            now = t.due;
            t.fn();
        }
        now = until;
    }
    void note(const std::string& s) { log += (log.empty() ? "" : ",") + s; }

    std::map<std::string, bool> flags;
    int selected = 0;
    std::string scene = "s4";
    bool shown = true;  // false: the container's scene has been left
    std::map<std::string, orv::DisplayPtr> clips;
    std::map<int, int> units;
    std::set<int> complete;
    std::string log;
    struct Timer {
        int due;
        std::function<void()> fn;
    };
    std::vector<Timer> timers;
    int now = 0;
};

// The sets under test, by name. Looks are paths of clips the stand-in level holds.
SocketSetMember memberNamed(const std::string& name, StandInLevel& lv) {
    SocketSetMember m;
    auto opaque = [](std::string h, int item, std::string flag) {
        return Socket{h, item, flag, SocketKind::Single, "puzzle/" + h, FilledLook::Opaque};
    };
    auto framed = [](std::string h, int item, std::string flag, int frame, std::string parent) {
        return Socket{h,    item, flag, SocketKind::Single, parent + "/" + h, FilledLook::Frame,
                      frame};
    };
    if (name == "picture") {  // room 1: pieces shown at alpha 1, in s4, 100 ms, once
        m.sockets = {opaque("img1", 6, "a15"), opaque("img2", 9, "a16"), opaque("img3", 3, "a17")};
        m.scene = "s4";
        m.once = "b5";
        m.open = {"puzzle", 2};
    } else if (name == "jar") {  // room 1: stars on frame 2, anywhere, one interstitial
        m.sockets = {framed("star1", 19, "a18", 2, "jar"), framed("star2", 20, "a19", 2, "jar"),
                     framed("star3", 16, "a20", 2, "jar")};
        m.once = "a21";
        m.open = {"jar", 2};
        m.interstitial = true;
    } else if (name == "gems") {  // room 1: gated by the paper, which leaves at completion
        m.sockets = {framed("pp1", 10, "b1", 2, "diam"), framed("pp2", 15, "b2", 3, "diam"),
                     framed("pp3", 22, "b3", 4, "diam")};
        m.gates = {"b7"};
        m.scene = "s4";
        m.once = "b4";
        m.spendAtCompletion = {18};
        m.open = {"diam", 2};
    } else if (name == "stack") {  // one unit of stack item 7 per socket, spent at completion
        for (int k = 1; k <= 3; ++k) {
            std::string h = "dim" + std::to_string(k);
            m.sockets.push_back({h, 7, "u" + std::to_string(k), SocketKind::StackUnit, "box/" + h,
                                 FilledLook::Hidden});
        }
        m.once = "open1";
        m.spendAtCompletion = {7};
        lv.units[7] = 3;
    } else if (name == "shared") {  // item 9 serves two sockets
        m.sockets = {{"h1", 9, "s1f", SocketKind::Shared, "box/h1", FilledLook::Frame, 2},
                     {"h2", 9, "s2f", SocketKind::Shared, "box/h2", FilledLook::Frame, 2}};
        m.once = "open2";
    } else if (name == "counting") {  // one hotspot takes all five units, 300 ms, no once flag
        m.sockets = {
            {"hole", 14, "c1", SocketKind::Counting, "box/hole", FilledLook::FramePerUnit, 0, 5}};
        m.checkDelayMs = 300;
        m.completed = [&lv] { lv.note("open"); };
        lv.units[14] = 5;
    } else if (name == "noOnce") {  // two sockets, 300 ms, no once flag
        m.sockets = {framed("h1", 1, "f1", 2, "box"), framed("h2", 2, "f2", 2, "box")};
        m.checkDelayMs = 300;
        m.interstitial = true;
    } else if (name == "atOnce") {  // the check runs inside the fill
        m.sockets = {framed("h1", 1, "f1", 2, "box"), framed("h2", 2, "f2", 2, "box")};
        m.checkDelayMs = 0;
        m.once = "done";
        m.open = {"box", 2};
    } else if (name == "groups") {  // two halves with their own effect, then the whole
        for (int k = 1; k <= 4; ++k)
            m.sockets.push_back(
                framed("h" + std::to_string(k), k, "g" + std::to_string(k), 2, "box"));
        m.groups = {{{0, 1}, "half1", [&lv] { lv.note("half1"); }},
                    {{2, 3}, "half2", [&lv] { lv.note("half2"); }}};
        m.once = "all";
        m.completed = [&lv] { lv.note("all"); };
    } else if (name == "oneHotspot") {  // two sockets behind one hotspot: the item decides
        m.sockets = {{"hole", 3, "x3", SocketKind::Single, "box/d1", FilledLook::Frame, 2},
                     {"hole", 4, "x4", SocketKind::Single, "box/d2", FilledLook::Frame, 2}};
        m.once = "both";
    } else if (name == "leaves") {  // room 7: one jewel each, each fill hides its hotspot
        for (int k = 1; k <= 2; ++k) {
            std::string n = std::to_string(k);
            Socket s{"h" + n,           18, "use" + n, SocketKind::StackUnit, "box/d" + n,
                     FilledLook::Frame, 2};
            s.effect = [&lv, n] {
                if (orv::DisplayObject* o = lv.find("box/h" + n)) o->visible = false;
            };
            m.sockets.push_back(s);
        }
        m.checkDelayMs = 300;
        m.interstitial = true;
        m.completed = [&lv] { lv.note("s33"); };
        lv.units[18] = 2;
    } else if (name == "countingHides") {  // one hotspot takes both units, then hides
        // The effect sees the socket's flag as the fill left it: set once the stack is empty.
        m.sockets = {
            {"hole", 14, "c1", SocketKind::Counting, "box/hole", FilledLook::FramePerUnit, 0, 2}};
        m.sockets[0].effect = [&lv] {
            if (!lv.flag("c1")) return;
            if (orv::DisplayObject* o = lv.find("box/h4")) o->visible = false;
        };
        m.checkDelayMs = 0;
        lv.units[14] = 2;
    } else if (name == "ownEffect") {  // each fill also runs the socket's own effect
        m.sockets = {framed("h1", 1, "f1", 2, "box"), framed("h2", 2, "f2", 2, "box")};
        for (Socket& s : m.sockets) s.effect = [&lv, h = s.hotspot] { lv.note("effect_" + h); };
        m.once = "done";
        m.interstitial = true;
    } else if (name == "frameTest") {  // a socket that takes a fill only on its frame 1
        m.sockets = {{"h1", 1, "f1", SocketKind::Single, "box/h1", FilledLook::Frame, 2, 0, 1}};
        m.once = "done";
    }
    return m;
}

struct World {
    orv::Runtime rt;
    StandInLevel lv;
    std::unique_ptr<puzzles::SocketSet> set;

    explicit World(const std::string& setName) {
        orv::loadSymbolText(kSymbols, "socket-set-test", rt.library());
        auto clip = [&](const char* sym) { return rt.library().create(sym); };
        for (const char* p : {"puzzle", "jar", "diam", "box"}) lv.clips[p] = clip("two");
        for (const char* p : {"puzzle/img1", "puzzle/img2", "puzzle/img3"}) {
            lv.clips[p] = clip("two");
            lv.clips[p]->alpha = 0.3;
        }
        for (const char* p : {"jar/star1", "jar/star2", "jar/star3", "box/h1", "box/h2", "box/h3",
                              "box/h4", "box/d1", "box/d2", "box/dim1", "box/dim2", "box/dim3"})
            lv.clips[p] = clip("two");
        for (const char* p : {"diam/pp1", "diam/pp2", "diam/pp3"}) lv.clips[p] = clip("four");
        lv.clips["box/hole"] = clip("eight");
        set = std::make_unique<puzzles::SocketSet>(lv, memberNamed(setName, lv));
    }

    orv::Clip& clipAt(const std::string& path) {
        return dynamic_cast<orv::Clip&>(*lv.clips.at(path));
    }

    // Commands separated by ';': select N | tap HOTSPOT | refused HOTSPOT | wait MS |
    // flag NAME 0|1 | scene LABEL | complete ITEM | goto PATH N | leave | come back | restore |
    // expect log A,B ("-": nothing since the last) | expect flag NAME 0|1 |
    // expect frame PATH N | expect alpha PATH A | expect visible PATH 0|1 | expect units ITEM N
    void run(const std::string& script) {
        std::stringstream all(script);
        size_t logSeen = 0;
        for (std::string cmd; std::getline(all, cmd, ';');) {
            std::istringstream in(cmd);
            std::vector<std::string> w;
            for (std::string s; in >> s;) w.push_back(s);
            if (w.empty()) continue;
            SCOPED_TRACE(cmd);
            if (w[0] == "select") {
                lv.selected = std::stoi(w[1]);
            } else if (w[0] == "tap") {
                EXPECT_TRUE(set->fill(w[1])) << "the fill was refused";
            } else if (w[0] == "refused") {
                std::string before = lv.log;
                auto flags = lv.flags;
                EXPECT_FALSE(set->accepts(w[1]));
                EXPECT_FALSE(set->fill(w[1]));
                EXPECT_EQ(lv.log, before);
                EXPECT_EQ(lv.flags, flags);
            } else if (w[0] == "wait") {
                lv.wait(std::stoi(w[1]));
            } else if (w[0] == "flag") {
                lv.flags[w[1]] = w[2] == "1";
            } else if (w[0] == "scene") {
                lv.scene = w[1];
            } else if (w[0] == "complete") {
                lv.complete.insert(std::stoi(w[1]));
            } else if (w[0] == "leave") {
                lv.shown = false;
            } else if (w[0] == "come") {
                lv.shown = true;
                for (auto& [path, c] : lv.clips) {
                    if (auto* clip = dynamic_cast<orv::Clip*>(c.get())) clip->gotoAndStop(1);
                    c->visible = true;
                    c->alpha = path.rfind("puzzle/img", 0) == 0 ? 0.3 : 1;
                }
            } else if (w[0] == "goto") {
                clipAt(w[1]).gotoAndStop(std::stoi(w[2]));
            } else if (w[0] == "restore") {
                set->restore();
            } else if (w[0] == "expect" && w[1] == "log") {
                std::string since = lv.log.size() > logSeen ? lv.log.substr(logSeen) : "";
                if (!since.empty() && since[0] == ',') since = since.substr(1);
                EXPECT_EQ(since.empty() ? "-" : since, w[2]);
                logSeen = lv.log.size();
            } else if (w[0] == "expect" && w[1] == "flag") {
                EXPECT_EQ(lv.flag(w[2]), w[3] == "1") << w[2];
            } else if (w[0] == "expect" && w[1] == "frame") {
                EXPECT_EQ(clipAt(w[2]).currentFrame(), std::stoi(w[3])) << w[2];
            } else if (w[0] == "expect" && w[1] == "alpha") {
                EXPECT_DOUBLE_EQ(lv.clips.at(w[2])->alpha, std::stod(w[3])) << w[2];
            } else if (w[0] == "expect" && w[1] == "visible") {
                EXPECT_EQ(lv.clips.at(w[2])->visible, w[3] == "1") << w[2];
            } else if (w[0] == "expect" && w[1] == "units") {
                EXPECT_EQ(lv.stackCount(std::stoi(w[2])), std::stoi(w[3]));
            } else {
                ADD_FAILURE() << "unknown command";
            }
        }
    }
};

struct Case {
    const char* name;
    const char* set;
    const char* script;
};

const Case kCases[] = {
    // Room 1's picture: any order, each piece only in its socket, open 100 ms after the third.
    {"PiecesInAnyOrderOpenAfterTheLast", "picture",
     "select 9; refused img1; tap img2; expect alpha puzzle/img2 1; expect flag a16 1;"
     "select 3; tap img3; select 6; tap img1; expect log spend_9,spend_3,spend_6;"
     "wait 99; expect flag b5 0; expect frame puzzle 1;"
     "wait 1; expect flag b5 1; expect frame puzzle 2; expect log -"},
    {"PictureOnlyInItsScene", "picture", "select 6; scene s1; refused img1; scene s4; tap img1"},
    {"FilledSocketTakesNothingMore", "picture",
     "select 6; tap img1; refused img1; select 9; refused img1"},
    // The check that runs after the scene was left opens only what is shown; the flags bring
    // the look back on the next entry.
    {"CheckAfterLeavingRestoresOnEntry", "picture",
     "select 6; tap img1; select 9; tap img2; select 3; tap img3; leave; wait 100;"
     "expect flag b5 1; come back; expect frame puzzle 1; restore; expect frame puzzle 2;"
     "expect alpha puzzle/img1 1; expect alpha puzzle/img3 1"},
    // Room 1's jar: two quick fills schedule two checks; it opens once, one request.
    {"QuickFillsOpenOnce", "jar",
     "select 19; tap star1; wait 100; expect log spend_19;"
     "select 20; tap star2; select 16; tap star3; wait 100;"
     "expect flag a21 1; expect frame jar 2; expect log spend_20,spend_16,ad;"
     "wait 1000; expect log -"},
    {"JarAnywhere", "jar", "scene s9; select 20; tap star2; expect frame jar/star2 2"},
    // Room 1's gem lock: nothing before the paper; the paper leaves when it opens.
    {"GemLockGatedByThePaper", "gems",
     "select 10; refused pp1; flag b7 1; tap pp1; expect frame diam/pp1 2;"
     "select 15; tap pp2; expect frame diam/pp2 3; select 22; tap pp3; expect frame diam/pp3 4;"
     "wait 100; expect flag b4 1; expect frame diam 2; expect log "
     "spend_10,spend_15,spend_22,spend_18"},
    {"RestoreShowsOnlyFilledSockets", "gems",
     "flag b7 1; select 15; tap pp2; come back; restore;"
     "expect frame diam/pp1 1; expect frame diam/pp2 3; expect frame diam/pp3 1; expect frame diam "
     "1"},
    // Stack units: refused until the stack is complete; one unit per socket.
    {"StackUnitsOnlyWhenComplete", "stack",
     "select 7; refused dim1; complete 7; tap dim1; expect units 7 2; expect visible box/dim1 0;"
     "refused dim1; tap dim2; tap dim3; expect units 7 0; wait 100;"
     "expect flag open1 1; expect log unit_7,unit_7,unit_7,spend_7"},
    // A shared item: hidden at the first of its sockets, spent at the last.
    {"SharedItemSpentAtItsLastSocket", "shared",
     "select 9; tap h2; expect log hide_9; tap h1; expect log spend_9; wait 100;"
     "expect flag open2 1"},
    // A counting socket takes every unit, one per use, and is full when the stack is empty.
    {"CountingSocketTakesEveryUnit", "counting",
     "complete 14; select 14; tap hole; expect frame box/hole 2; tap hole; tap hole; tap hole;"
     "expect flag c1 0; expect frame box/hole 5; wait 300; expect log "
     "unit_14,unit_14,unit_14,unit_14;"
     "tap hole; expect flag c1 1; expect frame box/hole 6; refused hole; wait 300; expect log "
     "unit_14,open;"
     "come back; restore; expect frame box/hole 6"},
    // Without a once flag, two fills less than the delay apart complete twice.
    {"NoOnceFlagCompletesTwiceOnQuickFills", "noOnce",
     "select 1; tap h1; select 2; tap h2; wait 300; expect log spend_1,spend_2,ad,ad"},
    {"NoOnceFlagSpacedFillsCompleteOnce", "noOnce",
     "select 1; tap h1; wait 300; select 2; tap h2; wait 300; expect log spend_1,spend_2,ad"},
    {"CheckAtOnce", "atOnce",
     "select 1; tap h1; expect flag done 0; select 2; tap h2; expect flag done 1; expect frame box "
     "2"},
    // Sub-groups react once each when full, then the whole set.
    {"GroupsReactOnTheirOwn", "groups",
     "select 1; tap h1; select 3; tap h3; wait 100; expect log spend_1,spend_3;"
     "select 2; tap h2; wait 100; expect log spend_2,half1; select 4; tap h4; wait 100;"
     "expect log spend_4,half2,all; expect flag half1 1; expect flag all 1"},
    // A socket's own effect runs once per fill, after the spend, before the delayed check.
    {"EachFillRunsItsSocketsOwnEffect", "ownEffect",
     "select 1; tap h1; expect log spend_1,effect_h1; refused h1; select 2; tap h2;"
     "expect frame box/h2 2; expect log spend_2,effect_h2; wait 100; expect log ad"},
    {"TheItemDecidesBetweenSocketsOfOneHotspot", "oneHotspot",
     "select 4; tap hole; expect frame box/d2 2; expect frame box/d1 1; select 5; refused hole;"
     "select 3; tap hole; wait 100; expect flag both 1"},
    {"SocketMustShowItsFrame", "frameTest",
     "select 1; goto box/h1 2; refused h1; goto box/h1 1; tap h1; expect frame box/h1 2"},
    {"NoSelectionTakesNothing", "picture", "refused img1; refused img2; refused nothing"},
    // A socket may hide its hotspot at the fill; the set's completion runs after every fill
    // whose check finds it full.
    {"AFillHidesItsHotspot", "leaves",
     "complete 18; select 18; tap h2; expect visible box/h2 0; expect visible box/h1 1;"
     "expect frame box/d2 2; expect units 18 1; refused h2; wait 300; expect log unit_18"},
    {"LastFillsCloserThanTheDelayCompleteTwice", "leaves",
     "complete 18; select 18; tap h1; wait 100; tap h2; wait 200; expect log "
     "unit_18,unit_18,ad,s33;"
     "wait 100; expect log ad,s33; wait 1000; expect log -"},
    {"LastFillsFartherApartThanTheDelayCompleteOnce", "leaves",
     "complete 18; select 18; tap h1; wait 400; tap h2; wait 300; expect log "
     "unit_18,unit_18,ad,s33;"
     "wait 1000; expect log -"},
    // A counting socket's flag is set by the fill that empties its stack, before its effect.
    {"ACountingSocketHidesItsHotspotOnceEmpty", "countingHides",
     "complete 14; select 14; tap hole; expect visible box/h4 1; tap hole;"
     "expect visible box/h4 0"},
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SocketSetTable : public ::testing::TestWithParam<Case> {};

TEST_P(SocketSetTable, Plays) {
    World world(GetParam().set);
    world.run(GetParam().script);
}

INSTANTIATE_TEST_SUITE_P(Sets, SocketSetTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

}  // namespace
