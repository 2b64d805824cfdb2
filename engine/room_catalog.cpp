/*
 * Turns a content file's "room" section into a checked RoomDescription and binds the classes made
 * from it to the library. Code registers its rooms, puzzle families and part readers first; the
 * library's section reader then calls read. One RoomReading is passed to the field readers and
 * gathers the declared flags, actions and lists that names are checked against. Order matters:
 * flags and the room's action names go in before its actions are read, and classes are registered
 * only after the closing finish call.
 */
#include "engine/room_catalog.h"

#include "engine/profiles.h"
#include "engine/prop_reading.h"
#include "engine/room_level.h"
#include "platform/errors.h"

namespace engine {

namespace {

using orv::JValue;

// Takes the digits that end the name: "level12" gives 12. A name with no final digit, or made of
// digits alone, gives 0, which read turns down unless the section carries a numeric "profile".
int profileNumber(const std::string& level) {
    size_t i = level.find_last_not_of("0123456789");
    if (i == std::string::npos || i + 1 == level.size()) return 0;
    return std::stoi(level.substr(i + 1));
}

Where levelWhere(int frame, std::string what) {
    Where w;
    w.levelFrame = frame;
    w.what = std::move(what);
    return w;
}

// Each declaration goes to two places: the description, from which the level gets its flags, and
// the reading, so that later fields naming a flag can be checked. The key "named" is taken for the
// list of single flags, so no bank can have it as its prefix.
void readFlags(RoomReading& r, RoomDescription& room, const JValue& v) {
    if (!v.isObject()) r.fail(v.line, "\"flags\" must be an object");
    for (const auto& [prefix, def] : v.obj) {
        if (prefix == "named") {
            for (const std::string& n : r.texts(def, "\"named\"")) {
                room.namedFlags.push_back(n);
                r.addFlag(n);
            }
            continue;
        }
        FlagBank b;
        b.prefix = prefix;
        // A plain number gives only the upper end and leaves the first at FlagBank's default; a
        // pair such as [3, 7] gives both.
        if (def.isNumber()) {
            b.last = r.whole(def, "bank '" + prefix + "'");
        } else {
            std::vector<int> range = r.wholes(def, "bank '" + prefix + "'");
            if (range.size() != 2)
                r.fail(def.line, "bank '" + prefix + "' takes N or [first, last]");
            b.first = range[0];
            b.last = range[1];
        }
        // Both forms meet the same limits: 0 fails as an upper end, [5, 3] fails as reversed, and
        // [4, 4] passes as a bank of one flag.
        if (b.first < 1 || b.last < b.first || b.last > 1000)
            r.fail(def.line, "bank '" + prefix + "' must run from 1 or more up to at most 1000");
        room.banks.push_back(b);
        r.addFlagBank(b.prefix, b.first, b.last);
    }
}

// Blank entries are kept, not dropped, because an entry's position is the hotspot number it
// serves; they only skip the label check.
std::vector<std::string> labelTable(RoomReading& r, const JValue& v, const char* what) {
    std::vector<std::string> t = r.texts(v, what);
    for (size_t i = 0; i < t.size(); ++i)
        if (!t[i].empty()) r.checkLabel(t[i], v.arr[i].line);
    return t;
}

// Reads one scene, whose key is either a frame number or a label of the level's symbol: "12" is
// taken as frame 12, while "s12" is looked up.
SceneFrame readScene(RoomReading& r, const std::string& key, const JValue& v) {
    SceneFrame s;
    s.line = v.line;
    bool number = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
    s.frame = number ? std::stoi(key) : r.frameOfLabel(key, v.line);
    const orv::SymbolDef& level = r.levelSymbol();
    if (s.frame < 1 || s.frame > level.frames)
        r.fail(v.line, "scene " + key + ": '" + level.name + "' has no frame " + key);
    // Taken from the symbol, not the key, so a scene keyed by number still carries the label that
    // RoomLevel passes to enterCloseUp.
    s.label = level.labelOf(s.frame);
    r.onlyKeys(v, {"entry", "back", "arm", "do"}, "scene '" + key + "'");
    if (const JValue* e = v.get("entry")) {
        std::string entry = r.text(*e, "\"entry\"");
        if (entry == "main")
            s.entry = SceneEntry::MainView;
        else if (entry == "closeUp")
            s.entry = SceneEntry::CloseUp;
        else if (entry == "secondRoom")
            s.entry = SceneEntry::SecondRoom;
        else if (entry == "none")
            s.entry = SceneEntry::Plain;
        else
            r.fail(e->line, "\"entry\" must be \"main\", \"closeUp\", \"secondRoom\" or \"none\"");
    }
    if (const JValue* b = v.get("back")) {
        s.back = r.text(*b, "\"back\"");
        r.checkLabel(s.back, b->line);
    }
    s.script = r.frameScript(v, levelWhere(s.frame, "scene '" + key + "'"));
    return s;
}

UseRule readUseRule(RoomReading& r, const JValue& v) {
    r.onlyKeys(v,
               {"item", "hotspot", "target", "scene", "selectionFlag", "once", "inPanel",
                "keepsSelection", "interstitial", "needs", "if", "do"},
               "a use rule");
    UseRule u;
    u.line = v.line;
    int frame = 0;
    if (const JValue* s = v.get("scene")) {
        u.scene = r.text(*s, "\"scene\"");
        frame = r.frameOfLabel(u.scene, s->line);
    }
    // Built after "scene" is read, so that the paths, conditions and actions below are read
    // against that scene's frame; a rule without a scene keeps frame 0.
    Where w = levelWhere(frame, "a use rule");
    if (const JValue* i = v.get("item")) {
        u.item = r.whole(*i, "\"item\"");
        r.checkItem(u.item, i->line);
    }
    if (const JValue* h = v.get("hotspot")) {
        u.hotspot = r.whole(*h, "\"hotspot\"");
        if (r.profile().usePrefix.empty())
            r.fail(h->line, "this level's use targets are told apart by name: use \"target\"");
        if (u.hotspot < 1) r.fail(h->line, "\"hotspot\" must be at least 1");
        // A use hotspot may lie in a panel or a prop as well as on a scene frame.
        r.checkPlacedWithin(r.profile().usePrefix + std::to_string(u.hotspot), h->line);
    }
    if (const JValue* t = v.get("target")) u.target = r.text(*t, "\"target\"");
    if (const JValue* f = v.get("selectionFlag"))
        u.selectionFlag = r.whole(*f, "\"selectionFlag\"");
    if (const JValue* o = v.get("once")) {
        u.once = r.text(*o, "\"once\"");
        r.checkFlag(u.once, o->line);
    }
    if (const JValue* p = v.get("inPanel")) u.inPanel = r.boolean(*p, "\"inPanel\"");
    if (const JValue* k = v.get("keepsSelection"))
        u.keepsSelection = r.boolean(*k, "\"keepsSelection\"");
    if (const JValue* i = v.get("interstitial")) u.interstitial = r.boolean(*i, "\"interstitial\"");
    if (const JValue* n = v.get("needs")) {
        u.needs = r.texts(*n, "\"needs\"");
        for (const std::string& p : u.needs) r.checkPath(p, w, n->line);
    }
    if (const JValue* c = v.get("if")) u.conditions = r.conditions(*c, w);
    if (const JValue* d = v.get("do")) u.actions = r.actions(*d, w);
    return u;
}

PanelDef readPanel(RoomReading& r, const JValue& v) {
    r.onlyKeys(v,
               {"item", "panel", "close", "onOpen", "onClose", "clearsGlows", "ownClose",
                "restAfterClose"},
               "a panel");
    PanelDef d;
    const JValue& item = r.need(v, "item", "a panel");
    d.item = r.whole(item, "\"item\"");
    r.checkItem(d.item, item.line);
    const JValue& panel = r.need(v, "panel", "a panel");
    d.panel = r.text(panel, "\"panel\"");
    Where w = levelWhere(0, "panel '" + d.panel + "'");
    r.checkPath(d.panel, w, panel.line);
    if (const JValue* o = v.get("ownClose")) d.ownClose = r.boolean(*o, "\"ownClose\"");
    if (const JValue* c = v.get("close")) {
        d.closeButton = r.text(*c, "\"close\"");
        // The button is stored by its name within the panel, while the check needs the full path:
        // close "x" in panel "p" is looked up as "p/x".
        r.checkPath(d.panel + "/" + d.closeButton, w, c->line);
    } else if (!d.ownClose) {
        r.fail(v.line, "a panel needs \"close\" (or \"ownClose\": true)");
    }
    if (const JValue* a = v.get("onOpen")) d.openActions = r.actions(*a, w);
    if (const JValue* a = v.get("onClose")) d.closeActions = r.actions(*a, w);
    if (const JValue* g = v.get("clearsGlows")) d.clearsGlows = r.boolean(*g, "\"clearsGlows\"");
    if (const JValue* p = v.get("restAfterClose")) {
        if (!p->isArray() || p->arr.size() != 2) r.fail(p->line, "\"restAfterClose\" takes [x, y]");
        d.restAfterClose = orv::Point{r.number(p->arr[0], "x"), r.number(p->arr[1], "y")};
    }
    return d;
}

}  // namespace

// The first call creates the catalogue and hooks its read into the library; later calls find the
// attached one, so registrations from different callers gather in one place.
RoomCatalog& RoomCatalog::of(orv::Library& lib) {
    static const char* const kKey = "room";
    // The catalogue is kept by the library it reads into.
    if (!lib.attached(kKey)) {
        auto catalog = std::make_shared<RoomCatalog>();
        // The reader holds a bare pointer, which stays valid because the library holds the shared
        // one given to attach.
        RoomCatalog* c = catalog.get();
        lib.attach(kKey, catalog);
        lib.registerSectionReader(
            kKey, [c](const orv::Library::Section& s, orv::Library& l) { c->read(s, l); });
    }
    return *static_cast<RoomCatalog*>(lib.attached(kKey));
}

// Both room and roomActions end here, and emplace does not overwrite, so a level name can be
// registered through just one of them, once.
void RoomCatalog::addRoom(const std::string& level, RoomCode code) {
    if (!rooms_.emplace(level, std::move(code)).second)
        throw orv::ContentError("room '" + level + "' is registered twice");
}

void RoomCatalog::roomActions(const std::string& level, std::map<std::string, Action> actions) {
    RoomCode code;
    code.actions = std::move(actions);
    addRoom(level, std::move(code));
}

void RoomCatalog::family(const std::string& name, FamilyReader reader) {
    if (!families_.emplace(name, std::move(reader)).second)
        throw orv::ContentError("puzzle family '" + name + "' is registered twice");
}

void RoomCatalog::parts(const std::string& key, PartReader reader) {
    if (!parts_.emplace(key, std::move(reader)).second)
        throw orv::ContentError("level parts '" + key + "' are registered twice");
}

void RoomCatalog::read(const orv::Library::Section& section, orv::Library& lib) const {
    const JValue& v = section.value;
    // No RoomReading exists yet, as it needs the level name and profile, so these first errors
    // build their own file and line prefix.
    if (!v.isObject())
        throw orv::ContentError(section.file + ":" + std::to_string(v.line) +
                                ": \"room\" must be an object");
    const JValue* levelName = v.get("level");
    if (!levelName || !levelName->isString())
        throw orv::ContentError(section.file + ":" + std::to_string(v.line) +
                                ": the room needs \"level\", its level's class name");
    auto room = std::make_shared<RoomDescription>();
    room->file = section.file;
    room->level = levelName->str;
    room->number = profileNumber(room->level);
    // A numeric "profile" overrides the number from the name, so "level12" can run with "profile":
    // 3; without it, 12 fails the range check below.
    if (const JValue* p = v.get("profile"); p && p->isNumber())
        room->number = static_cast<int>(p->num);
    if (room->number < 1 || room->number > 9)
        throw orv::ContentError(section.file + ":" + std::to_string(levelName->line) +
                                ": no engine profile for level '" + room->level + "'");
    const LevelProfile profile = profiles::forLevel(room->number);
    RoomReading r(lib, section.file, room->level, profile);
    std::vector<std::string> known = {
        "level",      "profile",         "flags",          "lists",  "madeAtRunTime",
        "sceneTable", "secondRoomTable", "hotspotActions", "scenes", "useRules",
        "panels",     "actions",         "firstStart",     "props",  "puzzles"};
    for (const auto& [key, val] : v.obj) {
        bool ok = parts_.count(key) > 0;
        for (const std::string& k : known) ok = ok || k == key;
        if (!ok) r.fail(val.line, "room: unknown field \"" + key + "\"");
    }

    // What the checks compare against: the engine's own flags and operations first.
    for (const std::string& f : Level::engineFlagNames(profile)) r.addFlag(f);
    for (const std::string& a : Level::operationNames(profile)) r.addAction(a);
    auto code = rooms_.find(room->level);
    // These names are declared before the content's own, so a content action that reuses a name
    // from the engine or from code is reported as defined twice.
    if (code != rooms_.end())
        for (const auto& [name, fn] : code->second.actions) r.addAction(name);
    if (const JValue* f = v.get("flags")) readFlags(r, *room, *f);
    if (const JValue* m = v.get("madeAtRunTime"))
        for (const std::string& n : r.texts(*m, "\"madeAtRunTime\"")) r.addMadeAtRunTime(n);
    if (const JValue* a = v.get("actions")) {
        if (!a->isObject()) r.fail(a->line, "\"actions\" must be an object");
        // Two passes: the first declares the names, the second reads the bodies, so an action may
        // call one that stands later in the object.
        for (const auto& [name, list] : a->obj) {
            if (r.isAction(name)) r.fail(list.line, "action '" + name + "' is defined twice");
            r.addAction(name);
        }
        for (const auto& [name, list] : a->obj)
            room->actions[name] = r.actions(list, levelWhere(0, "action '" + name + "'"));
    }

    if (const JValue* l = v.get("lists")) {
        if (!l->isObject()) r.fail(l->line, "\"lists\" must be an object");
        for (const auto& [name, list] : l->obj) {
            room->lists[name] = r.wholes(list, "list '" + name + "'");
            r.addList(name);
        }
    }
    if (const JValue* t = v.get("sceneTable"))
        room->sceneTable = labelTable(r, *t, "\"sceneTable\"");
    if (const JValue* t = v.get("secondRoomTable"))
        room->secondRoomTable = labelTable(r, *t, "\"secondRoomTable\"");
    if (const JValue* h = v.get("hotspotActions")) {
        if (!h->isObject()) r.fail(h->line, "\"hotspotActions\" must be an object");
        for (const auto& [key, list] : h->obj) {
            // Turning the number back into text rejects what atoi would let pass: "07" and "3a"
            // become "7" and "3" and no longer match the key, while "0" fails the lower bound.
            int n = std::atoi(key.c_str());
            if (n < 1 || std::to_string(n) != key)
                r.fail(list.line, "\"" + key + "\" is not a scene hotspot number");
            room->hotspotActions[n] = r.actions(list, levelWhere(0, "scene hotspot " + key));
        }
    }
    if (const JValue* s = v.get("scenes")) {
        if (!s->isObject()) r.fail(s->line, "\"scenes\" must be an object");
        for (const auto& [key, scene] : s->obj) {
            SceneFrame f = readScene(r, key, scene);
            // Two different keys can mean one frame, its number and its label, so the clash shows
            // only after the key has been resolved.
            if (room->scenes.count(f.frame))
                r.fail(scene.line, "frame " + std::to_string(f.frame) + " has two scene scripts");
            room->scenes[f.frame] = std::move(f);
        }
    }
    if (const JValue* u = v.get("useRules")) {
        if (!u->isArray()) r.fail(u->line, "\"useRules\" must be a list");
        for (const JValue& e : u->arr) room->useRules.push_back(readUseRule(r, e));
    }
    if (const JValue* p = v.get("panels")) {
        if (!p->isArray()) r.fail(p->line, "\"panels\" must be a list");
        for (const JValue& e : p->arr) room->panels.push_back(readPanel(r, e));
    }
    if (const JValue* f = v.get("firstStart"))
        room->firstStart = r.actions(*f, levelWhere(0, "the first start"));

    // Families follow the sorted order of their registered keys, not the order in the file, and
    // RoomLevel builds the parts in that order. A reader returns a maker, which runs later for
    // each level object.
    for (const auto& [key, reader] : parts_) {
        const JValue* p = v.get(key);
        if (!p) continue;
        if (!p->isObject()) r.fail(p->line, "\"" + key + "\" must be an object");
        for (const auto& [name, def] : p->obj)
            room->parts.push_back({key, name, reader(def, r, name), def.line});
    }

    // Props and puzzles are classes of their own, bound to their symbols' class names.
    std::vector<std::pair<std::string, orv::Library::Factory>> classes;
    if (const JValue* p = v.get("props")) {
        if (!p->isObject()) r.fail(p->line, "\"props\" must be an object");
        std::map<std::string, PropSpec> read;
        for (const auto& [name, def] : p->obj) {
            // The right side is evaluated first, so readProp sees only the props read before this
            // one, and a prop cannot be its own base.
            PropSpec& spec = read[name] = readProp(r, name, def, read);
            // The factory outlives the local map, so it owns a copy of the spec and uses it for
            // each clip it makes.
            auto shared = std::make_shared<const PropSpec>(spec);
            classes.emplace_back(name, [shared] { return std::make_shared<Prop>(*shared); });
        }
    }
    if (const JValue* p = v.get("puzzles")) {
        if (!p->isObject()) r.fail(p->line, "\"puzzles\" must be an object");
        for (const auto& [name, def] : p->obj) {
            const JValue* fam = def.isObject() ? def.get("family") : nullptr;
            if (!fam || !fam->isString())
                r.fail(def.line, "puzzle '" + name + "' needs its \"family\"");
            auto reader = families_.find(fam->str);
            if (reader == families_.end())
                r.fail(fam->line, "puzzle '" + name + "': unknown family '" + fam->str + "'");
            Where w;
            w.own = r.symbolsOfClass(name, def.line);
            w.puzzle = true;
            w.what = "puzzle '" + name + "'";
            classes.emplace_back(name, reader->second(def, r, w));
        }
    }
    // Must come after the last reader, since part readers may declare action names as late as the
    // loop above, and before the first registerClass, so that a throw here leaves no class of this
    // room bound.
    r.finish();

    RoomPtr done = room;
    std::function<std::shared_ptr<Level>(RoomPtr)> make = [](RoomPtr rp) -> std::shared_ptr<Level> {
        return std::make_shared<RoomLevel>(std::move(rp));
    };
    std::map<std::string, Action> actions;
    if (code != rooms_.end()) {
        if (code->second.make) make = code->second.make;
        actions = code->second.actions;
    }
    // Captures by value because the factory runs after read has returned; done is a shared
    // pointer, so the level objects use one description.
    lib.registerClass(room->level, [done, make, actions]() -> orv::DisplayPtr {
        std::shared_ptr<Level> lv = make(done);
        Level* raw = lv.get();
        for (const auto& [name, fn] : actions) {
            // A structured binding cannot be captured in C++17, hence the copy. The level is
            // captured as a bare pointer because the method is stored in that same level: a shared
            // pointer would make it own itself and never be freed.
            Action a = fn;
            lv->fields.method(name, [raw, a] { a(*raw); });
        }
        return lv;
    });
    for (auto& [name, factory] : classes) lib.registerClass(name, std::move(factory));
}

}  // namespace engine
