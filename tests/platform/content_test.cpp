/*
 * Checks how symbol files become a library and how bad ones are refused. The early tests and the
 * table of bad rows work on JSON held in strings; the ContentDir tests write a stage.json and
 * symbol files to a temporary folder and load that. Loading a text finds the faults inside it, and
 * a second pass over the library finds those between symbols, such as an unknown name or a loop. A
 * fault comes out as a ContentError whose message gives the file and, where the fault has one, the
 * line and the symbol or child, and the tests match those words.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/clip.h"
#include "platform/errors.h"
#include "platform/text_field.h"
#include "world.h"

namespace orv::test {
namespace {

TEST(Content, CommentsTrailingCommasAndTheRepeatFormForNumberedFamilies) {
    // The text mixes both comment styles and trailing commas, none of which plain JSON allows, so
    // the loader has to accept them before the layout can be tested at all.
    World w;
    loadSymbolText(R"({
      // the inventory bar
      "symbols": {
        /* six slots in two rows of four
           and two */
        "Bar": {"frames": 2, "children": [
          {"name": "pos", "symbol": "Slot", "at": [10, 20], "frames": [1, "end"],
           "repeat": {"from": 1, "to": 6, "step": [30, 0], "wrap": 4, "wrapStep": [0, 40]}},
        ]},
        "Slot": {"size": [25, 25]},
      },
    })",
                   "bar.json", w.lib());
    auto bar = w.create("Bar");
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->numChildren(), 6);
    struct Want {
        const char* name;
        double x, y;
    };
    // Members fill a row of four before the next row starts. pos4 is three steps along, at 10 + 3
    // * 30 = 100; pos5 opens the second row, back at x 10 and down to 20 + 40 = 60; pos6 is one
    // step further, at x 40.
    for (Want p : {Want{"pos1", 10, 20}, Want{"pos4", 100, 20}, Want{"pos5", 10, 60},
                   Want{"pos6", 40, 60}}) {
        DisplayObject& d = bar->need(p.name);
        EXPECT_EQ(d.x, p.x) << p.name;
        EXPECT_EQ(d.y, p.y) << p.name;
    }
    // "end" in the span stands for the symbol's last frame, and Bar has 2.
    EXPECT_EQ(w.lib().symbol("Bar")->children[0].lastFrame, 2);
    EXPECT_EQ(w.lib().symbol("Bar")->file, "bar.json");
}

struct Door : Clip {
    bool open = false;
};
struct Knob : Clip {};

TEST(Content, ClassRegistryBindsBySymbolNameOrByTheContentsClass) {
    World w;
    w.symbols(R"("Door": {"frames": 2}, "BrassKnob": {"class": "Knob"},
                 "Plain": {}, "Caption": {"kind": "text"})");
    // The classes are bound after the symbols are loaded, so create has to look up the class at
    // the time it makes an object.
    w.lib().registerClass<Door>("Door");
    w.lib().registerClass<Knob>("Knob");
    EXPECT_TRUE(w.lib().hasClass("Door"));
    EXPECT_FALSE(w.lib().hasClass("Plain"));
    auto door = w.create<Door>("Door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->totalFrames(), 2);  // the class still gets its symbol's timeline
    EXPECT_NE(w.create<Knob>("BrassKnob"), nullptr);
    EXPECT_NE(w.create<Clip>("Plain"), nullptr);
    // Plain has no class bound to it and comes out as a Clip; asking for it as a Door gives null,
    // not an exception.
    EXPECT_EQ(w.create<Door>("Plain"), nullptr);
    EXPECT_NE(w.create<TextField>("Caption"), nullptr);
    EXPECT_EQ(w.lib().create("Missing"), nullptr);
    // A name is bound once: a second binding is a fault of the game's wiring.
    EXPECT_THROW(w.lib().registerClass<Knob>("Door"), ContentError);
}

// One content text that must be refused. Each fragment is looked for on its own anywhere in the
// message, so a row fixes neither the order of the fragments nor the words between them.
struct BadRow {
    const char* name;
    std::string text;  // a whole file, "bad.json"
    std::vector<const char*> fragments;
};

// `count` children of symbol E named c1, c2, ... placed by symbol Room.
std::string roomWithChildren(int count) {
    std::string t = "{\"symbols\": {\"E\": {}, \"Room\": {\"children\": [\n";
    for (int i = 1; i <= count; ++i)
        t += std::string(i > 1 ? "," : "") + "{\"name\": \"c" + std::to_string(i) +
             "\", \"symbol\": \"E\"}";
    return t + "]}}}";
}

// Symbols S0 .. S<n-1>, each placing the next one.
std::string chainOfSymbols(int n) {
    // The last symbol places nothing, so the chain ends there. With n = 40, S39 counts as 1 deep
    // and S8 as 32, the most allowed, so the fault is reported at S7, which spans S7 to S39, or 33
    // symbols.
    std::string t = "{\"symbols\": {";
    for (int i = 0; i < n; ++i) {
        t += "\"S" + std::to_string(i) + "\": {";
        if (i + 1 < n)
            t += "\"children\": [{\"name\": \"in\", \"symbol\": \"S" + std::to_string(i + 1) +
                 "\"}]";
        t += i + 1 < n ? "},\n" : "}";
    }
    return t + "}}";
}

// Found by googletest through the argument type. Without it a failing row would be printed as the
// raw bytes of the struct instead of by its name.
void PrintTo(const BadRow& r, std::ostream* os) {
    *os << r.name;
}

class BadContent : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadContent, IsRefusedWithTheFileTheLineAndWhatIsWrong) {
    World w;
    try {
        // Either call may be the one that throws. Faults within a text show while it loads, but an
        // unknown symbol, a loop or too deep a nesting can be seen only when the other symbols are
        // there, so both calls must stay in this order.
        loadSymbolText(GetParam().text, "rooms/bad.json", w.lib());
        checkReferences(w.lib());
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        std::string m = e.what();
        for (const char* f : GetParam().fragments) EXPECT_NE(m.find(f), std::string::npos) << m;
    }
}

// A newline in a text moves the fault to a known line, and the "bad.json:N:" fragment checks it,
// so reflowing a text can break its row. Some numbers are worked out: a Row is itself plus 20
// children, 21 objects, and a Wall is itself plus 1000 Rows, 1 + 1000 * 21 = 21001. 2147483648 is
// one more than a 32-bit int holds, and 4294967297 cut to 32 bits would be 1, a valid frame, so
// the limit must be tested before a number is narrowed.
const BadRow kBad[] = {
    {"SyntaxError",
     "{\"symbols\": {\n  \"A\": {\"frames\": 2\n  \"B\": {}}}",
     {"rooms/bad.json:3:", "expected ',' or '}'"}},
    {"UnclosedComment", "{\"symbols\": {}}\n/* never\nclosed", {"rooms/bad.json:2:", "comment"}},
    {"MissingSymbols", "{\n}", {"rooms/bad.json:1:", "missing field \"symbols\""}},
    {"MissingChildSymbol",
     "{\"symbols\": {\"Room\": {\"children\": [\n  {\"name\": \"door\"}]}}}",
     {"rooms/bad.json:2:", "symbol 'Room'", "child 'door'", "missing field \"symbol\""}},
    {"UnknownSymbol",
     "{\"symbols\": {\n\"Room\": {\"children\": [\n\n  {\"name\": \"door\", \"symbol\": "
     "\"Dor\"}]}}}",
     {"rooms/bad.json:4:", "symbol 'Room'", "child 'door'", "unknown symbol 'Dor'"}},
    {"SpanPastTheLastFrame",
     "{\"symbols\": {\"E\": {},\n\"Room\": {\"frames\": 3, \"children\": [\n"
     "  {\"name\": \"a\", \"symbol\": \"E\", \"frames\": [2, 5]}]}}}",
     {"rooms/bad.json:3:", "child 'a'", "bad span 2..5", "3 frames"}},
    {"SpanBackwards",
     "{\"symbols\": {\"E\": {}, \"Room\": {\"frames\": 3, \"children\": [\n"
     "  {\"name\": \"a\", \"symbol\": \"E\", \"frames\": [3, 2]}]}}}",
     {"rooms/bad.json:2:", "bad span 3..2"}},
    {"SpanOfAnotherShape",
     "{\"symbols\": {\"E\": {}, \"Room\": {\"frames\": 3, \"children\": [\n"
     "  {\"name\": \"a\", \"symbol\": \"E\", \"frames\": \"some\"}]}}}",
     {"rooms/bad.json:2:", "\"frames\" must be"}},
    {"OneNameTwiceOnOneFrame",
     "{\"symbols\": {\"E\": {}, \"Room\": {\"frames\": 4, \"children\": [\n"
     "  {\"name\": \"key\", \"symbol\": \"E\", \"frames\": [1, 2]},\n"
     "  {\"name\": \"key\", \"symbol\": \"E\", \"frames\": [2, 4]}]}}}",
     {"rooms/bad.json:3:", "symbol 'Room'", "'key'", "placed twice on frame 2", "first at line 2"}},
    {"RepeatFamilyCollidesWithAName",
     "{\"symbols\": {\"E\": {}, \"Room\": {\"children\": [\n"
     "  {\"name\": \"pos2\", \"symbol\": \"E\"},\n"
     "  {\"name\": \"pos\", \"symbol\": \"E\", \"repeat\": {\"from\": 1, \"to\": 3}}]}}}",
     {"rooms/bad.json:3:", "'pos2'", "placed twice"}},
    {"UnknownField",
     "{\"symbols\": {\"Room\": {\n  \"colour\": \"#ffffff\"}}}",
     {"rooms/bad.json:2:", "symbol 'Room'", "unknown field \"colour\""}},
    {"LabelPastTheFrames",
     "{\"symbols\": {\"Room\": {\"frames\": 2, \"labels\": {\n\"end\": 3}}}}",
     {"rooms/bad.json:2:", "label 'end'", "frame 3 of 2"}},
    {"NoFrames", "{\"symbols\": {\"Room\": {\"frames\": 0}}}", {"rooms/bad.json:1:", "at least 1"}},
    {"PositionNotANumber",
     "{\"symbols\": {\"E\": {}, \"Room\": {\"children\": [\n"
     "  {\"name\": \"a\", \"symbol\": \"E\", \"at\": [1, \"two\"]}]}}}",
     {"rooms/bad.json:2:", "child 'a'", "\"at\" must be a number"}},
    {"BadColour",
     "{\"symbols\": {\"T\": {\"kind\": \"text\",\n \"color\": \"#ffzz00\"}}}",
     {"rooms/bad.json:2:", "symbol 'T'", "colour"}},
    {"RepeatToBelowFrom",
     "{\"symbols\": {\"E\": {}, \"Room\": {\"children\": [\n"
     "  {\"name\": \"p\", \"symbol\": \"E\", \"repeat\": {\"from\": 5, \"to\": 2}}]}}}",
     {"rooms/bad.json:2:", "\"to\" is below \"from\""}},
    {"SoundWithoutFile",
     "{\"symbols\": {\"Ding\": {\"kind\": \"sound\"}}}",
     {"rooms/bad.json:1:", "symbol 'Ding'", "needs \"file\""}},
    {"FontWithoutFile",
     "{\"symbols\": {\"Face\": {\"kind\": \"font\"}}}",
     {"rooms/bad.json:1:", "symbol 'Face'", "needs \"file\""}},
    {"TextNamesAFontThatIsNone",
     "{\"symbols\": {\"Ding\": {\"kind\": \"sound\", \"file\": \"d.ogg\"},\n"
     "\"T\": {\"kind\": \"text\", \"font\": \"Ding\"}}}",
     {"rooms/bad.json:2:", "symbol 'T'", "'Ding', which is not a font"}},
    {"UnknownKind",
     "{\"symbols\": {\"X\": {\"kind\": \"movie\"}}}",
     {"rooms/bad.json:1:", "\"kind\" must be"}},
    {"SameKeyTwice",
     "{\"symbols\": {\"A\": {},\n\"A\": {}}}",
     {"rooms/bad.json:2:", "\"A\" appears twice"}},
    // What a broken or hostile file might declare: refused, never a crash or a hang.
    {"NestedTenThousandDeep",
     "{\"symbols\": {\"A\": {\"size\": " + std::string(10000, '[') + "}}}",
     {"rooms/bad.json:1:", "nested deeper than 100 levels"}},
    {"ASymbolThatPlacesItself",
     "{\"symbols\": {\"A\": {\"children\": [\n{\"name\": \"me\", \"symbol\": \"A\"}]}}}",
     {"rooms/bad.json:2:", "symbol 'A': child 'me'", "loop of symbols: A -> A"}},
    {"ALoopThroughOthers",
     "{\"symbols\": {\"A\": {\"children\": [{\"name\": \"b\", \"symbol\": \"B\"}]},\n"
     "\"B\": {\"children\": [{\"name\": \"c\", \"symbol\": \"C\"}]},\n"
     "\"C\": {\"children\": [{\"name\": \"e\", \"symbol\": \"E\"},\n"
     "{\"name\": \"a\", \"symbol\": \"A\"}]}, \"E\": {}}}",
     {"rooms/bad.json:4:", "symbol 'C': child 'a'", "loop of symbols: A -> B -> C -> A"}},
    {"NestingPastTheLimit", chainOfSymbols(40), {"symbol 'S7' nests symbols 33 deep; at most 32"}},
    {"ObjectsPastTheLimit",
     "{\"symbols\": {\"E\": {}, \"Row\": {\"children\": [{\"name\": \"e\", \"symbol\": \"E\", "
     "\"repeat\": {\"from\": 1, \"to\": 20}}]},\n\"Wall\": {\"children\": [{\"name\": \"r\", "
     "\"symbol\": \"Row\", \"repeat\": {\"from\": 1, \"to\": 1000}}]}}}",
     {"rooms/bad.json:2:", "symbol 'Wall' makes 21001 objects over its frames; at most 10000"}},
    {"FramesPastTheLimit",
     "{\"symbols\": {\"Room\": {\"frames\": 100000000}}}",
     {"rooms/bad.json:1:", "\"frames\" must be at most 1000"}},
    {"FramesPastAnInt",
     "{\"symbols\": {\"Room\": {\"frames\": 2147483648}}}",
     {"\"frames\" must be at most 1000"}},
    {"FramesNotWhole",
     "{\"symbols\": {\"Room\": {\"frames\": 2.5}}}",
     {"\"frames\" must be a whole number"}},
    {"StartFramePastAnInt",
     "{\"symbols\": {\"E\": {}, \"Room\": {\"children\": [\n"
     "  {\"name\": \"a\", \"symbol\": \"E\", \"startFrame\": 2147483648}]}}}",
     {"rooms/bad.json:2:", "\"startFrame\" must be at most 1000"}},
    {"SpanPastAnInt",
     "{\"symbols\": {\"E\": {}, \"Room\": {\"children\": [\n"
     "  {\"name\": \"a\", \"symbol\": \"E\", \"frames\": [1, 4294967297]}]}}}",
     {"rooms/bad.json:2:", "\"frames\" must be at most 1000"}},
    {"RepeatPastTheLimit",
     "{\"symbols\": {\"E\": {}, \"Room\": {\"children\": [\n"
     "  {\"name\": \"p\", \"symbol\": \"E\", \"repeat\": {\"from\": 1, \"to\": 5000}}]}}}",
     {"rooms/bad.json:2:", "makes 5000 members; a symbol places at most 1000 children"}},
    {"RepeatToPastTheLimit",
     "{\"symbols\": {\"E\": {}, \"Room\": {\"children\": [\n"
     "  {\"name\": \"p\", \"symbol\": \"E\", \"repeat\": {\"from\": 1, \"to\": 1e12}}]}}}",
     {"rooms/bad.json:2:", "\"repeat\".to must be at most 1000000"}},
    {"ChildrenPastTheLimit",
     roomWithChildren(1001),
     {"rooms/bad.json:2:", "child 'c1001'", "a symbol places at most 1000 children"}},
    {"SizePastTheLimit",
     "{\"symbols\": {\"Room\": {\"size\": [1e9, 10]}}}",
     {"symbol 'Room': \"size\" must be from 0 to 100000"}},
    {"NegativeSize",
     "{\"symbols\": {\"Room\": {\"size\": [0, 0, -5, 10]}}}",
     {"symbol 'Room': \"size\" must be from 0 to 100000"}},
    {"FontSizeZero",
     "{\"symbols\": {\"T\": {\"kind\": \"text\", \"fontSize\": 0}}}",
     {"symbol 'T': \"fontSize\" must be from 1 to 1000"}},
    {"SoundLongerThanADay",
     "{\"symbols\": {\"S\": {\"kind\": \"sound\", \"file\": \"s.ogg\", \"seconds\": 1e300}}}",
     {"symbol 'S': \"seconds\" must be from 0 to 86400"}},
    {"PictureForAFrameThatIsNoNumber",
     "{\"symbols\": {\"Room\": {\"frames\": 2, \"pictures\": {\" 1\": \"a.png\"}}}}",
     {"symbol 'Room': picture for a bad frame \" 1\""}},
    {"NotUtf8", "{\"symbols\": {\n\"Caf\xe9\": {}}}", {"rooms/bad.json:2:", "not valid UTF-8"}},
};

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores; googletest refuses others.
INSTANTIATE_TEST_SUITE_P(Rows, BadContent, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadRow>& i) { return i.param.name; });

TEST(Content, ATextFieldTakesTheFileOfItsFont) {
    World w;
    w.symbols(R"("Face": {"kind": "font", "file": "fonts/clock.ttf"},
                 "Clock": {"kind": "text", "font": "Face"}, "Plain": {"kind": "text"})");
    // The free library() is used on purpose instead of w's: it must find the symbols that were
    // just loaded through w.
    auto clock = std::dynamic_pointer_cast<orv::TextField>(orv::library().create("Clock"));
    auto plain = std::dynamic_pointer_cast<orv::TextField>(orv::library().create("Plain"));
    ASSERT_TRUE(clock && plain);
    // The text symbol names the font symbol, not a file. The field ends up with the file that Face
    // names, and with an empty string when the symbol gives no font.
    EXPECT_EQ(clock->fontFile, "fonts/clock.ttf");
    EXPECT_EQ(plain->fontFile, "");
    EXPECT_EQ(orv::library().create("Face"), nullptr);  // a font is not a display object
}

TEST(Content, OneNameOnSeparateSpansIsFine) {
    World w;
    // The two spans share no frame, so a lookup by name finds at most one key at a time. In the
    // row OneNameTwiceOnOneFrame the spans 1..2 and 2..4 meet on frame 2, and that is refused.
    EXPECT_NO_THROW(w.symbols(R"("E": {}, "Room": {"frames": 4, "children": [
        {"name": "key", "symbol": "E", "frames": [1, 2]},
        {"name": "key", "symbol": "E", "frames": [3, 4]}]})"));
}

TEST(Content, ASymbolDefinedInTwoFilesNamesBoth) {
    World w;
    w.symbols(R"("Door": {})", "rooms/a.json");
    try {
        w.symbols("\n\"Door\": {}", "rooms/b.json");
        FAIL();
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("rooms/b.json:2: symbol 'Door'"), std::string::npos) << m;
        EXPECT_NE(m.find("rooms/a.json"), std::string::npos) << m;
    }
}

TEST(Content, CreatingAChildOfAnUnknownSymbolNamesThePlacement) {
    World w;
    // Loading must let the unknown name pass, because this line is outside the try. The fault has
    // to come up when create reaches the child, and it must still name the file and line of the
    // placement.
    w.symbols("\"Room\": {\"children\": [\n{\"name\": \"door\", \"symbol\": \"Nope\"}]}",
              "rooms/hall.json");
    try {
        w.create("Room");
        FAIL();
    } catch (const ContentError& e) {
        // The whole message is compared here, so a change of wording in the platform shows up in
        // this test first.
        EXPECT_STREQ(e.what(),
                     "rooms/hall.json:2: symbol 'Room': child 'door' uses unknown symbol 'Nope'");
    }
}

// A content folder on disk: stage.json and the symbol files it lists.
struct ContentDir : ::testing::Test {
    std::filesystem::path dir;
    // The test's name is part of the folder's name, which keeps the tests of this fixture apart.
    // The folder is emptied before use because a run that was cut short never reached TearDown and
    // may have left files behind.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("orv_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "rooms");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Replaces the file if it is there. A name may lead into rooms/, the one subfolder SetUp
    // makes, since opening a stream does not create folders. The temporary stream closes at the
    // end of the statement, so the text is on disk before a load begins.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
    // Loads the folder into a new World on each call, so symbols of an earlier case cannot count
    // as defined twice. Returns the message of the ContentError, or "(loaded)", which matches none
    // of the wanted texts. An exception of another type goes through and fails the test.
    std::string loadError() {
        World w;
        try {
            loadContent(dir.string(), w.lib());
        } catch (const ContentError& e) {
            return e.what();
        }
        return "(loaded)";
    }
};

TEST_F(ContentDir, LoadsTheStageAndEveryListedFile) {
    write("stage.json", R"({"width": 1024, "height": 768, "fps": 24, "main": "Main",
        "font": "font.ttf", "files": ["shell.json", "rooms/one.json"]})");
    // Main places Room, which is defined in a file listed after this one. The load may therefore
    // settle references only when all the listed files are in the library.
    write("shell.json",
          R"({"symbols": {"Main": {"children": [{"name": "r", "symbol": "Room"}]}}})");
    write("rooms/one.json", R"({"symbols": {"Room": {}}})");
    World w;
    StageInfo info = loadContent(dir.string(), w.lib());
    EXPECT_EQ(info.width, 1024);
    EXPECT_EQ(info.height, 768);
    EXPECT_EQ(info.fps, 24);
    EXPECT_EQ(info.main, "Main");
    EXPECT_EQ(info.font, "font.ttf");
    EXPECT_EQ(info.files.size(), 2u);
    EXPECT_GT(info.totalBytes, 0u);
    // A symbol remembers the path it was read from, with the content folder in front, not the
    // shorter name listed in stage.json.
    EXPECT_EQ(w.lib().symbol("Room")->file, (dir / "rooms/one.json").string());
}

// Only regular files are read, each up to a cap: a folder, a FIFO or a device in the content's
// place must not hang the start or fill the memory.
TEST_F(ContentDir, OnlyRegularFilesOfBoundedSizeAreRead) {
    const std::string a = (dir / "a.json").string();
    // One thing that can stand where a.json is expected, with the whole message the load must give
    // for it.
    struct Case {
        const char* name;
        std::function<void()> make;  // puts something in a.json's place
        std::string want;
    };
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directories(a); },
         a + ": cannot be read: not a regular file"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(a.c_str(), 0600), 0); },
         a + ": cannot be read: not a regular file"},
        {"a device", [&] { std::filesystem::create_symlink("/dev/zero", a); },
         a + ": cannot be read: not a regular file"},
        {"a huge file",
         [&] {
             // An empty file is stretched to one byte over the cap, which saves building a text of
             // that size. The wanted message spells the cap out as a number, so a change to
             // ContentLimits::fileBytes has to be made there too.
             std::ofstream(a).close();
             std::filesystem::resize_file(a, ContentLimits::fileBytes + 1);
         },
         a + ": cannot be read: larger than 16777216 bytes"},
    };
    write("stage.json",
          R"({"width": 10, "height": 10, "fps": 30, "main": "Main", "files": ["a.json"]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the case before left, be it a folder, a FIFO, a link or a file. For the
        // symbolic link this removes the link itself and leaves the device it points to alone.
        std::filesystem::remove_all(a);
        c.make();
        // Compared in full, so a load that succeeds fails here as "(loaded)". A load that tried to
        // read the FIFO or the device to its end would not get this far.
        EXPECT_EQ(loadError(), c.want);
    }
}

TEST_F(ContentDir, FaultsNameTheFileTheLineAndTheName) {
    const std::string stage =
        R"({"width": 10, "height": 10, "fps": 30, "main": "Main", "files": ["a.json"]})";
    struct Case {
        // An empty a means that a.json is not written at all, which is how the "cannot be read"
        // case comes about.
        std::string stage, a, want;
    };
    std::vector<Case> cases = {
        {R"({"width": 10, "fps": 30, "main": "Main", "files": []})", "",
         "stage.json:1: missing field \"height\""},
        {stage, "", "a.json: cannot be read"},
        {stage,
         "{\"symbols\": {\"Main\": {\"children\": [\n{\"name\": \"x\", \"symbol\": \"Y\"}]}}}",
         "a.json:2: symbol 'Main': child 'x' uses unknown symbol 'Y'"},
        {stage, R"({"symbols": {"Other": {}}})", "stage.json:1: main symbol 'Main'"},
        {R"({"width": 10, "height": 10, "fps": 1e9, "main": "Main", "files": []})", "",
         "stage.json:1: \"fps\" must be from 1 to 120"},
        {R"({"width": 10, "height": 10, "fps": 0, "main": "Main", "files": []})", "",
         "stage.json:1: \"fps\" must be from 1 to 120"},
        {R"({"width": 2147483648, "height": 10, "fps": 30, "main": "Main", "files": []})", "",
         "stage.json:1: \"width\" must be at most 16384"},
        {R"({"width": 10, "height": -1, "fps": 30, "main": "Main", "files": []})", "",
         "stage.json:1: \"height\" must be at least 1"},
    };
    for (auto& c : cases) {
        // A file left by an earlier case would be found by a case that counts on a.json being
        // absent.
        std::filesystem::remove(dir / "a.json");
        write("stage.json", c.stage);
        if (!c.a.empty()) write("a.json", c.a);
        std::string m = loadError();
        // Only a part is looked for, because the message carries the path of the temporary folder,
        // which is not the same on every machine.
        EXPECT_NE(m.find(c.want), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace orv::test
