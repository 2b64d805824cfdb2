// The rooms' descriptions against their content: every shipped room loads and binds its
// classes, and a broken room file stops the load with the file, the line and what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/room_catalog.h"
#include "engine/room_level.h"
#include "platform/content_loader.h"
#include "platform/errors.h"
#include "platform/library.h"
#include "rooms/built_in_rooms.h"
#include "shell/register.h"

namespace {

// Runs on the real content folder with the same registrations the rooms need, so a class name
// mistyped in a room file shows here and not first in play.
TEST(ShippedRooms, EveryRoomLoadsAndBindsItsClasses) {
    orv::Library lib;
    registerShellClasses(lib);
    registerBuiltInRooms(lib);
    orv::StageInfo info = orv::loadContent(ORVANEL_CONTENT_DIR, lib);
    // With an empty room list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(info.rooms.empty());
    for (const std::string& room : info.rooms) {
        SCOPED_TRACE(room);
        EXPECT_TRUE(lib.hasClass(room));
    }
    // Every class a symbol of a room file names is bound: nothing falls back to a plain clip.
    for (const auto& [name, def] : lib.symbols()) {
        // Symbols without a class are plain clips by intent, and those from files outside a rooms
        // folder are not this test's concern; both are passed over.
        if (def.className.empty() || def.file.find("/rooms/") == std::string::npos) continue;
        EXPECT_TRUE(lib.hasClass(def.className)) << name << " names " << def.className;
    }
}

// A room of two scenes on level 1's profile, with one prop and one puzzle, and a room
// section that a row breaks in one place.
const char* const kSymbols = R"(
  "level1": {"class": "level1", "frames": 2, "labels": {"s1": 1, "s2": 2}, "children": [
    {"name": "box", "symbol": "box_sym", "frames": 1},
    {"name": "lid", "symbol": "plain", "frames": 2},
    {"name": "pan_mc", "symbol": "panel_sym"}
  ]},
  "box_sym": {"class": "t_box", "frames": 2, "children": [{"name": "knob", "symbol": "plain"}]},
  "panel_sym": {"children": [{"name": "close_mc", "symbol": "plain"},
                             {"name": "hitobj1", "symbol": "plain"},
                             {"name": "hitstobj1", "symbol": "plain"}]},
  "lock_sym": {"class": "t_lock", "children": [{"name": "p1", "symbol": "plain"}]},
  "plain": {}
)";

// Wraps a row's text into a whole file: the shared symbols first, then a room section for level1.
// The row supplies the section's remaining fields without a comma at its end, because the two
// closing braces follow it directly.
std::string roomFile(const std::string& room) {
    return "{\"symbols\": {" + std::string(kSymbols) + "},\n\"room\": {\"level\": \"level1\",\n" +
           room + "}}";
}

// Loads a room in the order the tests here rely on: the registrations, the symbols, the references
// between them, and the room section last, since its paths and names are checked against all of
// these. A ContentError from any step reaches the caller.
void load(const std::string& room) {
    orv::Library lib;
    registerBuiltInRooms(lib);  // the catalogue, the families and the rooms' own code
    orv::loadSymbolText(roomFile(room), "t.json", lib);
    orv::checkReferences(lib);
    lib.readSections();
}

struct BrokenRoom {
    const char* name;
    std::string room;
    // Compared as a part of the error's text, so a row may give just the beginning or the middle
    // of the sentence. The line number itself is not compared.
    std::string message;  // what the error says, after "t.json:LINE: "
};

// Each row is a room that would load but for one mistake, so the message can be tied to it. The
// shared flags line declares "a" with 3, which gives a1 to a3: that is why 'a4' in UnknownFlag is
// refused while a1 is a good name elsewhere. Rows about paths lean on kSymbols: box is placed on
// frame 1 only, so hiding it in s2, which is frame 2, fails although the name exists.
std::vector<BrokenRoom> brokenRooms() {
    const std::string flags = R"("flags": {"a": 3, "temp": 2},)";
    return {
        {"MistypedPath", flags + R"("scenes": {"s1": {"do": [{"frame": ["box/knop", 2]}]}})",
         "path 'box/knop' of scene 's1': 'knop' is not placed in 'box_sym'"},
        {"PathNotOnItsFrame", flags + R"("scenes": {"s2": {"do": [{"hide": "box"}]}})",
         "path 'box' of scene 's2': 'box' is not placed in 'level1' on frame 2"},
        {"UnknownFlag", flags + R"("scenes": {"s1": {"do": [{"if": "a4", "hide": "box"}]}})",
         "'a4' is not one of the level's flags"},
        {"UnknownAction", flags + R"("scenes": {"s1": {"do": ["open_box"]}})",
         "'open_box' is not an action of the level"},
        {"ItemOutOfRange", flags + R"("useRules": [{"item": 25, "target": "box", "do": []}])",
         "item 25 is out of range (the level has items 1 to 24)"},
        {"UnknownScene", flags + R"("sceneTable": ["", "s9"])",
         "'s9' is not a scene label of 'level1'"},
        {"UnknownConsume", flags + R"("scenes": {"s1": {"do": [{"consume": "freefun9"}]}})",
         "'freefun9' is not one of the level's guarded consumes"},
        {"LockOutsideAPuzzle", flags + R"("scenes": {"s1": {"do": [{"lock": true}]}})",
         "\"lock\" is a puzzle's step"},
        {"PropPathOnItsSymbol",
         flags + R"("props": {"t_box": {"frames": {"1": {"do": [{"hide": "./knab"}]}}}})",
         "path './knab' of prop 't_box' frame 1: 'knab' is not placed in 'box_sym' on frame 1"},
        {"PropBoundToNothing", flags + R"("props": {"t_nothing": {}})",
         "no symbol of the content is bound to 't_nothing'"},
        {"PuzzleClipMissing",
         flags +
             R"("puzzles": {"t_lock": {"family": "dialLock", "rows": [{"dials": ["", "p", 2]}]}})",
         "path './p2' of puzzle 't_lock': 'p2' is not placed in 'lock_sym' on frame 1"},
        {"UnknownFamily", flags + R"("puzzles": {"t_lock": {"family": "maze"}})",
         "puzzle 't_lock': unknown family 'maze'"},
        {"IconFrameWithoutItsFrame",
         flags + R"("scenes": {"s1": {"do": [{"if": {"iconFrame": [2]}, "hide": "box"}]}})",
         "\"iconFrame\" takes [item, frame]"},
        {"UseHotspotPlacedNowhere",
         R"("profile": 8, )" + flags + R"("useRules": [{"item": 2, "hotspot": 9, "do": []}])",
         "no child named 'hitobj9' is placed anywhere in 'level1'"},
        {"UnknownField", flags + R"("scnes": {})", "room: unknown field \"scnes\""},
        {"UnknownTarget", flags + R"("useRules": [{"item": 2, "target": "bx", "do": []}])",
         "no child named 'bx' is placed anywhere in 'level1'"},
        {"SequenceLockUnknownNumber",
         flags + R"("puzzles": {"t_lock": {"family": "sequenceLock", "controls": ["", "p", 1],
                                  "steps": [1], "reset": {"delayMs": 300, "levelCopy": "myvar"}}})",
         "'myvar1' is not one of the level's whole-number fields"},
        {"ProfilePastAnInt", flags + R"("profile": 1e300)", "no engine profile for level 'level1'"},
        {"ListFacesUnknownList",
         flags + R"("scenes": {"s1": {"do": [{"listFaces": {"clips": ["box", "knob", 1],
                                                        "list": "ranArray"}}]}})",
         "'ranArray' is not one of the level's lists"},
        {"ListFacesClipMissing", flags + R"("lists": {"start": [2]},
                    "scenes": {"s1": {"do": [{"listFaces": {"clips": ["box", "knob", 2],
                                                             "list": "start"}}]}})",
         "path 'box/knob1' of scene 's1': 'knob1' is not placed in 'box_sym'"},
        {"PanelWithoutClose", flags + R"("panels": [{"item": 2, "panel": "pan_mc"}])",
         "a panel needs \"close\""},
        {"SocketFillHidesWhatIsNotThere",
         flags + R"("socketSets": {"gems": {"sockets": [{"hotspot": "box", "item": 2, "flag": "a1",
                                   "look": "lid", "onFill": [{"hide": "box/knop"}]}]}})",
         "path 'box/knop' of socket set 'gems': 'knop' is not placed in 'box_sym'"},
    };
}

// GoogleTest finds this by the argument's type and shows the row's name in its output in place of
// the struct's contents.
void PrintTo(const BrokenRoom& b, std::ostream* os) {
    *os << b.name;
}

class BrokenRoomFile : public testing::TestWithParam<BrokenRoom> {};

// The load may stop in any of its steps; what counts is that a ContentError leaves it. An
// exception of another type is not caught here and fails the row.
TEST_P(BrokenRoomFile, StopsTheLoadNamingFileLineAndWhat) {
    const BrokenRoom& b = GetParam();
    try {
        load(b.room);
        // Reached only when nothing was thrown, which would otherwise leave the row without a
        // single check.
        FAIL() << "the room loaded";
    } catch (const orv::ContentError& e) {
        std::string what = e.what();
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the file's name.
        EXPECT_EQ(what.rfind("t.json:", 0), 0u) << what;
        EXPECT_NE(what.find(b.message), std::string::npos) << what;
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rows, BrokenRoomFile, testing::ValuesIn(brokenRooms()),
                         [](const auto& info) { return std::string(info.param.name); });

// On profile 8 hotspot 1 stands for the child hitobj1. kSymbols places it in panel_sym, not among
// level1's own children, so the load succeeds only if the search goes down into placed clips.
TEST(RoomFile, AUseHotspotMayLieInsideAPanel) {
    orv::Library lib;
    registerBuiltInRooms(lib);
    orv::loadSymbolText(
        roomFile(R"("profile": 8, "useRules": [{"item": 2, "hotspot": 1, "do": []}])"), "t.json",
        lib);
    orv::checkReferences(lib);
    EXPECT_NO_THROW(lib.readSections());
    // On level 4's profile rules name their hotspot by number: hitstobj1 is in the panel.
    EXPECT_NO_THROW(load(R"("profile": 4, "flags": {"use": 1},
        "useRules": [{"item": 2, "hotspot": 1, "do": [{"set": "use1"}]}])"));
}

// The counterpart of the broken rows: the same kinds of fields, all with names that exist. The
// sequence lock has one step and levelCopy "myvar", which asks for the number field myvar1;
// "numbers" declares it here, and leaving it out is what SequenceLockUnknownNumber does. The path
// './knob' starts at the prop's own symbol, box_sym, whereas 'box' starts at the level.
TEST(RoomFile, AGoodRoomLoadsAndBindsItsLevelPropAndPuzzle) {
    orv::Library lib;
    registerBuiltInRooms(lib);
    orv::loadSymbolText(roomFile(R"("flags": {"a": 3},
        "scenes": {"s1": {"entry": "main", "arm": [{"use": "box"}],
                          "do": [{"if": ["a1", "!a2"], "frame": ["box", 2]},
                                 {"noPointer": "box"}]}},
        "props": {"t_box": {"frames": {"1": {"arm": [{"tap": "./knob", "do": [{"set": "a3"}]}]}}}},
        "numbers": ["myvar1"],
        "puzzles": {"t_lock": {"family": "sequenceLock", "controls": ["", "p", 1], "steps": [1],
                               "reset": {"delayMs": 300, "levelCopy": "myvar"},
                               "handOff": {"delayed": [{"set": "a1"}, {"frame": [".", 1]}]}}})"),
                        "t.json", lib);
    orv::checkReferences(lib);
    EXPECT_NO_THROW(lib.readSections());
    // These names get no class from this test's own code, so finding all three shows that the room
    // description bound the level, the prop and the puzzle.
    EXPECT_TRUE(lib.hasClass("level1"));
    EXPECT_TRUE(lib.hasClass("t_box"));
    EXPECT_TRUE(lib.hasClass("t_lock"));
}

// Levels 4-9 name a use hotspot by its number: it may lie on the level or deeper, in a panel.
TEST(RoomFile, AUseHotspotMayLieInAPanel) {
    // A loader with content of its own, hiding the namespace's load() in this test. It places
    // hitobj1 directly on level6 and hitobj6 inside the panel, and the argument picks the hotspot
    // the rule names.
    auto load = [](int hotspot) {
        orv::Library lib;
        registerBuiltInRooms(lib);
        orv::loadSymbolText(R"({"symbols": {
            "level6": {"frames": 1, "labels": {"bg1": 1}, "children": [
              {"name": "hitobj1", "symbol": "u_plain"},
              {"name": "panel1_mc", "symbol": "u_panel"}]},
            "u_panel": {"children": [{"name": "hitobj6", "symbol": "u_plain"}]},
            "u_plain": {}},
          "room": {"level": "level6", "flags": {"use": 9},
                   "useRules": [{"item": 3, "hotspot": )" +
                                std::to_string(hotspot) + R"(, "once": "use1", "do": []}]}})",
                            "t.json", lib);
        orv::checkReferences(lib);
        lib.readSections();
    };
    // 1 lies on the level itself and 6 one step deeper, in panel1_mc; both must be found.
    EXPECT_NO_THROW(load(1));
    EXPECT_NO_THROW(load(6));
    try {
        load(9);
        FAIL() << "the room loaded";
    } catch (const orv::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "t.json:8: no child named 'hitobj9' is placed anywhere in 'level6'"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace

namespace {

// A room with code of its own: its class is made from the description and its actions are
// names the room file may call.
class CodeLevel : public engine::RoomLevel {
  public:
    // The catalogue hands over the room's description when the level is made, and the base class
    // takes it; a room class with code needs a constructor of this form.
    explicit CodeLevel(engine::RoomPtr room) : RoomLevel(std::move(room)) {}
    void ring() { ++rings; }
    int rings = 0;
};

// The same text is loaded twice, with and without the action registered, so the registration alone
// decides the outcome. Only the name is checked: no level is created, and ring() isn't called by
// loading.
TEST(RoomFile, ARoomsOwnActionsAreNamesItsFileMayCall) {
    const std::string room = R"("flags": {"a": 1}, "scenes": {"s1": {"do": ["ring"]}})";
    {
        orv::Library lib;
        registerBuiltInRooms(lib);
        // Must come before readSections(), which looks up "ring" while it reads the scene's steps.
        // The lambda takes a CodeLevel, so an action can reach members that the plain RoomLevel
        // lacks.
        engine::RoomCatalog::of(lib).room<CodeLevel>("level1",
                                                     {{"ring", [](CodeLevel& l) { l.ring(); }}});
        orv::loadSymbolText(roomFile(room), "t.json", lib);
        EXPECT_NO_THROW(lib.readSections());
    }
    // A new library with nothing carried over from the block above, so "ring" is unknown in it.
    orv::Library lib;
    registerBuiltInRooms(lib);
    orv::loadSymbolText(roomFile(room), "t.json", lib);
    EXPECT_THROW(lib.readSections(), orv::ContentError);
}

}  // namespace
