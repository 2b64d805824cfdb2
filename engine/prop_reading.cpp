/*
 * Turns a prop's description in a room file into the PropSpec that Prop runs. readProp walks the
 * top-level keys and hands children, delays and frame records to the helpers, which pass every
 * value through RoomReading. Flags, items, scene labels and child paths are checked along the way,
 * so a mistake is reported with its line in the room file instead of showing up when a frame is
 * entered. The code after a failed check relies on fail not returning.
 */
#include "engine/prop_reading.h"

namespace engine {

using orv::JValue;

namespace {

// Toggle::Leave can't be written in a room file; leaving the key out is what gives it.
Toggle readToggle(RoomReading& r, const JValue& v, const std::string& what) {
    return r.choice<Toggle>(v, what, {{"show", Toggle::Show}, {"hide", Toggle::Hide}});
}

// Reads a child for both places it may stand: in a frame record (inRecord) or in the prop's own
// "children" list. The kind is given by which key is present, and that key's value is the child's
// name, or its prefix when "numbered" is true.
PropChild readChild(RoomReading& r, const JValue& v, const Where& where, bool inRecord) {
    r.onlyKeys(
        v,
        {"frame", "pickup", "unit", "use", "mirror", "unitMirror", "tap", "shortcut", "to", "item",
         "numbered", "event", "hand", "hideTaken", "sets", "next", "handsOutUnit", "playOn"},
        "a prop's child");
    PropChild c;
    int kinds = 0;
    for (auto [key, use] :
         {std::pair{"pickup", ChildUse::Pickup}, std::pair{"unit", ChildUse::StackUnit},
          std::pair{"use", ChildUse::UseTarget}, std::pair{"mirror", ChildUse::Mirror},
          std::pair{"unitMirror", ChildUse::UnitMirror}, std::pair{"tap", ChildUse::TapTarget},
          std::pair{"shortcut", ChildUse::SceneTarget}})
        if (const JValue* n = v.get(key)) {
            ++kinds;
            c.use = use;
            c.name = r.text(*n, std::string("\"") + key + "\"");
        }
    // Counting the kinds catches both mistakes at once: none leaves the count at 0, while "pickup"
    // together with "tap" makes it 2.
    if (kinds != 1)
        r.fail(v.line,
               "a prop's child is one of \"pickup\", \"unit\", \"use\", \"mirror\", "
               "\"unitMirror\", \"tap\" or \"shortcut\"");
    if (const JValue* f = v.get("frame")) {
        // The record already fixes the frame. In the prop's own list a missing "frame" leaves
        // kEveryFrame, so the child is used wherever it shows.
        if (inRecord) r.fail(f->line, "a frame's child is used on that frame: no \"frame\"");
        c.frame = r.whole(*f, "\"frame\"");
    }
    if (const JValue* n = v.get("numbered")) c.numbered = r.boolean(*n, "\"numbered\"");
    if (const JValue* i = v.get("item")) {
        c.item = r.whole(*i, "\"item\"");
        r.checkItem(c.item, i->line);
    }
    // A numbered mirror takes its item from the child's name, so only a single one has to state
    // it. An "item" of 0 counts as missing.
    if (c.use == ChildUse::Mirror && !c.numbered && !c.item)
        r.fail(v.line, "a mirror needs the \"item\" it pictures");
    if (const JValue* t = v.get("event")) c.arming.tap = r.tap(*t, "\"event\"");
    if (const JValue* h = v.get("hand")) c.arming.hand = r.boolean(*h, "\"hand\"");
    if (const JValue* h = v.get("hideTaken")) c.arming.hideTaken = r.boolean(*h, "\"hideTaken\"");
    bool tap = c.use == ChildUse::TapTarget;
    // Prop::use reads these keys for tap targets alone, so on another kind they would be ignored
    // without a word. The error points at the misplaced key's own line.
    for (const char* k : {"sets", "next", "handsOutUnit", "playOn"})
        if (v.get(k) && !tap) r.fail(v.get(k)->line, std::string("only a tap has \"") + k + "\"");
    if (const JValue* s = v.get("sets")) {
        c.sets = r.texts(*s, "\"sets\"");
        for (const std::string& f : c.sets) r.checkFlag(f, s->line);
    }
    if (const JValue* n = v.get("next")) c.next = r.whole(*n, "\"next\"");
    if (const JValue* h = v.get("handsOutUnit")) c.handsOutUnit = r.boolean(*h, "\"handsOutUnit\"");
    if (const JValue* p = v.get("playOn")) c.playOn = r.boolean(*p, "\"playOn\"");
    if (c.use == ChildUse::SceneTarget) {
        const JValue& to = r.need(v, "to", "a shortcut");
        c.scene = r.text(to, "\"to\"");
        r.checkLabel(c.scene, to.line);
    } else if (v.get("to")) {
        r.fail(v.get("to")->line, "only a shortcut has \"to\"");
    }
    // A child on a given frame must be there; one on every frame is used wherever it is shown.
    if ((inRecord || c.frame != kEveryFrame) && !c.numbered) {
        // The copy carries this child's frame into the path check without changing the caller's
        // where. In a record the caller has already set ownFrame. Numbered children are left out
        // because their name is only a prefix and not a child's full name.
        Where on = where;
        if (!inRecord) on.ownFrame = c.frame;
        r.checkPath("./" + c.name, on, v.line);
    }
    return c;
}

// Reads a step of the prop's list or, with inRecord, a record's delay. A delay has no "frame" key,
// so its frame stays 0, and Prop::enter uses the record's frame instead.
PropStep readStep(RoomReading& r, const JValue& e, bool inRecord) {
    if (inRecord)
        r.onlyKeys(e, {"ms", "next", "showsLeaving", "scene"}, "a delay");
    else
        r.onlyKeys(e, {"frame", "ms", "next", "showsLeaving", "scene"}, "a step");
    PropStep st;
    if (!inRecord) st.frame = r.whole(r.need(e, "frame", "a step"), "\"frame\"");
    st.ms = r.whole(r.need(e, "ms", "a step"), "\"ms\"");
    // Zero is allowed and still goes through a timer.
    if (st.ms < 0) r.fail(e.line, "\"ms\" must not be below 0");
    if (const JValue* n = e.get("next")) st.next = r.whole(*n, "\"next\"");
    if (const JValue* sl = e.get("showsLeaving")) {
        st.showsLeaving = r.text(*sl, "\"showsLeaving\"");
        // An empty Where is passed because this names a child of the level and not one of the
        // prop's own.
        r.checkPath(st.showsLeaving, Where{}, sl->line);
    }
    // A step may hold both "next" and "scene"; Prop::step then goes to the scene and doesn't use
    // "next".
    if (const JValue* sc = e.get("scene")) {
        st.scene = r.text(*sc, "\"scene\"");
        r.checkLabel(st.scene, sc->line);
    }
    return st;
}

// Builds one record of "frames"; the frame number comes from the object key and is passed in by
// readProp. The where passed in already carries that frame, so children and scripts are checked
// against it.
PropFrame readRecord(RoomReading& r, int frame, const JValue& v, const Where& where) {
    std::string what = where.what;
    r.onlyKeys(
        v,
        {"blocker", "backButton", "toolIcon", "iconLook", "children", "delay", "run", "arm", "do"},
        what);
    PropFrame f;
    f.frame = frame;
    if (const JValue* b = v.get("blocker")) {
        f.blocker = readToggle(r, *b, "\"blocker\"");
        // Prop::act throws on the same condition when the frame is entered; testing here reports
        // it while the file is read.
        if (r.profile().animationBlocker.empty())
            r.fail(b->line, "\"blocker\": the level has no animation blocker");
    }
    if (const JValue* b = v.get("backButton")) f.backButton = readToggle(r, *b, "\"backButton\"");
    if (const JValue* t = v.get("toolIcon")) {
        r.onlyKeys(*t, {"item", "uses"}, "\"toolIcon\"");
        ToolIcon ti;
        ti.item = r.whole(r.need(*t, "item", "\"toolIcon\""), "\"item\"");
        r.checkItem(ti.item, t->line);
        ti.uses = r.texts(r.need(*t, "uses", "\"toolIcon\""), "\"uses\"");
        for (const std::string& u : ti.uses) r.checkFlag(u, t->line);
        f.toolIcon = ti;
    }
    if (const JValue* l = v.get("iconLook")) {
        // The order is item, then frame: [5, 3] shows the icon of item 5 at its frame 3.
        std::vector<int> n = r.wholes(*l, "\"iconLook\"");
        if (n.size() != 2) r.fail(l->line, "\"iconLook\" takes [item, frame]");
        r.checkItem(n[0], l->line);
        f.iconLook = IconLook{n[0], n[1]};
    }
    if (const JValue* c = v.get("children")) {
        if (!c->isArray()) r.fail(c->line, what + ": \"children\" must be a list");
        for (const JValue& e : c->arr) f.children.push_back(readChild(r, e, where, true));
    }
    if (const JValue* d = v.get("delay")) f.delay = readStep(r, *d, true);
    if (const JValue* run = v.get("run")) {
        r.onlyKeys(*run, {"last", "marks", "returnTo"}, "\"run\"");
        PlayedRun pr;
        pr.last = r.whole(r.need(*run, "last", "\"run\""), "\"last\"");
        pr.returnTo = r.whole(r.need(*run, "returnTo", "\"run\""), "\"returnTo\"");
        // A run from frame 4 needs a last frame of 5 or more. If both were equal, Prop::enter
        // would send the prop to returnTo as soon as it entered the record's frame.
        if (pr.last <= frame) r.fail(run->line, "a run's \"last\" frame comes after its first");
        if (const JValue* m = run->get("marks")) {
            if (!m->isArray()) r.fail(m->line, "\"marks\" must be a list of [frame, flag]");
            for (const JValue& e : m->arr) {
                if (!e.isArray() || e.arr.size() != 2) r.fail(e.line, "a mark is [frame, flag]");
                RunMark mk{r.whole(e.arr[0], "a mark's frame"), r.text(e.arr[1], "a mark's flag")};
                r.checkFlag(mk.flag, e.line);
                pr.marks.push_back(mk);
            }
        }
        f.run = pr;
    }
    // The whole record is passed on, since "arm" and "do" are allowed above but not read in this
    // function.
    f.script = r.frameScript(v, where);
    return f;
}

}  // namespace

// A description with "base" starts as a full copy of an earlier prop, and its own lists are
// appended to that copy. A base with two steps and one step here gives three, the base's first.
// Records for the same frame number are both kept and both run.
PropSpec readProp(RoomReading& r, const std::string& name, const JValue& v,
                  const std::map<std::string, PropSpec>& earlier) {
    std::string what = "prop '" + name + "'";
    r.onlyKeys(v, {"base", "steps", "children", "startsItself", "frames", "restore"}, what);
    Where where;
    where.own = r.symbolsOfClass(name, v.line);
    where.what = what;
    PropSpec spec;
    if (const JValue* b = v.get("base")) {
        // Only props already read are in earlier, so a prop can't name itself or a later one, and
        // bases can't form a loop.
        auto base = earlier.find(r.text(*b, "\"base\""));
        if (base == earlier.end())
            r.fail(b->line, what + ": \"base\" must name a prop described before it");
        spec = base->second;
    }
    if (const JValue* s = v.get("steps")) {
        if (!s->isArray()) r.fail(s->line, what + ": \"steps\" must be a list");
        for (const JValue& e : s->arr) spec.steps.push_back(readStep(r, e, false));
    }
    if (const JValue* c = v.get("children")) {
        if (!c->isArray()) r.fail(c->line, what + ": \"children\" must be a list");
        for (const JValue& e : c->arr) spec.children.push_back(readChild(r, e, where, false));
    }
    // Assigned only when the key is present, so false can switch off what a base turned on.
    if (const JValue* s = v.get("startsItself"))
        spec.startsItself = r.boolean(*s, "\"startsItself\"");
    if (const JValue* f = v.get("frames")) {
        if (!f->isObject()) r.fail(f->line, what + ": \"frames\" must be an object");
        for (const auto& [key, record] : f->obj) {
            // The order of these tests matters: stoi runs only on a non-empty string of at most
            // six digits, so it can neither throw nor overflow. "0", "12a" and "-1" are refused;
            // "12" is accepted.
            if (key.empty() || key.size() > 6 ||
                key.find_first_not_of("0123456789") != std::string::npos || std::stoi(key) < 1)
                r.fail(record.line, what + ": \"" + key + "\" is not a frame number");
            int frame = std::stoi(key);
            Where on = where;
            on.ownFrame = frame;
            on.what = what + " frame " + key;
            spec.frames.push_back(readRecord(r, frame, record, on));
        }
    }
    // Line order is kept, and lines from a base come first. Prop::restore lets the last line with
    // a set flag decide, so lines added here override the base's.
    if (const JValue* m = v.get("restore")) {
        if (!m->isArray()) r.fail(m->line, what + ": \"restore\" must be a list of [flag, frame]");
        for (const JValue& e : m->arr) {
            if (!e.isArray() || e.arr.size() != 2)
                r.fail(e.line, "a restore line is [flag, frame]");
            RestoreLine l{r.text(e.arr[0], "a restore flag"), r.whole(e.arr[1], "a restore frame")};
            r.checkFlag(l.flag, e.line);
            spec.restore.push_back(l);
        }
    }
    return spec;
}

}  // namespace engine
