// The timeline rules as one table: each row loads a tiny set of symbols, binds every symbol to a
// probe class that logs its creation, destruction and frame scripts, plays a list of steps and
// compares the whole log.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/clip.h"
#include "platform/errors.h"
#include "platform/symbol.h"
#include "world.h"

namespace orv::test {
namespace {

// Lets a row act in the middle of a frame change. The symbol is matched by name, not by instance,
// so the hook runs for each probe of that symbol whenever it enters the frame.
struct Hook {
    std::string when;  // "SYMBOL FRAME": runs after the log line of that frame script
    std::string what;  // actions, relative to the clip whose script runs
};

// What one row gathers and needs while it plays. The test owns it as a local, and the probes reach
// it through the global pointer below.
struct Session {
    std::vector<std::string> log;
    std::vector<Hook> hooks;
    // Numbers the probes in order of creation, starting from 1 in each row, which makes the tags
    // in the expected logs predictable.
    int nextId = 0;
    // The row's own reference: detach does not destroy the root, and a later attach puts the same
    // instance back.
    ClipPtr root;
};
// Points to the session of the row being played. The library creates the probes, so there is no
// argument through which they could be given the log. It is null once the steps are done.
Session* session = nullptr;

void say(const std::string& line) {
    // Without a session the line is dropped, which covers probes destroyed after the row has
    // finished.
    if (session) session->log.push_back(line);
}

// Declared ahead because the scripts of Probe run hooks through it, while the code behind it needs
// the full Probe class.
void act(Clip& base, const std::string& actions);

// Every symbol of a row is bound to this class.
class Probe : public Clip {
  public:
    // The Clip base has already built the children of frame 1 when the number is taken, so
    // children have lower numbers than their parent: B inside A inside Root gives B#1, A#2,
    // Root#3. The session is used without a test here, so a probe may be created only while a row
    // plays.
    Probe() : id_(++session->nextId) {
        std::string kids;
        for (auto& c : children()) kids += (kids.empty() ? "" : " ") + c->name;
        say("new " + tag() + (kids.empty() ? "" : " (" + kids + ")"));
        // Each frame gets a script, so a frame whose scripts run leaves a line whichever way it
        // was reached.
        for (int f = 1; f <= totalFrames(); ++f)
            addFrameScript(f, [this, f] {
                // Logged ahead of the hooks, so what a hook causes appears after the script line
                // that started it.
                say("script " + tag() + " " + std::to_string(f));
                if (!session) return;
                // The loop walks a copy, so it does not depend on the session's list while the
                // actions start other scripts, which can come back into this lambda for another
                // frame.
                std::vector<Hook> hooks = session->hooks;
                for (auto& h : hooks)
                    if (h.when == symbolName() + " " + std::to_string(f)) act(*this, h.what);
            });
    }
    // The Clip base is still whole while this body runs, so the symbol's name can still be read
    // for the tag.
    ~Probe() override { say("del " + tag()); }
    std::string tag() const { return symbolName() + "#" + std::to_string(id_); }
    std::string symbolName() const { return symbol() ? symbol()->name : "?"; }

  private:
    int id_;
};

// Cuts the text at sep, trims spaces at both ends and drops blank parts, so "goto 3; frame ."
// gives "goto 3" and "frame .".
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) {
        size_t b = part.find_first_not_of(' ');
        if (b == std::string::npos) continue;
        out.push_back(part.substr(b, part.find_last_not_of(' ') - b + 1));
    }
    return out;
}

// A dot means the clip itself, a caret its parent, and anything else is looked up below it. The
// result may be null, which who reports as none and clipAt turns into an error.
DisplayObject* resolve(Clip& base, const std::string& path) {
    if (path == ".") return &base;
    if (path == "^") return base.parent();
    return base.find(path);
}

Clip& clipAt(Clip& base, const std::string& path) {
    // The cast of a null pointer is null, so a missing object and one that is not a clip end in
    // the same error.
    auto* c = dynamic_cast<Clip*>(resolve(base, path));
    if (!c) throw std::runtime_error("no clip at '" + path + "'");
    return *c;
}

// Tells three cases apart: a probe by its tag, another kind of object as code, and a null pointer
// as none.
std::string describe(DisplayObject* o) {
    auto* p = dynamic_cast<Probe*>(o);
    return p ? p->tag() : o ? "code" : "none";
}

// Digits only: an empty text or one with a sign is not a number and would be taken as a label.
bool isNumber(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// One action: goto|play [PATH] FRAME-OR-LABEL, stop|next|prev [PATH], tick [N], who PATH,
// frame [PATH], add SYMBOL NAME, remove PATH, attach, detach.
void act1(Clip& base, const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    // The path may be left out, so the word count decides. With three words the second is the
    // path; with two it is the path too, except for goto, play and tick, whose one argument is the
    // target or the count. So "goto 2" moves the base clip and "goto k 2" its child k.
    std::string path =
        w.size() > 2 || (w.size() == 2 && cmd != "goto" && cmd != "play" && cmd != "tick") ? w[1]
                                                                                           : ".";
    if (cmd == "goto" || cmd == "play") {
        Clip& c = clipAt(base, path);
        // The target is the last word with or without a path. Digits choose the overload for frame
        // numbers and other text the one for labels, so a row can test both ways to the same
        // frame.
        const std::string& to = w.back();
        if (cmd == "goto")
            isNumber(to) ? c.gotoAndStop(std::stoi(to)) : c.gotoAndStop(std::string_view(to));
        else
            isNumber(to) ? c.gotoAndPlay(std::stoi(to)) : c.gotoAndPlay(std::string_view(to));
    } else if (cmd == "stop") {
        clipAt(base, path).stop();
    } else if (cmd == "next") {
        clipAt(base, path).nextFrame();
    } else if (cmd == "prev") {
        clipAt(base, path).prevFrame();
    } else if (cmd == "tick") {
        // Advances the clock of the whole run, one frame if no count is given; base plays no part.
        Runtime::current().scheduler().advanceFrames(w.size() > 1 ? std::stoi(w[1]) : 1);
    } else if (cmd == "who") {
        say(w[1] + "=" + describe(resolve(base, w[1])));
    } else if (cmd == "frame") {
        Clip& c = clipAt(base, path);
        std::string label = c.currentLabel();
        // Gives path@frame, then the label if the frame has one, then the word playing if the clip
        // runs, as in ".@1 one playing".
        say(path + "@" + std::to_string(c.currentFrame()) + (label.empty() ? "" : " " + label) +
            (c.isPlaying() ? " playing" : ""));
    } else if (cmd == "add") {
        // Created through the library, so an object added by code is a probe as well and its
        // creation is logged.
        DisplayPtr o = Runtime::current().library().create(w[1]);
        o->name = w[2];
        base.addChild(o);
    } else if (cmd == "remove") {
        DisplayObject* o = resolve(base, w[1]);
        // The removal goes through the parent, so the path must lead to an object that has one.
        o->parent()->removeChild(o);
    } else if (cmd == "attach") {
        // Attach and detach work on the root of the row, whatever clip the action is relative to.
        Runtime::current().stage().addChild(session->root);
    } else if (cmd == "detach") {
        Runtime::current().stage().removeChild(session->root.get());
    } else {
        throw std::runtime_error("unknown action '" + cmd + "'");
    }
}

// Runs the actions one after another, each relative to the same base, which has to stay alive
// until the last is done. Words are separated by white space, so names and labels in a row cannot
// contain any.
void act(Clip& base, const std::string& actions) {
    for (auto& a : split(actions, ';')) {
        std::istringstream in(a);
        std::vector<std::string> w;
        for (std::string s; in >> s;) w.push_back(s);
        act1(base, w);
    }
}

// One scenario with its complete expected log. The order of the lines counts as much as their
// content: for a plain frame change on the stage, leaving children are deleted, entering ones are
// created, their scripts run with inner children first, and the clip's own script comes last.
struct Row {
    const char* name;
    const char* symbols;             // body of "symbols"; the row plays "Root"
    std::vector<std::string> steps;  // each logged as "> step" before it runs
    std::vector<Hook> hooks;
    std::vector<std::string> log;  // expected, from the creation of Root on
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << r.name;
}

// Puts each entry on its own line, so that a failed comparison of the two strings shows as a
// difference by lines.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& l : v) s += l + "\n";
    return s;
}

// Takes whole rows as parameters, so each scenario passes or fails as a test of its own.
class TimelineRules : public ::testing::TestWithParam<Row> {};

TEST_P(TimelineRules, Log) {
    const Row& row = GetParam();
    World w;
    Session s;
    s.hooks = row.hooks;
    session = &s;
    w.symbols(row.symbols);
    // Has to come before the root is created, because the root and its children are made from the
    // registered classes.
    for (auto& [name, def] : w.lib().symbols()) w.lib().registerClass<Probe>(name);
    // The creation lines are logged here, ahead of the first step, which is why the expected logs
    // begin with them.
    s.root = w.create("Root");
    ASSERT_TRUE(s.root);
    s.root->name = "root";
    for (auto& step : row.steps) {
        say("> " + step);
        act(*s.root, step);
    }
    // Must be cleared before the locals go. The session is destroyed before the world, and probes
    // destroyed with either would otherwise write to a log that is ending or gone.
    session = nullptr;
    EXPECT_EQ(joined(s.log), joined(row.log));
}

// Shared fixtures of the rows.
const char* const kSpans = R"(
    "Root": {"frames": 3, "labels": {"one": 1, "two": 2, "three": 3}, "children": [
        {"name": "k", "symbol": "K", "frames": [1, 2]},
        {"name": "a", "symbol": "A", "frames": 1},
        {"name": "b", "symbol": "B", "frames": [2, 3]}
    ]},
    "K": {"frames": 2}, "A": {}, "B": {})";

// In SameInstanceKeptOnSharedSpan k covers frames 1 and 2, so goto 2 keeps K#1 on its own frame 2,
// while A#2 goes and the fourth creation is B#4. In FirstFrameEnteredOnAttachChildrenFirst the
// second attach adds no script lines, as the shown frame has already run. In
// NestedGotoFromAnEnteringChildsScript A sends the root on to frame 3 from inside its script: the
// root's script for frame 2 is skipped, B's script runs within the inner move, and del A#2 comes
// last because A is held until its script has returned.
const Row kRows[] = {
    {"FirstFrameEnteredOnAttachChildrenFirst",
     R"("Root": {"children": [{"name": "a", "symbol": "A"}]},
        "A": {"children": [{"name": "b", "symbol": "B"}]}, "B": {})",
     {"attach", "detach", "attach"},
     {},
     {"new B#1", "new A#2 (b)", "new Root#3 (a)", "> attach", "script B#1 1", "script A#2 1",
      "script Root#3 1", "> detach", "> attach"}},

    {"SameInstanceKeptOnSharedSpan",
     kSpans,
     {"attach", "goto k 2", "goto 2", "who k", "frame k"},
     {},
     {"new K#1", "new A#2", "new Root#3 (k a)", "> attach", "script K#1 1", "script A#2 1",
      "script Root#3 1", "> goto k 2", "script K#1 2", "> goto 2", "del A#2", "new B#4",
      "script B#4 1", "script Root#3 2", "> who k", "k=K#1", "> frame k", "k@2"}},

    {"FreshInstanceOnReEntry",
     kSpans,
     {"attach", "goto k 2", "goto 3", "goto 1", "who k", "frame k"},
     {},
     {"new K#1",      "new A#2",         "new Root#3 (k a)", "> attach",     "script K#1 1",
      "script A#2 1", "script Root#3 1", "> goto k 2",       "script K#1 2", "> goto 3",
      "del K#1",      "del A#2",         "new B#4",          "script B#4 1", "script Root#3 3",
      "> goto 1",     "del B#4",         "new K#5",          "new A#6",      "script K#5 1",
      "script A#6 1", "script Root#3 1", "> who k",          "k=K#5",        "> frame k",
      "k@1"}},

    {"OneNameOnSeparateSpansIsTwoObjects",
     R"("Root": {"frames": 2, "children": [
          {"name": "p", "symbol": "P", "frames": 1}, {"name": "p", "symbol": "P", "frames": 2}]},
        "P": {})",
     {"attach", "who p", "goto 2", "who p"},
     {},
     {"new P#1", "new Root#2 (p)", "> attach", "script P#1 1", "script Root#2 1", "> who p",
      "p=P#1", "> goto 2", "del P#1", "new P#3", "script P#3 1", "script Root#2 2", "> who p",
      "p=P#3"}},

    {"FrameChangeOrder",
     R"("Root": {"frames": 2, "children": [
          {"name": "x", "symbol": "X", "frames": 1},
          {"name": "a", "symbol": "A", "frames": 2},
          {"name": "c", "symbol": "C", "frames": 2}]},
        "X": {}, "A": {"children": [{"name": "b", "symbol": "B"}]}, "B": {}, "C": {})",
     {"attach", "goto 2"},
     {},
     {"new X#1", "new Root#2 (x)", "> attach", "script X#1 1", "script Root#2 1", "> goto 2",
      "del X#1", "new B#3", "new A#4 (b)", "new C#5", "script B#3 1", "script A#4 1",
      "script C#5 1", "script Root#2 2"}},

    {"GotoByLabelAndPastTheLast",
     kSpans,
     {"attach", "goto three", "goto 1", "goto 9", "frame .", "goto 0", "frame ."},
     {},
     {"new K#1",         "new A#2",         "new Root#3 (k a)", "> attach",     "script K#1 1",
      "script A#2 1",    "script Root#3 1", "> goto three",     "del K#1",      "del A#2",
      "new B#4",         "script B#4 1",    "script Root#3 3",  "> goto 1",     "del B#4",
      "new K#5",         "new A#6",         "script K#5 1",     "script A#6 1", "script Root#3 1",
      "> goto 9",        "del K#5",         "del A#6",          "new B#7",      "script B#7 1",
      "script Root#3 3", "> frame .",       ".@3 three",        "> goto 0",     "del B#7",
      "new K#8",         "new A#9",         "script K#8 1",     "script A#9 1", "script Root#3 1",
      "> frame .",       ".@1 one"}},

    {"GotoToTheCurrentFrameDoesNothing",
     kSpans,
     {"attach", "goto 1", "goto one", "play 1", "frame .", "goto 3", "goto 7"},
     {},
     {"new K#1", "new A#2", "new Root#3 (k a)", "> attach", "script K#1 1", "script A#2 1",
      "script Root#3 1", "> goto 1", "> goto one", "> play 1", "> frame .", ".@1 one playing",
      "> goto 3", "del K#1", "del A#2", "new B#4", "script B#4 1", "script Root#3 3", "> goto 7"}},

    {"NestedGotoFromTheClipsOwnScript",
     kSpans,
     {"attach", "goto 2", "frame ."},
     {{"Root 2", "goto 3; frame ."}},
     {"new K#1", "new A#2", "new Root#3 (k a)", "> attach", "script K#1 1", "script A#2 1",
      "script Root#3 1", "> goto 2", "del A#2", "new B#4", "script B#4 1", "script Root#3 2",
      "del K#1", "script Root#3 3", ".@3 three", "> frame .", ".@3 three"}},

    {"NestedGotoFromAnEnteringChildsScript",
     R"("Root": {"frames": 3, "children": [
          {"name": "a", "symbol": "A", "frames": 2},
          {"name": "b", "symbol": "B", "frames": [2, 3]},
          {"name": "c", "symbol": "C", "frames": 3}]},
        "A": {}, "B": {}, "C": {})",
     {"attach", "goto 2", "frame ."},
     {{"A 1", "goto ^ 3"}},
     {"new Root#1", "> attach", "script Root#1 1", "> goto 2", "new A#2", "new B#3", "script A#2 1",
      "new C#4", "script B#3 1", "script C#4 1", "script Root#1 3", "del A#2", "> frame .", ".@3"}},

    {"ChildScriptMovesParentDuringFirstAttach",
     R"("Root": {"frames": 2, "children": [
          {"name": "a", "symbol": "A", "frames": 1},
          {"name": "b", "symbol": "B", "frames": 2}]},
        "A": {}, "B": {})",
     {"attach", "frame ."},
     {{"A 1", "goto ^ 2"}},
     {"new A#1", "new Root#2 (a)", "> attach", "script A#1 1", "new B#3", "script B#3 1", "del A#1",
      "script Root#2 2", "> frame .", ".@2"}},

    {"GotoBeforeAttachRunsTheShownFrameOnAttach",
     kSpans,
     {"goto 2", "attach"},
     {},
     {"new K#1", "new A#2", "new Root#3 (k a)", "> goto 2", "del A#2", "new B#4", "> attach",
      "script K#1 1", "script B#4 1", "script Root#3 2"}},

    {"PlayingClipAdvancesAndWraps",
     kSpans,
     {"attach", "play 2", "tick", "tick", "frame .", "stop", "tick 2", "frame ."},
     {},
     {"new K#1",      "new A#2",         "new Root#3 (k a)", "> attach",        "script K#1 1",
      "script A#2 1", "script Root#3 1", "> play 2",         "del A#2",         "new B#4",
      "script B#4 1", "script Root#3 2", "> tick",           "del K#1",         "script Root#3 3",
      "> tick",       "del B#4",         "new K#5",          "new A#6",         "script K#5 1",
      "script A#6 1", "script Root#3 1", "> frame .",        ".@1 one playing", "> stop",
      "> tick 2",     "> frame .",       ".@1 one"}},

    {"AutoplayChildPlaysFromItsFrameOne",
     R"("Root": {"children": [{"name": "m", "symbol": "M"}]},
        "M": {"frames": 2, "autoplay": true})",
     {"attach", "frame m", "tick", "frame m", "tick", "frame m"},
     {},
     {"new M#1", "new Root#2 (m)", "> attach", "script M#1 1", "script Root#2 1", "> frame m",
      "m@1 playing", "> tick", "script M#1 2", "> frame m", "m@2 playing", "> tick", "script M#1 1",
      "> frame m", "m@1 playing"}},

    {"NextAndPrevFrameStop",
     kSpans,
     {"attach", "play 1", "next", "frame .", "prev", "prev", "frame ."},
     {},
     {"new K#1",      "new A#2",         "new Root#3 (k a)", "> attach",     "script K#1 1",
      "script A#2 1", "script Root#3 1", "> play 1",         "> next",       "del A#2",
      "new B#4",      "script B#4 1",    "script Root#3 2",  "> frame .",    ".@2 two",
      "> prev",       "del B#4",         "new A#5",          "script A#5 1", "script Root#3 1",
      "> prev",       "> frame .",       ".@1 one"}},

    {"CodeAddedChildSurvivesGotos",
     kSpans,
     {"attach", "add A extra", "goto 3", "goto 1", "who extra"},
     {},
     {"new K#1",         "new A#2",         "new Root#3 (k a)", "> attach",    "script K#1 1",
      "script A#2 1",    "script Root#3 1", "> add A extra",    "new A#4",     "script A#4 1",
      "> goto 3",        "del K#1",         "del A#2",          "new B#5",     "script B#5 1",
      "script Root#3 3", "> goto 1",        "del B#5",          "new K#6",     "new A#7",
      "script K#6 1",    "script A#7 1",    "script Root#3 1",  "> who extra", "extra=A#4"}},

    {"TimelineChildRemovedByCodeStaysAwayForItsSpan",
     kSpans,
     {"attach", "remove k", "goto 2", "who k", "goto 3", "goto 1", "who k"},
     {},
     {"new K#1",         "new A#2",         "new Root#3 (k a)",
      "> attach",        "script K#1 1",    "script A#2 1",
      "script Root#3 1", "> remove k",      "del K#1",
      "> goto 2",        "del A#2",         "new B#4",
      "script B#4 1",    "script Root#3 2", "> who k",
      "k=none",          "> goto 3",        "script Root#3 3",
      "> goto 1",        "del B#4",         "new K#5",
      "new A#6",         "script K#5 1",    "script A#6 1",
      "script Root#3 1", "> who k",         "k=K#5"}},
};

// Row names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, TimelineRules, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& i) { return i.param.name; });

// The depth of children: timeline children in content order, code-added ones on top.
TEST(Timeline, EnteringChildrenTakeTheirContentDepthBelowCodeChildren) {
    World w;
    w.symbols(R"("Root": {"frames": 2, "children": [
        {"name": "a", "symbol": "E", "frames": 2},
        {"name": "b", "symbol": "E"},
        {"name": "c", "symbol": "E", "frames": 2}]}, "E": {})");
    auto root = w.create("Root");
    w.stage().addChild(root);
    auto extra = std::make_shared<Clip>();
    extra->name = "extra";
    root->addChild(extra);
    // Now a and c enter while b and extra are already there. Appending them would give "b extra a
    // c"; instead a has to go below b, and c between b and extra.
    root->gotoAndStop(2);
    std::string order;
    // Walks the list from the bottom child to the top one.
    for (auto& c : root->children()) order += c->name + " ";
    EXPECT_EQ(order, "a b c extra ");
}

TEST(Timeline, PlacementSetsNamePositionScaleAlphaVisibleAndBox) {
    World w;
    w.symbols(R"("Root": {"children": [{"name": "a", "symbol": "E", "at": [10, 20],
        "scale": [2, 3], "alpha": 0.5, "visible": false, "size": [5, 6, 7, 8]}]},
        "E": {"size": [40, 30]})");
    auto root = w.create("Root");
    DisplayObject& a = root->need("a");
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 20);
    EXPECT_EQ(a.scaleX, 2);
    EXPECT_EQ(a.scaleY, 3);
    EXPECT_EQ(a.alpha, 0.5);
    EXPECT_FALSE(a.visible);
    // The four numbers of the placement are x, y, width and height, and they replace the box the
    // symbol itself declares.
    EXPECT_EQ(a.bounds.x, 5);
    EXPECT_EQ(a.bounds.h, 8);
    // Created on its own, E keeps the symbol's box; with two numbers in size the first is the
    // width.
    EXPECT_EQ(w.create("E")->bounds.w, 40);
}

TEST(Timeline, LabelsAndFrameCount) {
    World w;
    w.symbols(R"("Root": {"frames": 4, "labels": {"start": 1, "end": 4}})");
    auto root = w.create("Root");
    EXPECT_EQ(root->totalFrames(), 4);
    EXPECT_EQ(root->currentLabel(), "start");
    EXPECT_EQ(root->frameOfLabel("end"), 4);
    EXPECT_TRUE(root->hasLabel("end"));
    EXPECT_FALSE(root->hasLabel("middle"));
    root->gotoAndStop(2);
    // A label belongs to its exact frame: frame 2 gives an empty text, not the "start" of the
    // frame before it.
    EXPECT_EQ(root->currentLabel(), "");
    EXPECT_FALSE(root->isPlaying());
}

TEST(Timeline, UnknownLabelIsAContentErrorNamingTheClipAndTheLabel) {
    World w;
    w.symbols(R"("Root": {"frames": 2, "children": [{"name": "door", "symbol": "D"}]},
                 "D": {"frames": 2})",
              "rooms/hall.json");
    auto root = w.create("Root");
    // The clip's path is built from the names of its parents, so this name is what makes it
    // "hall/door" in the message.
    root->name = "hall";
    w.stage().addChild(root);
    auto& door = root->need<Clip>("door");
    try {
        // The door has two frames but no labels, so the lookup has to fail here.
        door.gotoAndStop("open");
        FAIL() << "no error";
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("rooms/hall.json"), std::string::npos) << m;
        EXPECT_NE(m.find("hall/door"), std::string::npos) << m;
        EXPECT_NE(m.find("'open'"), std::string::npos) << m;
    }
    EXPECT_THROW(door.gotoAndPlay("open"), ContentError);
    // A refused label leaves the clip as it was: neither call moved it, and gotoAndPlay did not
    // start it.
    EXPECT_EQ(door.currentFrame(), 1);
    EXPECT_FALSE(door.isPlaying());
}

TEST(Timeline, ClipMadeByCodeHasOneEmptyFrame) {
    World w;
    auto c = std::make_shared<Clip>();
    EXPECT_EQ(c->totalFrames(), 1);
    EXPECT_EQ(c->numChildren(), 0);
    // A frame past the last is brought back to the last one, which here is frame 1.
    c->gotoAndStop(5);
    EXPECT_EQ(c->currentFrame(), 1);
}

}  // namespace
}  // namespace orv::test
