/*
 * Plays small text scripts against one puzzle member inside a generated test level. The
 * constructor writes the content as JSON, loads it, registers the member and level classes and
 * creates the level; `run` then cuts a script into commands that press, wait, change scene or
 * compare. The level and the shell append what is asked of them to one shared log, and each
 * `expect log` reads on from where the last one stopped. The level joins the stage at the first
 * command that needs it, so lists, flags, shuffles and random draws can be set before the puzzle
 * starts.
 */
#include "puzzle_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/content_loader.h"
#include "platform/fields.h"
#include "platform/input.h"
#include "platform/stage.h"
#include "puzzles/start_faces.h"

namespace puzzletest {

namespace {

// The level throws on a flag that is not declared here, so a test using a new name must add it
// first. Repeated names do no harm, since each one just sets the same map entry to false.
std::vector<std::string> declaredFlags() {
    std::vector<std::string> names = {"e1",   "dea",  "dea1",    "dea2",       "temp13",
                                      "use4", "use9", "diamond", "opencolors", "openrandom",
                                      "a29",  "a31",  "open4",   "a7"};
    for (const char* n : {"svar", "openneckles"}) names.push_back(n);
    for (int i = 1; i <= 40; ++i) names.push_back("a" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) names.push_back("open" + std::to_string(i));
    for (int i = 1; i <= 30; ++i) names.push_back("ph" + std::to_string(i));
    for (int i = 1; i <= 4; ++i) names.push_back("cl" + std::to_string(i));
    return names;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string s;
    while (in >> s) w.push_back(s);
    return w;
}

// Words are cut at white space, so an item writes its spaces as underscores: `set_a3,ad` gives
// "set a3" and "ad". A lone `-` is the empty list. An item can't contain a real underscore.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    if (text == "-") return out;
    std::string cur;
    for (char c : text) {
        if (c == ',') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c == '_' ? ' ' : c;
        }
    }
    out.push_back(cur);
    return out;
}

std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    for (auto& s : splitList(text)) out.push_back(std::stoi(s));
    return out;
}

// Gives an empty list as `-`, the way scripts write it, so that a failed comparison doesn't show a
// blank.
std::string join(const std::vector<std::string>& v) {
    if (v.empty()) return "-";
    std::string out;
    for (auto& s : v) out += (out.empty() ? "" : ",") + s;
    return out;
}

std::string contentText(const Content& c) {
    std::string faces;
    // Symbol fN has N frames. The comma after the last one is valid because the member symbol
    // always follows.
    for (int n = 1; n <= 26; ++n)
        faces += "\"f" + std::to_string(n) + "\": {\"frames\": " + std::to_string(n) +
                 ", \"size\": [40, 40]},\n";
    std::string memberChildren = c.children;
    // The reward clip exists on frame 2 alone, so it appears when a hand-off sends the member
    // there. A member with one frame gets none.
    if (c.memberFrames >= 2) {
        if (!memberChildren.empty()) memberChildren += ",";
        memberChildren += R"({"name": "thing", "symbol": "f1", "frames": 2, "at": [650, 350]})";
    }
    // With "all" the member stays through the three scenes; with 1 it leaves the stage as soon as
    // the level goes to s2.
    std::string span = c.everyScene ? "\"all\"" : "1";
    return std::string("{\"symbols\": {\n") + faces + c.symbols + (c.symbols.empty() ? "" : ",\n") +
           "\"member\": {\"frames\": " + std::to_string(c.memberFrames) +
           ", \"size\": [700, 400], \"children\": [" + memberChildren + "]},\n" +
           R"("panel": {"size": [40, 40], "children": [{"name": "box", "symbol": "f3"}]},
"level": {"frames": 3, "labels": {"s1": 1, "s2": 2, "s3": 3}, "size": [1280, 720], "children": [
  {"name": "m", "symbol": "member", "frames": )" +
           span + R"(, "at": [20, 20]},
  {"name": "opener", "symbol": "f3", "at": [1000, 600]},
  {"name": "box", "symbol": "f3", "frames": 1, "at": [1060, 600]},
  {"name": "stop_mc", "symbol": "f3", "at": [1120, 600]},
  {"name": "panel", "symbol": "panel", "at": [1180, 600]}
]}
}})";
}

}  // namespace

// Draws without replacement, using one random number per value, even for the last. For 1 to 3 with
// draws 0.5, 0, 0 the first index is floor(0.5 * 2 + 0.5) = 1, which takes 2; then 1 and 3 follow.
// Rounding gives the two ends of the pool half the share of an inner place. A test with scripted
// draws depends on this formula and on the number of draws.
std::vector<int> referenceShuffle(int lo, int hi) {
    std::vector<int> pool;
    for (int v = lo; v <= hi; ++v) pool.push_back(v);
    std::vector<int> out;
    while (!pool.empty()) {
        double u = orv::random();
        auto i = static_cast<size_t>(std::floor(u * static_cast<double>(pool.size() - 1) + 0.5));
        out.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<long>(i));
    }
    return out;
}

// The log is attached after construction, so the frame scripts look at the pointer when they run,
// not here.
TestLevel::TestLevel() {
    for (auto& n : declaredFlags()) flags[n] = false;
    for (int f = 1; f <= totalFrames(); ++f)
        addFrameScript(f, [this, f] {
            if (log) log->push_back("enter s" + std::to_string(f));
        });
}

bool TestLevel::flag(const std::string& name) const {
    auto it = flags.find(name);
    if (it == flags.end()) throw orv::UnknownField("no field named '" + name + "'");
    return it->second;
}

// The name is checked before anything is logged. Setting a flag to the value it already has still
// adds an entry, so repeated hand-offs show up in the log.
void TestLevel::setFlag(const std::string& name, bool value) {
    auto it = flags.find(name);
    if (it == flags.end()) throw orv::UnknownField("no field named '" + name + "'");
    it->second = value;
    if (log) log->push_back((value ? "set " : "clear ") + name);
}

// Throws unless the script has supplied the list with a `list` command.
std::vector<int> TestLevel::list(const std::string& name) const {
    auto it = lists.find(name);
    if (it == lists.end()) throw orv::UnknownField("no list named '" + name + "'");
    return it->second;
}

// Records the request and changes nothing else, so scripts can check that it came and in which
// order.
void TestLevel::guardedConsume(const std::string& name) {
    if (log) log->push_back("consume " + name);
}

void TestLevel::removeobj(int item) {
    if (log) log->push_back("remove " + std::to_string(item));
}

void TestLevel::armRewardPickup(orv::DisplayObject& pickup) {
    pickup.buttonMode = true;
    if (log) log->push_back("pickup " + pickup.name);
}

// Goes through the global shell, so the ad reaches the log by way of `TestShell` and needs a shell
// to be set.
void TestLevel::requestInterstitial() {
    theShell().interAdFun();
}

void TestLevel::call(const std::string& name) {
    if (log) log->push_back("call " + name);
}

// Records the scheduler's time as well as the log entry, which lets a script check when an ad was
// asked for and not just its place in the order.
void TestShell::interAdFun() {
    if (log) log->push_back("ad");
    adTimes.push_back(orv::Runtime::current().scheduler().now());
}

// The order matters: the symbols are loaded and both classes registered before the level is
// created from them. The log is connected after that, so it holds nothing from the level's
// construction.
PuzzleWorld::PuzzleWorld(const Content& content, std::function<orv::DisplayPtr()> member) {
    rt_.createStage(1280, 720, 30);
    orv::loadSymbolText(contentText(content), "puzzle-test.json", rt_.library());
    rt_.library().registerClass("member", std::move(member));
    rt_.library().registerClass("level", [] { return std::make_shared<TestLevel>(); });
    level_ = std::dynamic_pointer_cast<TestLevel>(rt_.library().create("level"));
    level_->name = "level";
    level_->log = &log_;
    shell_.level = level_.get();
    shell_.log = &log_;
    setTheShell(&shell_);
    // Counts the calls and keeps the last range for `expect shuffles` and `expect shuffled`. The
    // hook holds `this`, so the destructor has to take it out.
    puzzles::setShuffle([this](int lo, int hi) {
        ++shuffles_;
        shuffledLo_ = lo;
        shuffledHi_ = hi;
        return referenceShuffle(lo, hi);
    });
}

// The shuffle hook and the shell are global and outlast this object. Left in place, they would
// point into a destroyed world when the next test runs.
PuzzleWorld::~PuzzleWorld() {
    puzzles::setShuffle({});
    setTheShell(nullptr);
    rt_.services().random = nullptr;
}

void PuzzleWorld::startIfNeeded() {
    if (started_) return;
    started_ = true;
    rt_.stage().addChild(level_);
    // Entering the first scene logs "enter s1", which the first `expect log` must not see.
    // Whatever the puzzle logs while it is being added is skipped with it.
    logRead_ = log_.size();  // the level's own first entry
}

// Paths under `kept/` are looked up in the clip saved by `keep`, which stays reachable after it
// has left the level; 5 is the length of that prefix. Other paths start at the level. The result
// is null when nothing is found.
orv::DisplayObject* PuzzleWorld::find(const std::string& path) const {
    if (path.rfind("kept/", 0) == 0) {
        auto* c = dynamic_cast<orv::Container*>(kept_.get());
        return c ? c->find(path.substr(5)) : nullptr;
    }
    if (path == "kept") return kept_.get();
    return level_->find(path);
}

orv::DisplayObject& PuzzleWorld::need(const std::string& path, const std::string& line) const {
    orv::DisplayObject* o = find(path);
    if (!o) throw std::runtime_error("'" + line + "': nothing at " + path);
    return *o;
}

// Presses at the centre of the clip's bounds through the stage input, so the event takes the route
// of a real press. The bounds are read anew each time, which follows a clip that has moved since
// the last press.
void PuzzleWorld::pointer(const std::string& path, bool down, const std::string& line) {
    orv::Rect b = need(path, line).stageBounds();
    orv::Point p{b.x + b.w / 2, b.y + b.h / 2};
    if (down)
        rt_.input().pointerDown(p);
    else
        rt_.input().pointerUp(p);
}

// Commands end at a line break or a semicolon. An exception ends the script, because later
// commands would act on a state that was never reached; a comparison that fails is reported and
// the script goes on.
void PuzzleWorld::run(const std::string& script) {
    std::string line;
    std::istringstream in(script);
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
        std::string part;
        std::istringstream parts(line);
        while (std::getline(parts, part, ';')) lines.push_back(part);
    }
    for (auto& l : lines) {
        auto words = splitWords(l);
        // A comment ends at the next semicolon, since the text is already split: in `# first; tap
        // m/n1` the tap still runs.
        if (words.empty() || words[0][0] == '#') continue;
        try {
            command(words, l);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "'" << l << "': " << e.what();
            return;
        }
    }
}

// The first four commands don't start the level, so they must come before any other if the puzzle
// is to see them when it starts.
void PuzzleWorld::command(const std::vector<std::string>& w, const std::string& line) {
    const std::string& c = w[0];
    auto arg = [&](size_t i) -> const std::string& {
        if (i >= w.size()) throw std::runtime_error("missing argument");
        return w[i];
    };
    if (c == "list") {
        level_->lists[arg(1)] = numbers(arg(2));
    } else if (c == "shuffle") {
        std::vector<int> fixed = numbers(arg(1));
        // Returns the given values whatever range is asked for, so the script must supply a list
        // that fits the puzzle. The range is still recorded.
        puzzles::setShuffle([this, fixed](int lo, int hi) {
            ++shuffles_;
            shuffledLo_ = lo;
            shuffledHi_ = hi;
            return fixed;
        });
    } else if (c == "random") {
        std::vector<double> draws;
        for (auto& s : splitList(arg(1))) draws.push_back(std::stod(s));
        // The runtime gets a plain pointer, so the world keeps ownership and the destructor clears
        // the pointer.
        random_ = std::make_unique<orv::ScriptedRandom>(draws);
        rt_.services().random = random_.get();
    } else if (c == "flag") {
        // Writes to the map directly and so leaves no log entry. An undeclared name throws.
        level_->flags.at(arg(1)) = arg(2) == "1";
    } else if (c == "start") {
        startIfNeeded();
    } else if (c == "expect") {
        startIfNeeded();
        expect(w, line);
    } else {
        startIfNeeded();
        if (c == "down") {
            pointer(arg(1), true, line);
        } else if (c == "up") {
            pointer(arg(1), false, line);
        } else if (c == "tap") {
            int n = w.size() > 2 ? std::stoi(w[2]) : 1;
            for (int i = 0; i < n; ++i) {
                pointer(arg(1), true, line);
                pointer(arg(1), false, line);
            }
        } else if (c == "wait") {
            // Moves the simulated clock, so a delay of 300 ms costs no real time and `wait 49`
            // followed by `wait 1` can pin down a step at 50 ms.
            rt_.scheduler().advance(std::stoi(arg(1)));
        } else if (c == "scene") {
            level_->gotoAndStop(std::string_view(arg(1)));
        } else if (c == "keep") {
            // Shared ownership keeps the clip alive after its scene has gone, so its listeners and
            // frame can still be checked.
            kept_ = need("m", line).shared_from_this();
        } else if (c == "detach") {
            // The world still owns the level, so its flags and log can be read after it leaves the
            // stage.
            rt_.stage().removeChild(level_.get());
        } else {
            throw std::runtime_error("unknown command");
        }
    }
}

void PuzzleWorld::expect(const std::vector<std::string>& w, const std::string& line) {
    auto arg = [&](size_t i) -> const std::string& {
        if (i >= w.size()) throw std::runtime_error("missing argument");
        return w[i];
    };
    const std::string& what = arg(1);
    // Anything other than `1` counts as false.
    auto boolArg = [&](size_t i) { return arg(i) == "1"; };
    if (what == "faces") {
        std::string got, want;
        // Values start at word 3, so word i belongs to clip i - 2: `expect faces m/n 2 1` compares
        // m/n1 with 2 and m/n2 with 1. A missing clip shows as `?` in the comparison and doesn't
        // end the script.
        for (size_t i = 3; i < w.size(); ++i) {
            auto* clip = dynamic_cast<orv::Clip*>(find(arg(2) + std::to_string(i - 2)));
            got += (got.empty() ? "" : " ") + (clip ? std::to_string(clip->currentFrame()) : "?");
            want += (want.empty() ? "" : " ") + w[i];
        }
        EXPECT_EQ(got, want) << line;
    } else if (what == "frame") {
        auto* clip = dynamic_cast<orv::Clip*>(&need(arg(2), line));
        // A failed assertion leaves just this function; the script goes on with its next command.
        ASSERT_NE(clip, nullptr) << line;
        EXPECT_EQ(clip->currentFrame(), std::stoi(arg(3))) << line;
    } else if (what == "flag") {
        EXPECT_EQ(level_->flag(arg(2)), boolArg(3)) << line;
    } else if (what == "log") {
        std::vector<std::string> got(log_.begin() + static_cast<long>(logRead_), log_.end());
        // The position moves on before the comparison, so one wrong log doesn't spoil the next
        // check.
        logRead_ = log_.size();
        EXPECT_EQ(join(got), join(splitList(arg(2)))) << line;
    } else if (what == "ads") {
        EXPECT_EQ(static_cast<int>(shell_.adTimes.size()), std::stoi(arg(2))) << line;
    } else if (what == "adtimes") {
        // Unlike the log, this compares every ad since the world was made, so a later check must
        // repeat the earlier times.
        std::vector<std::string> got;
        for (auto t : shell_.adTimes) got.push_back(std::to_string(t));
        EXPECT_EQ(join(got), join(splitList(arg(2)))) << line;
    } else if (what == "hand") {
        EXPECT_EQ(need(arg(2), line).buttonMode, boolArg(3)) << line;
    } else if (what == "listens") {
        auto& o = need(arg(2), line);
        bool listens = o.hasEventListener(orv::EventType::MouseDown) ||
                       o.hasEventListener(orv::EventType::Click);
        EXPECT_EQ(listens, boolArg(3)) << line;
    } else if (what == "visible") {
        EXPECT_EQ(need(arg(2), line).visible, boolArg(3)) << line;
    } else if (what == "at") {
        auto& o = need(arg(2), line);
        EXPECT_DOUBLE_EQ(o.x, std::stod(arg(3))) << line;
        EXPECT_DOUBLE_EQ(o.y, std::stod(arg(4))) << line;
    } else if (what == "exists") {
        // Uses `find`, since a missing clip is a valid answer here and `need` would throw.
        EXPECT_EQ(find(arg(2)) != nullptr, boolArg(3)) << line;
    } else if (what == "glow") {
        EXPECT_EQ(!need(arg(2), line).filters.empty(), boolArg(3)) << line;
    } else if (what == "shuffles") {
        EXPECT_EQ(shuffles_, std::stoi(arg(2))) << line;
    } else if (what == "shuffled") {
        EXPECT_EQ(shuffledLo_, std::stoi(arg(2))) << line;
        EXPECT_EQ(shuffledHi_, std::stoi(arg(3))) << line;
    } else {
        throw std::runtime_error("unknown expectation");
    }
}

}  // namespace puzzletest
