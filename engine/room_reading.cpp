/*
 * Turns the JSON of one room into conditions, actions and arming lines, and refuses whatever does
 * not fit the content library. Nested values are read by recursion: arming lines hold actions and
 * conditions, actions hold further actions, and conditions hold further conditions. What is fixed
 * at construction (item range, scene labels, guarded consumes) is tested on the spot, while paths,
 * flags, action names, lists and number fields are queued as closures. The caller must therefore
 * register its names before finish() runs that queue. The first fault throws, so reading stops
 * there.
 */
#include "engine/room_reading.h"

#include <cmath>
#include <limits>

#include "engine/names.h"
#include "platform/errors.h"
#include "platform/library.h"

namespace engine {

namespace {

// Keeps empty parts so that checkPath can refuse them: "a/b" gives "a" and "b", "a//b" gives "a",
// "" and "b", and an empty path gives one empty part.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t slash = path.find('/', from);
        // On the last part slash is npos, and the huge count that results makes substr take
        // everything up to the end.
        parts.push_back(path.substr(from, slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return parts;
}

// True for "." itself and for paths such as "./lid". A path starting with "../" does not match,
// because its second character is not a slash.
bool ownPath(const std::string& path) {
    return path == "." || path.rfind("./", 0) == 0;
}

// Frame 0 stands for any frame, so it adds nothing to the message.
std::string onFrame(int frame) {
    return frame ? " on frame " + std::to_string(frame) : "";
}

}  // namespace

// Keeps a reference to the library and a pointer to a symbol in it, so the library must outlive
// the reader.
RoomReading::RoomReading(const orv::Library& lib, std::string file, std::string levelSymbol,
                         LevelProfile profile)
    : lib_(lib), file_(std::move(file)), profile_(std::move(profile)) {
    // The other methods use level_ without testing it, so a missing symbol has to stop
    // construction. There is no JSON value at hand yet, hence a message without a line number.
    level_ = lib_.symbol(levelSymbol);
    if (!level_)
        throw orv::ContentError(file_ + ": the room's level symbol '" + levelSymbol +
                                "' is not defined");
}

// Does not return, and callers rely on that: they use a value straight after the test that would
// have failed it.
void RoomReading::fail(int line, const std::string& what) const {
    throw orv::ContentError(file_ + ":" + std::to_string(line) + ": " + what);
}

// ---- JSON values ----

const orv::JValue& RoomReading::need(const orv::JValue& object, const char* key,
                                     const std::string& where) const {
    // The result refers into the object, so it is valid only as long as the object is. A missing
    // field has no line of its own, so the fault points at the object.
    const orv::JValue* v = object.get(key);
    if (!v) fail(object.line, where + ": missing field \"" + key + "\"");
    return *v;
}

// Also serves as the test that the value is an object at all, which armLine relies on before it
// looks up fields. The fault points at the unknown field's line rather than the object's.
void RoomReading::onlyKeys(const orv::JValue& object, std::initializer_list<const char*> allowed,
                           const std::string& where) const {
    if (!object.isObject()) fail(object.line, where + " must be an object");
    for (const auto& [k, v] : object.obj) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || k == a;
        if (!ok) fail(v.line, where + ": unknown field \"" + k + "\"");
    }
}

double RoomReading::number(const orv::JValue& v, const std::string& what) const {
    if (!v.isNumber()) fail(v.line, what + " must be a number");
    return v.num;
}

int RoomReading::whole(const orv::JValue& v, const std::string& what) const {
    double d = number(v, what);
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. 3.0 passes as 3 and 3.5 fails; NaN fails too, as it is unequal to its own floor.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        fail(v.line, what + " must be a whole number");
    return static_cast<int>(d);
}

std::string RoomReading::text(const orv::JValue& v, const std::string& what) const {
    if (!v.isString()) fail(v.line, what + " must be a text");
    return v.str;
}

bool RoomReading::boolean(const orv::JValue& v, const std::string& what) const {
    if (v.kind != orv::JValue::Bool) fail(v.line, what + " must be true or false");
    return v.b;
}

// Does not limit the length, and an empty list gives an empty result, so callers that need a pair
// test the size before they index.
std::vector<int> RoomReading::wholes(const orv::JValue& v, const std::string& what) const {
    if (!v.isArray()) fail(v.line, what + " must be a list of whole numbers");
    std::vector<int> out;
    for (const orv::JValue& e : v.arr) out.push_back(whole(e, what));
    return out;
}

std::vector<std::string> RoomReading::texts(const orv::JValue& v, const std::string& what) const {
    if (v.isString()) return {v.str};
    if (!v.isArray()) fail(v.line, what + " must be a text or a list of texts");
    std::vector<std::string> out;
    for (const orv::JValue& e : v.arr) out.push_back(text(e, what));
    return out;
}

Tap RoomReading::tap(const orv::JValue& v, const std::string& what) const {
    return choice<Tap>(v, what, {{"press", Tap::Press}, {"click", Tap::Click}});
}

// ---- Conditions ----

std::vector<Condition> RoomReading::conditions(const orv::JValue& v, const Where& where) {
    // The three shapes meet here: a list gives one entry for each element, and a lone condition
    // gives a list of one.
    if (v.isArray()) {
        std::vector<Condition> all;
        for (const orv::JValue& e : v.arr) all.push_back(condition(e, where));
        return all;
    }
    return {condition(v, where)};
}

// The shape picks the kind: a text is a flag, a list means that all its parts are required, and an
// object with a single field names its test by that field.
Condition RoomReading::condition(const orv::JValue& v, const Where& where) {
    Condition c;
    c.line = v.line;
    const std::string what = "a condition";
    if (v.isString()) {
        c.kind = Condition::Kind::Flag;
        // "!lamp" becomes the flag "lamp" with negated set. The mark is cut off before the check,
        // since flags are declared without it.
        c.negated = !v.str.empty() && v.str[0] == '!';
        c.name = c.negated ? v.str.substr(1) : v.str;
        checkFlag(c.name, v.line);
        return c;
    }
    if (v.isArray()) {
        c.kind = Condition::Kind::All;
        c.parts = conditions(v, where);
        return c;
    }
    // One field only, because the first field alone is read below and a second would otherwise be
    // ignored silently.
    if (!v.isObject() || v.obj.size() != 1)
        fail(v.line, what + " must be a flag, a list or an object with one field");
    const auto& [key, arg] = v.obj.front();
    // Shared form for tests that compare a path with a number. The two-element test comes first,
    // so both indexes below are valid.
    auto pathAndNumber = [&](Condition::Kind k) {
        if (!arg.isArray() || arg.arr.size() != 2)
            fail(arg.line, "\"" + key + "\" takes [path, number]");
        c.kind = k;
        c.name = text(arg.arr[0], "\"" + key + "\"'s path");
        c.number = whole(arg.arr[1], "\"" + key + "\"'s number");
        checkPath(c.name, where, arg.line);
    };
    if (key == "not") {
        c = condition(arg, where);
        // Flips instead of setting, so that double negation cancels: {"not": "!lamp"} reads "lamp"
        // as negated, then turns it back to plain "lamp".
        c.negated = !c.negated;
    } else if (key == "all" || key == "any") {
        c.kind = key == "all" ? Condition::Kind::All : Condition::Kind::Any;
        // conditions() would also accept a lone value, so the demand for a list has to be made
        // here.
        if (!arg.isArray()) fail(arg.line, "\"" + key + "\" takes a list of conditions");
        c.parts = conditions(arg, where);
    } else if (key == "frame") {
        pathAndNumber(Condition::Kind::FrameIs);
    } else if (key == "exists" || key == "shown") {
        c.kind = key == "exists" ? Condition::Kind::Exists : Condition::Kind::Shown;
        c.name = text(arg, "\"" + key + "\"");
        checkPath(c.name, where, arg.line);
    } else if (key == "holds" || key == "taken" || key == "stackComplete") {
        c.kind = key == "holds"   ? Condition::Kind::Holds
                 : key == "taken" ? Condition::Kind::Taken
                                  : Condition::Kind::StackComplete;
        c.number = whole(arg, "\"" + key + "\"");
        checkItem(c.number, arg.line);
    } else if (key == "stackCount") {
        std::vector<int> n = wholes(arg, "\"stackCount\"");
        if (n.size() != 2) fail(arg.line, "\"stackCount\" takes [item, units]");
        c.kind = Condition::Kind::StackCount;
        c.number = n[0];
        c.count = n[1];
        checkItem(c.number, arg.line);
    } else if (key == "iconFrame") {
        std::vector<int> n = wholes(arg, "\"iconFrame\"");
        if (n.size() != 2) fail(arg.line, "\"iconFrame\" takes [item, frame]");
        c.kind = Condition::Kind::IconFrame;
        c.number = n[0];
        c.count = n[1];
        checkItem(c.number, arg.line);
    } else {
        fail(v.line, "unknown condition \"" + key + "\"");
    }
    // "not" replaced the whole of c, its line included, with the inner condition. This puts back
    // the line of the outer one.
    c.line = v.line;
    return c;
}

// ---- Actions ----

Actions RoomReading::actions(const orv::JValue& v, const Where& where) {
    Actions out;
    if (!v.isArray()) {
        out.push_back(action(v, where));
        return out;
    }
    // One entry can yield several actions, or none when its list is empty, so the result need not
    // be as long as the JSON list.
    for (const orv::JValue& e : v.arr) {
        // A field whose value is a list ("hide": ["a", "b"]) stands for one action each.
        if (e.isObject()) {
            bool expanded = false;
            for (const char* k : {"hide", "show", "set", "clear", "remove", "showIcon", "hideIcon",
                                  "disarm", "consume"}) {
                const orv::JValue* val = e.get(k);
                if (!val || !val->isArray()) continue;
                for (const orv::JValue& one : val->arr) {
                    // Works on a copy of the entry so that its other fields go along: {"hide":
                    // ["a", "b"], "if": "lamp"} becomes two hides, each with its own "if". The
                    // replaced value carries the line of its list element, so a fault in it points
                    // there.
                    orv::JValue single = e;
                    for (auto& [key, value] : single.obj)
                        if (key == k) value = one;
                    out.push_back(action(single, where));
                }
                expanded = true;
                // The first key of the list above that holds a list is the one expanded.
                break;
            }
            if (expanded) continue;
        }
        out.push_back(action(e, where));
    }
    return out;
}

// Reads in a fixed order: bare name, then "after", then an "if" block, then the single-step
// actions. The later forms count on the earlier ones having returned.
Action RoomReading::action(const orv::JValue& v, const Where& where) {
    Action a;
    a.line = v.line;
    // A bare name calls a named action.
    if (v.isString()) {
        a.kind = Action::Kind::Call;
        a.name = v.str;
        checkAction(a.name, v.line);
        return a;
    }
    if (!v.isObject()) fail(v.line, "an action must be a name or an object");
    // Read before the forms part ways, so the condition ends up in a.when for a delayed action, a
    // block and a single step alike.
    if (const orv::JValue* c = v.get("if")) a.when = conditions(*c, where);
    // Must be tested before "do", because a delayed action has a "do" as well and the block form
    // would refuse its "after" field.
    if (v.get("after")) {
        onlyKeys(v, {"after", "do", "if"}, "\"after\"");
        a.kind = Action::Kind::After;
        a.number = whole(*v.get("after"), "\"after\"");
        a.then = actions(need(v, "do", "\"after\""), where);
        return a;
    }
    if (v.get("do")) {
        onlyKeys(v, {"if", "do", "else"}, "an \"if\" block");
        a.kind = Action::Kind::If;
        // Only the presence of "if" matters here, as its conditions are already in a.when. Without
        // it the "else" branch would have nothing to decide on.
        need(v, "if", "a \"do\" block");
        a.then = actions(*v.get("do"), where);
        if (const orv::JValue* e = v.get("else")) a.otherwise = actions(*e, where);
        return a;
    }
    // Finds the one field that names the step, skipping the two that only modify it. {"hide": "a",
    // "show": "b"} fails at "show", so the order of fields never decides which step is taken.
    const std::pair<std::string, orv::JValue>* kind = nullptr;
    for (const auto& kv : v.obj) {
        if (kv.first == "if" || kv.first == "keepHand") continue;
        if (kind)
            fail(kv.second.line, "an action names one thing to do; \"" + kv.first +
                                     "\" follows \"" + kind->first + "\"");
        kind = &kv;
    }
    if (!kind) fail(v.line, "an action must name what it does");
    const std::string& key = kind->first;
    const orv::JValue& arg = kind->second;
    const std::string what = "\"" + key + "\"";
    // Stores the path and queues its check together, so a branch that uses this helper cannot
    // forget the check.
    auto path = [&](const orv::JValue& p) {
        a.name = text(p, what + "'s path");
        checkPath(a.name, where, p.line);
    };
    auto pathAndNumber = [&](Action::Kind k) {
        if (!arg.isArray() || arg.arr.size() != 2) fail(arg.line, what + " takes [path, frame]");
        a.kind = k;
        path(arg.arr[0]);
        a.number = whole(arg.arr[1], what + "'s frame");
        // Frames count from 1; in this reader 0 means any frame, so it cannot be a target.
        if (a.number < 1) fail(arg.line, what + "'s frame must be at least 1");
    };
    if (key == "lock") {
        if (!where.puzzle) fail(arg.line, "\"lock\" is a puzzle's step");
        a.kind = Action::Kind::Lock;
        // value tells the two forms apart: "keepHand" sets it and a plain true leaves it false. A
        // false is refused, since it would name a step that does nothing.
        a.value = arg.isString() && arg.str == "keepHand";
        if (!a.value && !(arg.kind == orv::JValue::Bool && arg.b))
            fail(arg.line, "\"lock\" takes true or \"keepHand\"");
    } else if (key == "interstitial") {
        if (!boolean(arg, what)) fail(arg.line, what + " takes true");
        a.kind = Action::Kind::Interstitial;
    } else if (key == "set" || key == "clear") {
        // Both keys make the same kind of action, and value holds what the flag becomes: true for
        // "set", false for "clear".
        a.kind = Action::Kind::SetFlag;
        a.name = text(arg, what);
        a.value = key == "set";
        checkFlag(a.name, arg.line);
    } else if (key == "consume") {
        a.kind = Action::Kind::Consume;
        a.name = text(arg, what);
        checkConsume(a.name, arg.line);
    } else if (key == "remove" || key == "showIcon" || key == "hideIcon") {
        a.kind = key == "remove"     ? Action::Kind::RemoveItem
                 : key == "showIcon" ? Action::Kind::ShowIcon
                                     : Action::Kind::HideIcon;
        a.number = whole(arg, what);
        checkItem(a.number, arg.line);
    } else if (key == "iconFrame") {
        std::vector<int> n = wholes(arg, what);
        if (n.size() != 2) fail(arg.line, what + " takes [item, frame]");
        a.kind = Action::Kind::IconFrame;
        a.number = n[0];
        a.count = n[1];
        checkItem(a.number, arg.line);
    } else if (key == "frame") {
        pathAndNumber(Action::Kind::ToFrame);
    } else if (key == "play") {
        pathAndNumber(Action::Kind::Play);
    } else if (key == "frameFrom") {
        if (!arg.isArray() || arg.arr.size() != 2)
            fail(arg.line, what + " takes [path, whole-number field]");
        a.kind = Action::Kind::FrameFrom;
        path(arg.arr[0]);
        // The frame number comes from a field of the level when the action runs, so only the
        // field's name can be checked while reading.
        a.field = text(arg.arr[1], what + "'s field");
        checkNumber(a.field, arg.arr[1].line);
    } else if (key == "restore") {
        a.kind = Action::Kind::Restore;
        path(arg);
    } else if (key == "noPointer") {
        a.kind = Action::Kind::NoPointer;
        path(arg);
    } else if (key == "hide" || key == "show" || key == "disarm") {
        a.kind = key == "hide"   ? Action::Kind::Hide
                 : key == "show" ? Action::Kind::Show
                                 : Action::Kind::Disarm;
        path(arg);
        // False is the default for all three keys. Only "disarm" may change it through "keepHand".
        a.value = false;
        if (const orv::JValue* k = v.get("keepHand")) {
            if (key != "disarm") fail(k->line, "only \"disarm\" has \"keepHand\"");
            a.value = boolean(*k, "\"keepHand\"");
        }
    } else if (key == "place") {
        if (!arg.isArray() || arg.arr.size() != 3) fail(arg.line, what + " takes [path, x, y]");
        a.kind = Action::Kind::Place;
        path(arg.arr[0]);
        a.x = number(arg.arr[1], what + "'s x");
        a.y = number(arg.arr[2], what + "'s y");
    } else if (key == "scene") {
        a.kind = Action::Kind::Scene;
        a.name = text(arg, what);
        // Labels belong to the level symbol, which is known from construction, so this one is
        // tested at once and not queued.
        checkLabel(a.name, arg.line);
    } else if (key == "wait") {
        a.kind = Action::Kind::Wait;
        a.number = whole(arg, what);
        if (a.number < 0) fail(arg.line, what + " must not be below 0");
    } else if (key == "call") {
        a.kind = Action::Kind::Call;
        a.name = text(arg, what);
        checkAction(a.name, arg.line);
    } else if (key == "listFaces") {
        // {"listFaces": {"clips": ["puzl3/pu", "p", 16], "list": "ranArray"}}
        onlyKeys(arg, {"clips", "list"}, what);
        const orv::JValue& clips = need(arg, "clips", what);
        if (!clips.isArray() || clips.arr.size() != 3)
            fail(clips.line, what + "'s \"clips\" takes [container, prefix, count]");
        a.kind = Action::Kind::ListFaces;
        a.name = text(clips.arr[0], what + "'s container");
        a.prefix = text(clips.arr[1], what + "'s prefix");
        a.count = whole(clips.arr[2], what + "'s count");
        if (a.prefix.empty() || a.count < 1)
            fail(clips.line, what + " needs a prefix and at least one clip");
        a.list = text(need(arg, "list", what), what + "'s list");
        checkList(a.list, arg.line);
        // An empty container means that the clips lie directly on the level, so no slash may be
        // put in front, or the path would begin with an empty part.
        std::string in = a.name.empty() ? "" : a.name + "/";
        // Clips are numbered from 1: container "puzl3/pu", prefix "p" and count 16 check
        // "puzl3/pu/p1" up to "puzl3/pu/p16", so a gap in the family shows up as a fault.
        for (int k = 1; k <= a.count; ++k)
            checkPath(in + a.prefix + std::to_string(k), where, clips.line);
    } else {
        fail(v.line, "unknown action \"" + key + "\"");
    }
    // Catches "keepHand" on the steps whose branches above do not look at it, such as "play" or
    // "wait"; the loop that picked the step had skipped it.
    if (v.get("keepHand") && a.kind != Action::Kind::Disarm)
        fail(v.get("keepHand")->line, "only \"disarm\" has \"keepHand\"");
    return a;
}

// ---- Arming lines ----

std::vector<ArmLine> RoomReading::armLines(const orv::JValue& v, const Where& where) {
    if (!v.isArray()) fail(v.line, "arming lines must be a list");
    std::vector<ArmLine> out;
    for (const orv::JValue& e : v.arr) {
        // A list of paths arms each of them alike.
        const char* kinds[] = {"pickup", "unit", "use", "hotspot", "shortcut", "tap"};
        const orv::JValue* list = nullptr;
        const char* listKey = nullptr;
        if (e.isObject())
            for (const char* k : kinds)
                if (const orv::JValue* p = e.get(k); p && p->isArray()) {
                    list = p;
                    listKey = k;
                }
        if (!list) {
            out.push_back(armLine(e, where));
            continue;
        }
        for (const orv::JValue& one : list->arr) {
            // As with actions, each path gets a copy of the whole line, so hand, item, conditions
            // and the rest apply to every one of them. An empty list arms nothing.
            orv::JValue single = e;
            for (auto& [key, value] : single.obj)
                if (key == listKey) value = one;
            out.push_back(armLine(single, where));
        }
    }
    return out;
}

ArmLine RoomReading::armLine(const orv::JValue& v, const Where& where) {
    onlyKeys(v,
             {"pickup", "unit", "use", "hotspot", "shortcut", "tap", "to", "do", "call", "event",
              "hand", "tab", "hideTaken", "numbered", "item", "if"},
             "an arming line");
    ArmLine l;
    l.line = v.line;
    int kinds = 0;
    // Records the kind and its path and counts the hit. The count is what lets the test below
    // refuse a line with no kind as well as one with two.
    auto kind = [&](const char* key, ArmLine::Kind k) {
        if (const orv::JValue* p = v.get(key)) {
            ++kinds;
            l.kind = k;
            l.path = text(*p, std::string("\"") + key + "\"");
        }
    };
    kind("pickup", ArmLine::Kind::Pickup);
    kind("unit", ArmLine::Kind::StackUnit);
    kind("use", ArmLine::Kind::Use);
    kind("hotspot", ArmLine::Kind::Hotspot);
    kind("shortcut", ArmLine::Kind::Shortcut);
    kind("tap", ArmLine::Kind::Tap);
    if (kinds != 1)
        fail(v.line,
             "an arming line names one of \"pickup\", \"unit\", \"use\", \"hotspot\", "
             "\"shortcut\" or \"tap\"");
    if (const orv::JValue* n = v.get("numbered")) l.numbered = boolean(*n, "\"numbered\"");
    // Has to follow the reading of "numbered", which decides what the path means: one child, or
    // the common start of a family's names.
    if (!l.numbered) {
        checkPath(l.path, where, v.line);
    } else {
        // The family's parent must be there; its members are whatever the frame shows.
        size_t slash = l.path.rfind('/');
        // For "panel/b" only "panel" is checked. A plain "b" has no parent part and is left
        // unchecked, and "./b" leaves ".", which resolves to the owner itself.
        if (slash != std::string::npos && slash > 0)
            checkPath(l.path.substr(0, slash), where, v.line);
    }
    if (const orv::JValue* t = v.get("event")) l.tap = tap(*t, "\"event\"");
    if (const orv::JValue* h = v.get("hand")) l.hand = boolean(*h, "\"hand\"");
    if (const orv::JValue* t = v.get("tab")) l.tab = boolean(*t, "\"tab\"");
    if (const orv::JValue* h = v.get("hideTaken")) l.hideTaken = boolean(*h, "\"hideTaken\"");
    if (const orv::JValue* i = v.get("item")) {
        l.item = whole(*i, "\"item\"");
        checkItem(l.item, i->line);
    }
    if (const orv::JValue* c = v.get("if")) l.when = conditions(*c, where);
    if (l.kind == ArmLine::Kind::Shortcut) {
        // The label is required for a shortcut and refused for the other kinds, so a misplaced
        // "to" is reported and not dropped.
        const orv::JValue& to = need(v, "to", "a shortcut");
        l.label = text(to, "\"to\"");
        checkLabel(l.label, to.line);
    } else if (v.get("to")) {
        fail(v.get("to")->line, "only a shortcut has \"to\"");
    }
    // "do" and "call" may stand together; the called action is then added after the listed ones.
    if (l.kind == ArmLine::Kind::Tap) {
        if (const orv::JValue* d = v.get("do")) l.actions = actions(*d, where);
        if (const orv::JValue* c = v.get("call")) {
            Action a;
            a.kind = Action::Kind::Call;
            a.name = text(*c, "\"call\"");
            a.line = c->line;
            checkAction(a.name, c->line);
            l.actions.push_back(a);
        }
        // Tests the outcome and not the fields, so an empty "do" list without a "call" is refused
        // too.
        if (l.actions.empty()) fail(v.line, "a tap needs \"do\" or \"call\"");
    } else if (v.get("do") || v.get("call")) {
        fail(v.line, "only a tap has \"do\" or \"call\"");
    }
    return l;
}

// Both fields are optional, and a script with neither is valid and empty. Other fields are not
// looked at here.
FrameScript RoomReading::frameScript(const orv::JValue& v, const Where& where) {
    FrameScript s;
    if (const orv::JValue* a = v.get("arm")) s.arm = armLines(*a, where);
    if (const orv::JValue* d = v.get("do")) s.restore = actions(*d, where);
    return s;
}

// ---- Checks ----

void RoomReading::checkPath(const std::string& path, const Where& where, int line) {
    // The path and the place are captured by value, because the caller's may be gone when finish()
    // runs. The reader itself is captured by pointer, so it must stay where it is until then.
    later([this, path, where, line] {
        std::vector<std::string> parts = splitPath(path);
        bool own = ownPath(path);
        // Drops the leading ".", so "./lid" leaves "lid" to look for and "." alone leaves nothing,
        // which always resolves.
        if (own) parts.erase(parts.begin());
        for (const std::string& p : parts)
            if (p.empty()) fail(line, "path '" + path + "' has an empty part");
        // The path has to resolve in every own symbol the library knows, since the same line
        // serves them all. Symbols it does not know are passed over. With no own symbols, the rest
        // of the path is looked up on the level.
        if (own && !where.own.empty()) {
            for (const std::string& sym : where.own) {
                const orv::SymbolDef* def = lib_.symbol(sym);
                if (!def) continue;
                std::string f = pathFault(*def, parts, 0, where.ownFrame);
                if (!f.empty()) fail(line, "path '" + path + "' of " + where.what + ": " + f);
            }
            return;
        }
        std::string f = pathFault(*level_, parts, 0, where.levelFrame);
        if (!f.empty())
            fail(line, "path '" + path + "'" + (where.what.empty() ? "" : " of " + where.what) +
                           ": " + f);
    });
}

// Walks one part per call. When several children share a name, it is enough that the rest of the
// path resolves in one of them; if it does in none, the last fault found is reported.
std::string RoomReading::pathFault(const orv::SymbolDef& def, const std::vector<std::string>& parts,
                                   size_t at, int frame) const {
    if (at == parts.size()) return "";
    const std::string& name = parts[at];
    // Nothing below such a child can be looked up in the content, so the rest of the path is
    // accepted as it stands.
    if (madeAtRunTime(name)) return "";
    std::string deeper;
    bool placed = false;
    for (const orv::ChildPlacement& c : def.children) {
        if (c.name != name || (frame && !c.spans(frame))) continue;
        placed = true;
        const orv::SymbolDef* sym = lib_.symbol(c.symbol);
        // A class the content does not describe: what lies inside it is made by code.
        if (!sym) return "";
        // The frame applies to the outermost symbol only. Which frame a nested one shows is not
        // known here, so deeper parts are searched on any frame with 0.
        std::string f = pathFault(*sym, parts, at + 1, 0);
        if (f.empty()) return "";
        deeper = f;
    }
    // Tells two faults apart: the child is there but something inside it is missing, or the child
    // itself is not placed on this frame.
    if (placed) return deeper;
    return "'" + name + "' is not placed in '" + def.name + "'" + onFrame(frame);
}

bool RoomReading::madeAtRunTime(const std::string& name) const {
    for (const std::string& m : madeAtRunTime_)
        if (name == m || numberAfter(name, m)) return true;
    return false;
}

void RoomReading::checkFlag(const std::string& name, int line) {
    later([this, name, line] {
        if (!isFlag(name)) fail(line, "'" + name + "' is not one of the level's flags");
    });
}

void RoomReading::checkItem(int item, int line) {
    // The item count is part of the profile given at construction, so this throws at once. With 12
    // icons, items 1 and 12 pass while 0 and 13 fail.
    if (item < 1 || item > profile_.icons)
        fail(line, "item " + std::to_string(item) + " is out of range (the level has items 1 to " +
                       std::to_string(profile_.icons) + ")");
}

void RoomReading::checkLabel(const std::string& label, int line) {
    // The frame is not needed; the lookup is made for the fault it throws on an unknown label.
    frameOfLabel(label, line);
}

int RoomReading::frameOfLabel(const std::string& label, int line) const {
    auto it = level_->labels.find(label);
    if (it == level_->labels.end())
        fail(line, "'" + label + "' is not a scene label of '" + level_->name + "'");
    return it->second;
}

void RoomReading::checkAction(const std::string& name, int line) {
    later([this, name, line] {
        if (!isAction(name)) fail(line, "'" + name + "' is not an action of the level");
    });
}

void RoomReading::checkConsume(const std::string& name, int line) {
    // The name is matched whole against "freefun" and each declared number, so a profile with
    // consume 2 accepts "freefun2" and refuses "freefun02".
    for (const GuardedConsume& c : profile_.consumes)
        if (name == "freefun" + std::to_string(c.number)) return;
    fail(line, "'" + name + "' is not one of the level's guarded consumes");
}

void RoomReading::checkPlaced(const std::string& name, int line) {
    later([this, name, line] {
        if (madeAtRunTime(name)) return;
        // Each symbol is searched once, however often it is placed. That saves work and also ends
        // the walk should symbols contain each other.
        std::set<std::string> seen;
        std::vector<const orv::SymbolDef*> todo = {level_};
        while (!todo.empty()) {
            const orv::SymbolDef* def = todo.back();
            todo.pop_back();
            if (!seen.insert(def->name).second) continue;
            for (const orv::ChildPlacement& c : def->children) {
                // Names are compared before the child's symbol is looked up, so a child whose
                // symbol the library does not know still counts as placed. Frames play no part
                // here.
                if (c.name == name) return;
                if (const orv::SymbolDef* sym = lib_.symbol(c.symbol)) todo.push_back(sym);
            }
        }
        fail(line, "no child named '" + name + "' is placed anywhere in '" + level_->name + "'");
    });
}

void RoomReading::checkNumber(const std::string& name, int line) {
    later([this, name, line] {
        if (!numbers_.count(name))
            fail(line, "'" + name + "' is not one of the level's whole-number fields");
    });
}

void RoomReading::checkList(const std::string& name, int line) {
    later([this, name, line] {
        if (!lists_.count(name)) fail(line, "'" + name + "' is not one of the level's lists");
    });
}

// Both ends belong to the bank: first 1 and last 4 declare four flags.
void RoomReading::addFlagBank(const std::string& prefix, int first, int last) {
    banks_.push_back({prefix, first, last});
}

void RoomReading::addFlag(const std::string& name) {
    flags_.insert(name);
}

bool RoomReading::isFlag(const std::string& name) const {
    if (flags_.count(name)) return true;
    for (const FlagBank& b : banks_) {
        // Goes on to the next bank instead of giving up, because one prefix may begin another:
        // with banks "a" and "ab", the name "ab1" fails the first and matches the second.
        if (name.size() <= b.prefix.size() || name.compare(0, b.prefix.size(), b.prefix) != 0)
            continue;
        std::string digits = name.substr(b.prefix.size());
        // Accepts a number only in its plain spelling: for prefix "key" and range 1 to 4, "key3"
        // is a flag, while "key03" and "key5" are not. The limit of six digits keeps stoi from
        // overflowing.
        if (digits.empty() || digits.size() > 6 || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        int n = std::stoi(digits);
        if (n >= b.first && n <= b.last) return true;
    }
    return false;
}

std::vector<std::string> RoomReading::symbolsOfClass(const std::string& className, int line) const {
    std::vector<std::string> out;
    // A symbol without a class name answers to its own name. Several symbols may share a class, so
    // all matches are collected, and the result is never empty because that case is a fault.
    for (const auto& [name, def] : lib_.symbols())
        if (def.className == className || (def.className.empty() && name == className))
            out.push_back(name);
    if (out.empty()) fail(line, "no symbol of the content is bound to '" + className + "'");
    return out;
}

void RoomReading::finish() {
    // Checks may add checks (an action list read inside one); run until none is left.
    for (size_t i = 0; i < checks_.size(); ++i) {
        // Goes by index and copies the check, because a check that adds another may make the
        // vector move its elements, which would invalidate an iterator or a reference to the one
        // running.
        auto check = checks_[i];
        check();
    }
}

}  // namespace engine
