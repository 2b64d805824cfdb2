// The headless play driver in-process: a table of scripts played against a small game, each
// with the exit code and a fragment of the output it must give.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/clip.h"
#include "platform/fields.h"
#include "platform/headless/play_driver.h"
#include "platform/headless/recording_services.h"
#include "platform/text_field.h"
#include "world.h"

namespace orv::test {
namespace {

// The positions and sizes here fix what the scripts expect. play_btn at (100,100) with the 80 x 40
// Button box covers x 100..180 and y 100..140, and the 400 x 300 Cover lies over it once visible.
// rate_btn stands on both frames, so a script can tap it after leaving the menu, while play_btn
// exists on frame 1 only. far sits at y 5000 so that a tap on it has no point on the screen.
const char* const kGame = R"(
  "Main": {"frames": 2, "labels": {"menu": 1, "levelpage": 2}, "children": [
    {"name": "spinner", "symbol": "Spinner", "frames": 1, "at": [350, 0]},
    {"name": "title", "symbol": "Label", "frames": 1, "at": [10, 10], "text": "Welcome home"},
    {"name": "play_btn", "symbol": "Button", "frames": 1, "at": [100, 100]},
    {"name": "lock_btn", "symbol": "Button", "frames": 1, "at": [100, 200]},
    {"name": "rate_btn", "symbol": "Button", "frames": [1, 2], "at": [300, 250]},
    {"name": "bad_btn", "symbol": "Button", "frames": 1, "at": [200, 200]},
    {"name": "boom_btn", "symbol": "Button", "frames": 1, "at": [200, 100]},
    {"name": "far", "symbol": "Button", "frames": 1, "at": [1066.6667, 5000]},
    {"name": "cover", "symbol": "Cover", "frames": 1, "visible": false},
    {"name": "cont_mc", "symbol": "Host", "frames": 2}
  ]},
  "Spinner": {"frames": 4, "autoplay": true, "size": [10, 10]},
  "Button": {"size": [80, 40]},
  "Label": {"kind": "text", "size": [200, 30]},
  "Cover": {"size": [400, 300]},
  "Host": {},
  "Level": {"children": [
    {"name": "door", "symbol": "Door", "at": [50, 50]},
    {"name": "key", "symbol": "Button", "at": [200, 50]}
  ]},
  "Door": {"frames": 3, "size": [60, 100]},
  "Ding": {"kind": "sound", "file": "ding.ogg"})";

// The level a script reaches through @level. Its constructor looks up door and key by name, so
// these children of the "Level" symbol must be in place while the constructor runs; renaming
// either in kGame breaks every script that enters the level.
struct TestLevel : Clip, HasFields {
    bool opened = false;
    TestLevel() {
        // The table follows the member rather than its value at this moment: it is false here, and
        // a script reads true after the door is tapped.
        fields.add("opened", opened);
        auto& door = need<Clip>("door");
        // Capturing the reference captures the door clip itself, not the local name, so the
        // handler stays valid after the constructor returns for as long as the clip lives.
        door.addEventListener(EventType::Click, Handler(this, "door", [this, &door](Event&) {
                                  door.nextFrame();
                                  opened = true;
                              }));
        auto& key = need("key");
        // The press only starts the drag. The end comes from the stage-wide release handler in
        // TestMain::levelPage(), because the pointer may be let go anywhere.
        key.addEventListener(EventType::MouseDown,
                             Handler(this, "grab", [&key](Event&) { key.startDrag(); }));
    }
};

// The main timeline: frame 1 is the menu, frame 2 holds a running level. The two frame scripts do
// the setup for their frame, and the integer members count what the handlers saw, so that scripts
// can check them with "expect field".
struct TestMain : Clip, HasFields {
    int lev = 1, taps = 0, bg = 0, fg = 0, ready = 0, moves = 0;
    std::shared_ptr<TestLevel> level;
    TestMain() {
        fields.add("lev", lev);
        fields.add("taps", taps);
        fields.add("bg", bg);
        fields.add("fg", fg);
        fields.add("ready", ready);
        fields.add("moves", moves);
        // A getter is registered instead of a pointer because level is still null here, is filled
        // on entering frame 2 and is emptied again by menu(). Whoever asks must be ready for null.
        fields.addObject("bgClip", [this] { return level.get(); });
        // Bound to the frame, not called once: coming back to the menu by the back key runs menu()
        // again, so everything in it must stand being repeated.
        addFrameScript(1, [this] { menu(); });
        addFrameScript(2, [this] { levelPage(); });
    }
    // The path serves both to find the button and as the handler's key. With the same owner and
    // key, a second add on the same button has no effect, so a repeated menu() does not make one
    // tap count twice. fn is copied into the handler because it must outlive this call.
    void onTap(const char* path, std::function<void()> fn) {
        need(path).addEventListener(EventType::Click, Handler(this, path, [fn](Event&) { fn(); }));
    }
    void menu() {
        app().keepAwake();
        // Drops this object's own hold on the level; from here the bgClip getter gives null and
        // the "drop" handler has nothing to release.
        level.reset();
        // Leaving the frame comes last, after the counter, sound and ad calls, since the button
        // itself is gone on frame 2. The script for this path finds one tap, one sound and one
        // interstitial-load.
        onTap("play_btn", [this] {
            ++taps;
            sound().play("Ding", 1);
            ads().loadInterstitial("unit");
            gotoAndStop("levelpage");
        });
        onTap("lock_btn", [this] { need("cover").visible = true; });
        // kGame defines only the labels "menu" and "levelpage", so this jump raises the content
        // error that must end a script with code 3.
        onTap("bad_btn", [this] { gotoAndStop("nolabel"); });
        // An ordinary exception from game code: the driver must report its text and stop with code
        // 3 instead of letting it escape into the test.
        onTap("boom_btn", [] { throw std::runtime_error("the boiler burst"); });
        onTap("rate_btn", [] { links().open(settings().rateLink); });
        // On the level the key is consumed and leads back to the menu. On the menu the handler
        // returns early, the default stays in force, and the app quits: the first "key back" after
        // entering the level gives quit false, the second quit true.
        orv::stage().addEventListener(EventType::KeyDown, Handler(this, "back", [this](Event& e) {
                                          if (currentLabel() != "levelpage") return;
                                          e.preventDefault();
                                          gotoAndStop("menu");
                                      }));
        orv::stage().addEventListener(EventType::Deactivate,
                                      Handler(this, "bg", [this](Event&) { ++bg; }));
        orv::stage().addEventListener(EventType::Activate,
                                      Handler(this, "fg", [this](Event&) { ++fg; }));
    }
    void levelPage() {
        // The library returns a base type, and the cast succeeds only because play() registers
        // TestLevel for "Level"; without that, level would be null and the lines below would have
        // no object to work on.
        level = std::dynamic_pointer_cast<TestLevel>(library().create("Level"));
        // cont_mc exists on frame 2 only, so this works from that frame's script and would not
        // from menu().
        need<Clip>("cont_mc").addChild(level);
        // The delay runs in virtual time from the moment the level opens: after "wait 999" ready
        // is still 0, and one more millisecond makes it 1.
        setTimeout(level.get(), 1000, [this] { ready = 1; });
        // Listening on the stage catches a release wherever it happens. The listener stays after
        // the return to the menu, where level is null, hence the test before use.
        orv::stage().addEventListener(EventType::StageMouseUp,
                                      Handler(this, "drop", [this](Event&) {
                                          if (level) level->need("key").stopDrag();
                                      }));
        // Counts each move the driver sends, which shows that a drag visits its points one by one:
        // a drag through three points gives 3.
        orv::stage().addEventListener(EventType::StageMouseMove,
                                      Handler(this, "move", [this](Event&) { ++moves; }));
    }
};

struct Played {
    int code;
    std::string out;  // print output, then the error output
};

// Plays one script in a world of its own, so no row can see clips, counters or recorded calls left
// by another. The text is run under the name t.txt, which is the prefix of the messages the table
// expects.
Played play(const std::string& script) {
    World w;
    w.symbols(kGame);
    // Registered before the clip is created, so that "Main" and "Level" come out as the test
    // classes and not as plain clips.
    w.lib().registerClass<TestMain>("Main");
    w.lib().registerClass<TestLevel>("Level");
    Settings settings;
    // The link answers depend on these settings: "rate" is matched with this address, and only
    // walkthrough level 1 has one, so asking for walkthrough7 is a bad script line.
    settings.rateLink = "https://example.org/rate";
    settings.walkthroughLinks[1] = "https://example.org/walk1";
    RecordingSound sound(w.clock(), w.lib());
    RecordingAds ads(w.clock(), 500);
    RecordingLinks links;
    HeadlessApp app(LoadProgress{});
    // The services go in before the main clip is created and put on the stage, because menu()
    // calls app() as soon as its frame script runs.
    Services& s = w.rt.services();
    s.sound = &sound;
    s.ads = &ads;
    s.links = &links;
    s.app = &app;
    s.settings = &settings;
    auto main = w.create("Main");
    // This name starts the full paths in the output, as in "main/far" and "main frame 1/2".
    main->name = "main";
    w.stage().addChild(main);
    std::ostringstream out, err;
    DriverContext ctx{w.rt, *main, &sound, &ads, &links, &app, &settings, &out, &err};
    int code = PlayDriver(ctx).runText(script, "t.txt");
    return {code, out.str() + err.str()};
}

// One script and its outcome. The codes are 0 when all expectations hold, 1 when one fails, 2 for
// a bad script line and 3 for a fault of the game.
struct DriverRow {
    const char* name;
    const char* script;
    int code;
    const char* fragment;  // "" when the output must be empty
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// place of its raw bytes.
void PrintTo(const DriverRow& r, std::ostream* os) {
    *os << r.name;
}

class Driver : public ::testing::TestWithParam<DriverRow> {};

TEST_P(Driver, ExitCodeAndMessage) {
    const DriverRow& row = GetParam();
    Played r = play(row.script);
    EXPECT_EQ(r.code, row.code) << r.out;
    // The empty fragment needs its own branch: searching for "" succeeds in any text, so a passing
    // script that printed something would go unnoticed.
    if (*row.fragment)
        EXPECT_NE(r.out.find(row.fragment), std::string::npos) << r.out;
    else
        EXPECT_EQ(r.out, "");
}

const DriverRow kScripts[] = {
    // Commands that hold.
    {"CommentsAndBlankLines", "# a comment\n\n   # indented\nexpect page menu  # trailing\n", 0,
     ""},
    {"PropertiesOfTheMainTimeline",
     "expect . frame 1\nexpect . label menu\nexpect . frames 2\nexpect title text Welcome home\n"
     "expect play_btn visible true\nexpect cover visible false\nexpect cover shown false\n"
     "expect play_btn x 100\nexpect play_btn y 100\nexpect play_btn alpha 1\n"
     "expect play_btn scaleX 1\nexpect play_btn glow false\nexpect play_btn hand false\n"
     "expect play_btn tab true\n"
     "expect cover exists true\nexpect nothing exists false\nexpect main/x exists false\n"
     "expect spinner playing true\nexpect spinner children 0\n",
     0, ""},
    {"NumbersCompareToAThousandth", "expect play_btn x 100.0009\nexpect far x 1066.667\n", 0, ""},
    {"TapGoesThroughHitTesting",
     "tap play_btn\nexpect page levelpage\nexpect field taps 1\nexpect play_btn exists false\n", 0,
     ""},
    {"PressAndReleaseSeparately",
     "press play_btn\nexpect field taps 0\nrelease play_btn\nexpect field taps 1\n", 0, ""},
    {"ABlockerOnTopTakesTheTap",
     "tap lock_btn\nexpect cover visible true\ntap play_btn\nexpect page menu\n"
     "expect field taps 0\n",
     0, ""},
    {"WaitAndFramesAdvanceVirtualTime",
     "frames 3\nexpect spinner frame 4\ntap play_btn\nwait 999\nexpect field ready 0\nwait 1\n"
     "expect field ready 1\n",
     0, ""},
    {"TheRunningLevelAndItsFields",
     "expect @level exists false\ntap play_btn\nexpect @level exists true\n"
     "expect @level/door frame 1\ntap @level/door\nexpect @level/door frame 2\n"
     "expect field opened true\nexpect field lev 1\n",
     0, ""},
    {"DragMovesTheRegistrationPoint",
     "tap play_btn\ndrag @level/key 300 200\nexpect @level/key x 300\nexpect @level/key y 200\n", 0,
     ""},
    {"DragThroughSeveralPoints",
     "tap play_btn\ndrag @level/key 300 200 320 180 340 160\nexpect field moves 3\n"
     "expect @level/key x 340\nexpect @level/key y 160\n",
     0, ""},
    {"BackKeyPreventedOnTheLevelQuitsOnTheMenu",
     "tap play_btn\nkey back\nexpect page menu\nexpect app quit false\nkey back\n"
     "expect app quit true\n",
     0, ""},
    {"BackgroundAndForeground",
     "app background\nexpect field bg 1\nexpect field fg 0\napp foreground\nexpect field fg 1\n", 0,
     ""},
    {"SoundsAdsLinksAndApp",
     "expect sounds 0\ntap play_btn\nexpect sounds 1\nexpect ads interstitial-load 1\n"
     "expect ads banner 0\ntap rate_btn\nexpect link rate 1\nexpect link any 1\n"
     "expect link walkthrough1 0\nexpect app awake true\nexpect app fullscreen false\n",
     0, ""},
    {"PrintDumpsTheClip", "print .\n", 0, "main frame 1/2 label menu"},
    {"AByteOrderMarkFirstIsSkipped",
     "\xEF\xBB\xBF"
     "expect page menu\n",
     0, ""},
    {"PrintListsTheChildren", "print .\n", 0, "  play_btn frame 1/1 at 100,100\n"},
    // Expectations that fail.
    {"FailureNamesFileLineExpectedAndGot", "wait 10\nexpect . frame 2\n", 1,
     "t.txt:2: expected . frame 2, got 1"},
    {"PageFailure", "expect page levelpage\n", 1, "t.txt:1: expected page levelpage, got menu"},
    {"TextFailure", "expect title text Good bye\n", 1,
     "t.txt:1: expected title text Good bye, got Welcome home"},
    {"FieldFailure", "expect field lev 9\n", 1, "t.txt:1: expected field lev 9, got 1"},
    {"NumberBeyondAThousandth", "expect play_btn x 100.002\n", 1, "got 100"},
    {"NothingAtThePath", "expect nope frame 1\n", 1, "got nothing at 'nope'"},
    {"StopsAtTheFirstFailure", "expect . frame 2\njump\n", 1, "t.txt:1:"},
    {"SoundsFailure", "expect sounds 2\n", 1, "t.txt:1: expected sounds playing 2, got 0"},
    // Bad script lines.
    {"UnknownCommand", "expect page menu\njump play_btn\n", 2, "t.txt:2: unknown command 'jump'"},
    {"PathFindsNothing", "tap play_btm\n", 2, "t.txt:1: the path 'play_btm' finds nothing"},
    {"LevelPathWithoutALevel", "tap @level/door\n", 2, "the path '@level/door' finds nothing"},
    {"BadNumber", "wait soon\n", 2, "t.txt:1: bad number of milliseconds 'soon'"},
    {"NegativeNumber", "frames -2\n", 2, "bad number of frames '-2'"},
    {"FractionalFrames", "frames 1.5\n", 2, "bad number of frames '1.5'"},
    {"HugeNumber", "wait 1e300\n", 2, "bad number of milliseconds '1e300'"},
    {"WaitPastADay", "wait 2147483647\n", 2,
     "t.txt:1: 'wait' advances at most a day of virtual time (86400000 ms), not 2147483647"},
    {"FramesPastADay", "frames 864001\n", 2,
     "t.txt:1: 'frames' advances at most a day of virtual time (864000 frames), not 864001"},
    {"BadDragPosition", "drag play_btn x 10\n", 2, "bad drag position"},
    {"DragPointWithoutItsY", "drag play_btn 10 20 30\n", 2,
     "'drag' takes a path and one or more points X Y"},
    {"WrongArgumentCount", "tap\n", 2, "t.txt:1: 'tap' takes 1 argument(s)"},
    {"UnknownKey", "key home\n", 2, "unknown key 'home'"},
    {"UnknownAppState", "app sideways\n", 2, "'app' takes background or foreground"},
    {"UnknownProperty", "expect play_btn colour red\n", 2, "unknown property 'colour'"},
    {"FramePropertyOfAText", "expect title frame 1\n", 2, "'title' is not a clip"},
    {"UnknownField", "expect field nope 1\n", 2, "no field named 'nope'"},
    {"UnknownLink", "expect link home 1\n", 2, "unknown link 'home'"},
    {"UnknownWalkthroughLevel", "expect link walkthroughx 0\n", 2, "bad walkthrough level 'x'"},
    {"UnknownAdsCall", "expect ads nosuch 0\n", 2,
     "t.txt:1: unknown ads call 'nosuch' (banner, interstitial-load, interstitial-show, "
     "interstitial-ready, video-load, video-show, video-ready)"},
    {"UnknownAppQuestion", "expect app sideways true\n", 2, "unknown app state 'sideways'"},
    {"MissingWalkthroughLink", "expect link walkthrough7 0\n", 2, "no walkthrough link 7"},
    {"TapOffTheScreen", "tap far\n", 2, "'main/far' is not on the screen"},
    // Faults of the game under the driver.
    {"ContentErrorInTheGame", "tap bad_btn\n", 3, "t.txt:1: content error:"},
    {"GameCodeThatThrows", "tap boom_btn\nexpect page menu\n", 3,
     "t.txt:1: error: the boiler burst"},
};

// The row name becomes part of the test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, Driver, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<DriverRow>& i) { return i.param.name; });

// Only a regular file of bounded size is a script: nothing else may run as an empty script (a
// folder), hang (a FIFO) or fill the memory (a device).
TEST(DriverFile, WhatIsNoReadableScriptIsABadScript) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orv_driver_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Nothing opens the other end, so a plain blocking open for reading would wait for ever.
    const std::string fifo = (dir / "fifo.txt").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (dir / "huge.txt").string();
    std::ofstream(huge).close();
    // 64 << 20 is 67108864 bytes, sixteen times the limit of 4194304. The file must exist before
    // it can be resized, which is why it is created empty first.
    std::filesystem::resize_file(huge, 64 << 20);
    struct Case {
        std::string path, message;
    };
    // The messages are compared whole, with the newline, so a second line of error output would
    // fail the case too.
    const Case cases[] = {
        {"/nonexistent/walk.txt",
         "/nonexistent/walk.txt: cannot read the script: No such file or directory\n"},
        {dir.string(), dir.string() + ": cannot read the script: not a regular file\n"},
        {fifo, fifo + ": cannot read the script: not a regular file\n"},
        {"/dev/zero", "/dev/zero: cannot read the script: not a regular file\n"},
        {huge, huge + ": cannot read the script: larger than 4194304 bytes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        World w;
        // A bare clip is enough, as no command of any script gets to run.
        auto main = std::make_shared<Clip>();
        w.stage().addChild(main);
        std::ostringstream out, err;
        DriverContext ctx{w.rt, *main};
        ctx.out = &out;
        ctx.err = &err;
        // These checks do not stop the test, so the remaining cases still run and the folder is
        // removed at the end.
        EXPECT_EQ(PlayDriver(ctx).runFile(c.path), PlayDriver::BadScript);
        EXPECT_EQ(err.str(), c.message);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orv::test
