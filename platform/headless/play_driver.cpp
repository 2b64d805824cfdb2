/*
 * Plays a text script against a running game: a line moves virtual time, sends input, or compares
 * some state with an expected value. runFile reads a script and hands it to runText, which makes a
 * Line of each command and passes it to command; an include goes back through runFile. Commands
 * report trouble by throwing, and runText turns the exception into a message and a result code and
 * stops there. Input commands call the scheduler's runDue after each step, so work that is due has
 * run before the next line is played.
 */
#include "play_driver.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <iostream>
#include <sstream>
#include <thread>

#include "platform/clip.h"
#include "platform/errors.h"
#include "platform/fields.h"
#include "platform/headless/recording_services.h"
#include "platform/regular_file.h"
#include "platform/runtime.h"
#include "platform/text_field.h"

namespace orv {

namespace {

// The script itself is at fault, such as a bad argument or an unknown name; runText answers with
// BadScript.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The script is well formed but the game's state is not what it expects; runText answers with
// Failed.
struct ExpectFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be a finite number: "12px", "inf" and "nan" are refused. `out` may be
// changed even when the result is false.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// Takes whole numbers from 0 to INT_MAX, so callers can cast the result to int. "1e3" passes as
// 1000; "2.5" and "-1" do not.
long wholeArg(const std::string& s, const char* what) {
    double d = 0;
    if (!parseNumber(s, d) || d != std::floor(d) || d < 0 || d > INT_MAX)
        throw ScriptError(std::string("bad ") + what + " '" + s + "'");
    return static_cast<long>(d);
}

// One `wait` or `frames` line advances at most a day of virtual time, so a typing slip cannot
// keep a run busy for hours.
constexpr long kDayMs = 24L * 60 * 60 * 1000;
// Applies to one file at a time; an included script is read under its own limit.
constexpr size_t kMaxScriptBytes = 4 << 20;

long capped(long n, long max, const std::string& cmd, const char* unit) {
    if (n > max)
        throw ScriptError("'" + cmd + "' advances at most a day of virtual time (" +
                          std::to_string(max) + " " + unit + "), not " + std::to_string(n));
    return n;
}

std::string numberText(double d) {
    return fieldValueText(d);
}

// Compares an actual value (as text) with the expected text: numbers to 0.001, true/false as
// booleans, anything else as text.
bool matches(const std::string& actual, const std::string& expected) {
    double a = 0, e = 0;
    // The expected text picks the kind of comparison. Expected "5" accepts "5.0004" but not
    // "5.002", and expected "1" does not accept "true", which is no number.
    if (parseNumber(expected, e)) return parseNumber(actual, a) && std::fabs(a - e) <= 0.001;
    return actual == expected;
}

}  // namespace

// One script line, split once by runText: `w` serves commands with single-word arguments, and
// rest() serves values that may hold spaces.
struct PlayDriver::Line {
    std::string file;
    int number = 0;
    std::string text;            // without the comment
    std::vector<std::string> w;  // its words
    // The rest of the line after the first n words, spaces inside kept.
    std::string rest(size_t n) const {
        std::istringstream in(text);
        std::string skip;
        // Stops early when there are fewer than n words; the read below then leaves r empty and
        // the result is "".
        for (size_t i = 0; i < n && in >> skip;) ++i;
        std::string r;
        std::getline(in, r);
        size_t b = r.find_first_not_of(" \t");
        if (b == std::string::npos) return "";
        // The "\r" is trimmed so that a script with Windows line ends compares equal. "expect page
        // Level Two" with n = 2 gives "Level Two".
        size_t e = r.find_last_not_of(" \t\r");
        return r.substr(b, e - b + 1);
    }
};

PlayDriver::PlayDriver(DriverContext ctx) : ctx_(ctx) {
    if (!ctx_.out) ctx_.out = &std::cout;
    if (!ctx_.err) ctx_.err = &std::cerr;
}

int PlayDriver::runFile(const std::string& path) {
    FileRead file = readRegularFile(path, kMaxScriptBytes);
    if (!file.ok()) {
        *ctx_.err << path << ": cannot read the script: " << file.reason << "\n";
        return BadScript;
    }
    // The path doubles as the script's name: it heads the messages and is the base for relative
    // includes.
    return runText(file.bytes, path);
}

// Returns Ok when all lines pass, otherwise the code of the first line that fails; later lines are
// not played.
int PlayDriver::runText(const std::string& text, const std::string& name) {
    // A byte-order mark some editors put first is not part of the first command.
    std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        Line l;
        l.file = name;
        l.number = number;
        // A '#' starts a comment wherever it stands, so no argument or expected value can contain
        // one.
        size_t hash = raw.find('#');
        l.text = hash == std::string::npos ? raw : raw.substr(0, hash);
        l.w = words(l.text);
        // Blank and comment lines are skipped only after the count went up, so messages keep the
        // line numbers of the file.
        if (l.w.empty()) continue;
        std::string where = name + ":" + std::to_string(number) + ": ";
        if (l.w[0] == "include") {
            // Another script, played here as if its lines stood in this one; a path is
            // relative to the folder of the script that names it.
            if (l.w.size() != 2) {
                *ctx_.err << where << "'include' takes one file\n";
                return BadScript;
            }
            // Counts the includes now open, not those played so far, so a long script may include
            // many files in a row. It also ends a script that includes itself.
            if (includeDepth_ >= kMaxIncludeDepth) {
                *ctx_.err << where << "includes nest deeper than " << kMaxIncludeDepth
                          << " (does a script include itself?)\n";
                return BadScript;
            }
            std::string path = l.w[1];
            size_t slash = name.rfind('/');
            // In "plays/a.txt", "include b.txt" becomes "plays/b.txt". An absolute path is kept,
            // and a script name without a slash leaves the path as written.
            if (path[0] != '/' && slash != std::string::npos)
                path = name.substr(0, slash + 1) + path;
            ++includeDepth_;
            int r = runFile(path);
            --includeDepth_;
            // The nested run has already printed its message with its own file and line, so only
            // the code is passed up.
            if (r != Ok) return r;
            continue;
        }
        // The order of the handlers matters: all these types derive from std::exception, so the
        // general one must stay last. A SettingsError is a PlatformError and is caught as one.
        try {
            command(l);
        } catch (const ExpectFailed& e) {
            *ctx_.err << where << e.what() << "\n";
            return Failed;
        } catch (const ScriptError& e) {
            *ctx_.err << where << e.what() << "\n";
            return BadScript;
        } catch (const UnknownField& e) {
            *ctx_.err << where << e.what() << "\n";
            return BadScript;
        } catch (const ContentError& e) {
            *ctx_.err << where << "content error: " << e.what() << "\n";
            return ContentFault;
        } catch (const PlatformError& e) {
            *ctx_.err << where << "platform error: " << e.what() << "\n";
            return ContentFault;
        } catch (const std::exception& e) {
            // The game's own code failed under this line: report it, never crash.
            *ctx_.err << where << "error: " << e.what() << "\n";
            return ContentFault;
        }
    }
    return Ok;
}

// "." is the main clip, "@level" the running level, "@level/door" a search for "door" inside it,
// and anything else a search from the main clip. A path that finds nothing gives null; the only
// error raised here is for a game without a level field.
DisplayObject* PlayDriver::resolve(const std::string& path) const {
    if (path == ".") return &ctx_.main;
    std::string rest = path;
    const Container* from = &ctx_.main;
    if (path.rfind("@level", 0) == 0) {
        auto* f = dynamic_cast<HasFields*>(&ctx_.main);
        if (!f || !f->fields.hasObject("bgClip"))
            throw ScriptError("this game has no running level field");
        DisplayObject* level = f->fields.object("bgClip");
        if (path == "@level") return level;
        // The character at 6 exists, since the path starts with "@level" and is longer. A name
        // such as "@levels" is not taken for the level.
        if (path[6] != '/') return nullptr;
        // The level field may be null; the cast then gives null too, and the path finds nothing.
        from = dynamic_cast<Container*>(level);
        if (!from) return nullptr;
        rest = path.substr(7);
    }
    return from->find(rest);
}

// For commands that cannot go on without the object. `expect` calls resolve itself, because there
// a missing object can be the right answer.
DisplayObject& PlayDriver::need(const Line&, const std::string& path) const {
    DisplayObject* d = resolve(path);
    if (!d) throw ScriptError("the path '" + path + "' finds nothing");
    return *d;
}

// Aims at the centre of the part of the box that is on the screen. On a stage 1280 wide, a box at
// x 1200 with width 200 is cut to width 80 and touched at x 1240; its full centre, 1300, would lie
// outside.
void PlayDriver::tapAt(DisplayObject& target, const Line&, bool press, bool release) {
    Stage& st = ctx_.rt.stage();
    Rect screen{0, 0, static_cast<double>(st.stageWidth()), static_cast<double>(st.stageHeight())};
    Rect b = target.stageBounds();
    Rect on{std::max(b.x, screen.x), std::max(b.y, screen.y), 0, 0};
    on.w = std::min(b.x + b.w, screen.x + screen.w) - on.x;
    on.h = std::min(b.y + b.h, screen.y + screen.h) - on.y;
    // Also the result for an object whose box is empty, since there is no point to aim at.
    if (on.empty()) throw ScriptError("'" + target.path() + "' is not on the screen");
    Point c = on.centre();
    // Only the point goes to the input, so the object that receives it need not be the target. The
    // target is not used after this line and may be removed by a press handler.
    if (press) ctx_.rt.input().pointerDown(c);
    // Work made due by the press runs before the release, as it could with a real finger.
    ctx_.rt.scheduler().runDue();
    if (release) ctx_.rt.input().pointerUp(c);
    ctx_.rt.scheduler().runDue();
}

void PlayDriver::command(const Line& l) {
    const std::string& cmd = l.w[0];
    // The count includes the command word, so arity(2) means one argument.
    auto arity = [&](size_t n) {
        if (l.w.size() != n)
            throw ScriptError("'" + cmd + "' takes " + std::to_string(n - 1) + " argument(s)");
    };
    // Has to come before the plain `wait`, which would reject "downloads" as a bad number.
    if (cmd == "wait" && l.w.size() == 2 && l.w[1] == "downloads") {
        waitDownloads();
    } else if (cmd == "wait") {
        arity(2);
        ctx_.rt.scheduler().advance(
            capped(wholeArg(l.w[1], "number of milliseconds"), kDayMs, cmd, "ms"));
    } else if (cmd == "frames") {
        arity(2);
        // The same limit of a day, counted in frames: at 30 frames per second it is 2,592,000.
        const long perDay = std::lround(std::floor(ctx_.rt.scheduler().frameRate() * 86400));
        ctx_.rt.scheduler().advanceFrames(
            static_cast<int>(capped(wholeArg(l.w[1], "number of frames"), perDay, cmd, "frames")));
    } else if (cmd == "tap" || cmd == "press" || cmd == "release") {
        arity(2);
        // `tap` passes true for both steps, `press` only for the first and `release` only for the
        // second.
        tapAt(need(l, l.w[1]), l, cmd != "release", cmd != "press");
    } else if (cmd == "drag") {
        // drag PATH X Y [X Y ..]: the pointer goes down on the object, moves through every
        // point in turn (one move each) and is released at the last.
        if (l.w.size() < 4 || l.w.size() % 2 != 0)
            throw ScriptError("'drag' takes a path and one or more points X Y");
        // The points are all parsed before the pointer goes down, so a bad number cannot leave a
        // drag half done.
        std::vector<Point> points;
        for (size_t i = 2; i + 1 < l.w.size(); i += 2) {
            Point p;
            if (!parseNumber(l.w[i], p.x) || !parseNumber(l.w[i + 1], p.y))
                throw ScriptError("bad drag position");
            points.push_back(p);
        }
        DisplayObject& d = need(l, l.w[1]);
        tapAt(d, l, true, false);
        for (const Point& p : points) {
            ctx_.rt.input().pointerMove(p);
            // Due work runs after each move, so the game can react at each point and not only at
            // the last.
            ctx_.rt.scheduler().runDue();
        }
        ctx_.rt.input().pointerUp(points.back());
        ctx_.rt.scheduler().runDue();
    } else if (cmd == "key") {
        arity(2);
        if (l.w[1] != "back") throw ScriptError("unknown key '" + l.w[1] + "' (only 'back')");
        // The key is sent first and its result decides: the application quits only when keyDown
        // returns true. Without an application object the key is still sent.
        if (ctx_.rt.input().keyDown(keys::Back) && ctx_.app) ctx_.app->quit();
        ctx_.rt.scheduler().runDue();
    } else if (cmd == "app") {
        arity(2);
        EventType t;
        if (l.w[1] == "background")
            t = EventType::Deactivate;
        else if (l.w[1] == "foreground")
            t = EventType::Activate;
        else
            throw ScriptError("'app' takes background or foreground");
        Event e(t);
        // Set by hand because runListeners, unlike dispatchEvent, leaves the target alone. These
        // events concern the stage only, so no path is needed.
        e.target = &ctx_.rt.stage();
        ctx_.rt.stage().runListeners(e);
        ctx_.rt.scheduler().runDue();
    } else if (cmd == "expect") {
        expect(l);
    } else if (cmd == "print") {
        arity(2);
        print(l);
    } else {
        throw ScriptError("unknown command '" + cmd + "'");
    }
}

// Downloads take real time while the script's time stands still: wait (in real time, at most
// kDownloadWaitMs) until none is pending, delivering each as it finishes. Virtual time does not
// move.
void PlayDriver::waitDownloads() {
    constexpr int kDownloadWaitMs = 10000;
    HttpService* http = ctx_.rt.services().http;
    if (!http) throw ScriptError("no download service in this run");
    // A steady clock, so a change of the system time neither shortens nor stretches the wait.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kDownloadWaitMs);
    for (;;) {
        // Poll, then run due work, then count: a download started by the handling of another is
        // still waited for. The deadline is tested last, so downloads finished by this poll pass
        // even if time is up.
        http->poll();
        ctx_.rt.scheduler().runDue();
        if (http->pending() == 0) return;
        if (std::chrono::steady_clock::now() >= deadline)
            throw ExpectFailed("expected every download done within " +
                               std::to_string(kDownloadWaitMs / 1000) + " s, got " +
                               std::to_string(http->pending()) + " still pending");
        // A short sleep keeps the loop from using a whole processor while it waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Each branch fills in actual, expected and subject, and the one comparison at the end decides.
// The first word is tried as a keyword before it is taken as a path, so an instance named just
// "page" or "app" cannot be reached by that name here.
void PlayDriver::expect(const Line& l) {
    if (l.w.size() < 3) throw ScriptError("'expect' needs what to check and a value");
    const std::string& what = l.w[1];
    std::string actual;
    std::string expected;
    std::string subject;
    if (what == "page") {
        // The rest of the line, not one word, so a label with spaces can be checked.
        expected = l.rest(2);
        actual = ctx_.main.currentLabel();
        subject = "page";
    } else if (what == "field") {
        if (l.w.size() < 4) throw ScriptError("'expect field' needs a name and a value");
        const std::string& name = l.w[2];
        expected = l.rest(3);
        subject = "field " + name;
        auto* shell = dynamic_cast<HasFields*>(&ctx_.main);
        const Fields* owner = nullptr;
        // The shell is asked first, so a name declared in both the shell and the level reads the
        // shell's field.
        if (shell && shell->fields.has(name)) owner = &shell->fields;
        if (!owner) {
            DisplayObject* level = shell && shell->fields.hasObject("bgClip")
                                       ? shell->fields.object("bgClip")
                                       : nullptr;
            if (auto* lf = dynamic_cast<HasFields*>(level); lf && lf->fields.has(name))
                owner = &lf->fields;
        }
        if (!owner)
            throw ScriptError("no field named '" + name + "' in the shell or the running level");
        actual = fieldValueText(owner->get(name));
    } else if (what == "sounds") {
        if (!ctx_.sound) throw ScriptError("no recording sound in this run");
        expected = l.rest(2);
        actual = std::to_string(ctx_.sound->playingCount());
        subject = "sounds playing";
    } else if (what == "ads") {
        if (l.w.size() != 4) throw ScriptError("'expect ads' takes a kind and a count");
        if (!ctx_.ads) throw ScriptError("no recording ads in this run");
        // Checked before counting, so a mistyped kind is an error in the script and not a number
        // to compare.
        if (!RecordingAds::isKind(l.w[2]))
            throw ScriptError("unknown ads call '" + l.w[2] + "' (" + RecordingAds::kindList() +
                              ")");
        expected = l.w[3];
        actual = std::to_string(ctx_.ads->count(l.w[2]));
        subject = "ads " + l.w[2];
    } else if (what == "link") {
        if (l.w.size() != 4) throw ScriptError("'expect link' takes a link and a count");
        if (!ctx_.links || !ctx_.settings)
            throw ScriptError("no recording links or settings in this run");
        const std::string& kind = l.w[2];
        // Stays unset for "any", where the kind alone makes each opened link count.
        std::string url;
        if (kind == "rate")
            url = ctx_.settings->rateLink;
        else if (kind == "more")
            url = ctx_.settings->moreGamesLink;
        else if (kind == "social")
            url = ctx_.settings->socialLink;
        else if (kind.rfind("walkthrough", 0) == 0) {
            // The digits follow the 11 letters of "walkthrough": "walkthrough12" asks for level
            // 12. With nothing after the word, wholeArg refuses the empty text.
            long n = wholeArg(kind.substr(11), "walkthrough level");
            auto it = ctx_.settings->walkthroughLinks.find(static_cast<int>(n));
            if (it == ctx_.settings->walkthroughLinks.end())
                throw ScriptError("no walkthrough link " + kind.substr(11));
            url = it->second;
        } else if (kind == "any") {
        } else {
            throw ScriptError("unknown link '" + kind +
                              "' (rate, more, social, walkthroughN, any)");
        }
        int n = 0;
        // Links are compared by their full text, so two kinds set to the same link share one
        // count.
        for (auto& u : ctx_.links->opened()) n += (kind == "any" || u == url) ? 1 : 0;
        expected = l.w[3];
        actual = std::to_string(n);
        subject = "link " + kind + " opened";
    } else if (what == "app") {
        if (l.w.size() != 4)
            throw ScriptError("'expect app' takes quit, awake or fullscreen and a value");
        if (!ctx_.app) throw ScriptError("no headless application in this run");
        bool v;
        if (l.w[2] == "quit")
            v = ctx_.app->quitRequested();
        else if (l.w[2] == "awake")
            v = ctx_.app->awake();
        else if (l.w[2] == "fullscreen")
            v = ctx_.app->fullScreen();
        else
            throw ScriptError("unknown app state '" + l.w[2] + "'");
        expected = l.w[3];
        // Compared as text, so the script must write true or false; 1 or 0 does not match.
        actual = v ? "true" : "false";
        subject = "app " + l.w[2];
    } else {
        if (l.w.size() < 4)
            throw ScriptError("'expect PATH PROP VALUE' needs a property and a value");
        const std::string& prop = l.w[2];
        expected = l.rest(3);
        subject = what + " " + prop;
        // Null is allowed here: "exists" turns it into "false", while the other properties fail
        // the expectation.
        DisplayObject* d = resolve(what);
        if (prop == "exists") {
            actual = d ? "true" : "false";
        } else {
            if (!d)
                throw ExpectFailed("expected " + subject + " " + expected + ", got nothing at '" +
                                   what + "'");
            auto* clip = dynamic_cast<Clip*>(d);
            // Tested only when a clip property is asked for, so alpha, x and the like work on
            // plain objects too.
            auto needClip = [&]() -> Clip& {
                if (!clip) throw ScriptError("'" + what + "' is not a clip");
                return *clip;
            };
            if (prop == "frame")
                actual = std::to_string(needClip().currentFrame());
            else if (prop == "label")
                actual = needClip().currentLabel();
            else if (prop == "frames")
                actual = std::to_string(needClip().totalFrames());
            else if (prop == "playing")
                actual = needClip().isPlaying() ? "true" : "false";
            else if (prop == "visible")
                actual = d->visible ? "true" : "false";
            else if (prop == "shown")
                actual = d->shownOnStage() ? "true" : "false";
            else if (prop == "alpha")
                actual = numberText(d->alpha);
            else if (prop == "x")
                actual = numberText(d->x);
            else if (prop == "y")
                actual = numberText(d->y);
            else if (prop == "scaleX")
                actual = numberText(d->scaleX);
            else if (prop == "scaleY")
                actual = numberText(d->scaleY);
            else if (prop == "glow")
                actual = d->filters.empty() ? "false" : "true";
            else if (prop == "hand")
                actual = d->buttonMode ? "true" : "false";
            else if (prop == "tab")
                actual = d->tabEnabled ? "true" : "false";
            else if (prop == "children") {
                auto* c = dynamic_cast<Container*>(d);
                // An object that cannot hold children counts as having 0; it is not an error.
                actual = std::to_string(c ? c->numChildren() : 0);
            } else if (prop == "text") {
                auto* t = dynamic_cast<TextField*>(d);
                if (!t) throw ScriptError("'" + what + "' is not a text field");
                actual = t->text;
            } else {
                throw ScriptError("unknown property '" + prop + "'");
            }
        }
    }
    // An empty actual value is shown as a pair of quotes, so the message does not end in nothing.
    if (!matches(actual, expected))
        throw ExpectFailed("expected " + subject + " " + expected + ", got " +
                           (actual.empty() ? "\"\"" : actual));
}

// Prints the object and its direct children, indented by two spaces, but goes no deeper. A line
// may read: door frame 2/10 label open at 120,40 alpha 0.5.
void PlayDriver::print(const Line& l) {
    DisplayObject& d = need(l, l.w[1]);
    std::ostream& out = *ctx_.out;
    auto describe = [&](DisplayObject& o, const std::string& indent) {
        out << indent << (o.name.empty() ? "(unnamed)" : o.name);
        if (auto* c = dynamic_cast<Clip*>(&o)) {
            out << " frame " << c->currentFrame() << "/" << c->totalFrames();
            if (!c->currentLabel().empty()) out << " label " << c->currentLabel();
        }
        if (auto* t = dynamic_cast<TextField*>(&o)) out << " text \"" << t->text << "\"";
        // These are the object's own x and y, relative to its parent and not to the stage. What
        // follows is printed only when it differs from the usual state: hidden, partly transparent
        // or with a filter.
        out << " at " << numberText(o.x) << "," << numberText(o.y);
        if (!o.visible) out << " hidden";
        if (o.alpha != 1) out << " alpha " << numberText(o.alpha);
        if (!o.filters.empty()) out << " glow";
        out << "\n";
    };
    describe(d, "");
    if (auto* c = dynamic_cast<Container*>(&d))
        for (auto& ch : c->children()) describe(*ch, "  ");
}

}  // namespace orv
