/*
 * Turns a content directory into a filled Library and a StageInfo. loadContent reads stage.json,
 * then loads each listed symbol file through parsing, field checks and addSymbol, and only when
 * all are in does it check references between symbols, walk their nesting and run the section
 * readers. The small typed readers at the top take a JSON value and a description, and return the
 * value or throw a ContentError carrying file and line. Since the first error throws, later steps
 * can rely on what earlier ones checked.
 */
#include "content_loader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "errors.h"
#include "json_lite.h"
#include "regular_file.h"

namespace orv {

namespace {

using Limits = ContentLimits;

// Holds the file name by reference, so the string must outlive the Ctx; the callers here pass a
// local or a parameter that does. fail is noreturn, which lets the readers go on to use a value
// without an else, and lets box end without a return.
struct Ctx {
    const std::string& file;
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw ContentError(file + ":" + std::to_string(line) + ": " + what);
    }
};

std::string readFile(const std::string& path) {
    FileRead r = readRegularFile(path, Limits::fileBytes);
    if (!r.ok()) throw ContentError(path + ": cannot be read: " + r.reason);
    return std::move(r.bytes);
}

// A limit as a message shows it: whole numbers without a fraction.
std::string shownLimit(double d) {
    // Given the double itself, to_chars would shorten 100000 to 1e+05, so whole numbers go through
    // long long; the 1e15 bound keeps that cast in range. to_chars writes no terminator, hence the
    // string built from the end pointer.
    char buf[32];
    auto r = d == std::floor(d) && std::fabs(d) < 1e15
                 ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d))
                 : std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

double number(const Ctx& c, const JValue& v, const std::string& what) {
    if (!v.isNumber()) c.fail(v.line, what + " must be a number");
    return v.num;
}

double numberIn(const Ctx& c, const JValue& v, const std::string& what, double lo, double hi) {
    double d = number(c, v, what);
    if (d < lo || d > hi)
        c.fail(v.line, what + " must be from " + shownLimit(lo) + " to " + shownLimit(hi));
    return d;
}

// A whole number from lo to hi, checked before it becomes an int.
int wholeNumber(const Ctx& c, const JValue& v, const std::string& what, int lo, int hi) {
    // The tests run on the double, since casting one outside int's range is undefined. 2.5 fails
    // the floor test; 1e20 is whole but fails against hi.
    double d = number(c, v, what);
    if (d != std::floor(d)) c.fail(v.line, what + " must be a whole number");
    if (d < lo) c.fail(v.line, what + " must be at least " + std::to_string(lo));
    if (d > hi) c.fail(v.line, what + " must be at most " + std::to_string(hi));
    return static_cast<int>(d);
}

// A frame number of a symbol whose own frame count is checked by the caller.
int frameNumber(const Ctx& c, const JValue& v, const std::string& what) {
    return wholeNumber(c, v, what, 1, Limits::frames);
}

std::string text(const Ctx& c, const JValue& v, const std::string& what) {
    if (!v.isString()) c.fail(v.line, what + " must be a text");
    return v.str;
}

bool boolean(const Ctx& c, const JValue& v, const std::string& what) {
    if (v.kind != JValue::Bool) c.fail(v.line, what + " must be true or false");
    return v.b;
}

uint32_t colour(const Ctx& c, const JValue& v, const std::string& what) {
    std::string s = text(c, v, what);
    // Exactly '#' and six hex digits, so strtoul meets no sign, blank or prefix and its result
    // fits 24 bits: "#ff8800" gives 0xff8800. isxdigit needs the unsigned cast because a negative
    // char is undefined there.
    bool ok = s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char ch) {
                  return std::isxdigit(static_cast<unsigned char>(ch));
              });
    if (!ok) c.fail(v.line, what + " must be a colour like \"#ff8800\"");
    return static_cast<uint32_t>(std::strtoul(s.c_str() + 1, nullptr, 16));
}

// [x, y]
Point pair(const Ctx& c, const JValue& v, const std::string& what) {
    if (!v.isArray() || v.arr.size() != 2) c.fail(v.line, what + " must be [x, y]");
    return {number(c, v.arr[0], what), number(c, v.arr[1], what)};
}

// [w, h] or [x, y, w, h]
Rect box(const Ctx& c, const JValue& v, const std::string& what) {
    auto side = [&](const JValue& n) { return numberIn(c, n, what, 0, Limits::size); };
    auto corner = [&](const JValue& n) {
        return numberIn(c, n, what, -Limits::size, Limits::size);
    };
    // Two entries are a size with its corner at 0, 0. Sides may not be negative, while corners may
    // lie on either side of zero.
    if (v.isArray() && v.arr.size() == 2) return {0, 0, side(v.arr[0]), side(v.arr[1])};
    if (v.isArray() && v.arr.size() == 4)
        return {corner(v.arr[0]), corner(v.arr[1]), side(v.arr[2]), side(v.arr[3])};
    c.fail(v.line, what + " must be [w, h] or [x, y, w, h]");
}

void onlyKeys(const Ctx& c, const JValue& v, std::initializer_list<const char*> allowed,
              const std::string& where) {
    for (auto& [k, val] : v.obj) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || k == a;
        if (!ok) c.fail(val.line, where + ": unknown field \"" + k + "\"");
    }
}

// One instance name on two placements whose spans share a frame. The placements are grouped
// by name, and each group's spans are swept in order of their first frame.
void refuseNameTwiceOnAFrame(const Ctx& c, const SymbolDef& def) {
    // The views point into the names in def.children, so def must stay unchanged here. order keeps
    // the names as first met in the file; walking the unordered map instead would make it
    // unpredictable which error is reported.
    std::unordered_map<std::string_view, std::vector<size_t>> byName;
    std::vector<std::string_view> order;
    for (size_t i = 0; i < def.children.size(); ++i) {
        const std::string& name = def.children[i].name;
        if (name.empty()) continue;
        auto& group = byName[name];
        if (group.empty()) order.push_back(name);
        group.push_back(i);
    }
    for (std::string_view name : order) {
        std::vector<size_t>& group = byName[name];
        if (group.size() < 2) continue;
        std::stable_sort(group.begin(), group.end(), [&](size_t a, size_t b) {
            return def.children[a].firstFrame < def.children[b].firstFrame;
        });
        // With spans 1..3, 4..6 and 6..9, the second starts after 3 and becomes the new reach; the
        // third starts on 6, which is not past the reach's last frame 6, so it is refused.
        size_t reach = group[0];  // the placement seen so far whose span ends last
        for (size_t k = 1; k < group.size(); ++k) {
            const ChildPlacement& q = def.children[group[k]];
            const ChildPlacement& p = def.children[reach];
            if (q.firstFrame <= p.lastFrame) {
                // The sweep goes by frame but the message goes by file order: group holds indexes
                // into children, so the lower index was written first. Its line is quoted, and the
                // error itself points at the other. q.firstFrame is a shared frame because q
                // starts no earlier than p.
                const ChildPlacement& first = group[k] < reach ? q : p;
                const ChildPlacement& second = group[k] < reach ? p : q;
                c.fail(second.line, "symbol '" + def.name + "': instance name '" + q.name +
                                        "' is placed twice on frame " +
                                        std::to_string(q.firstFrame) + " (first at line " +
                                        std::to_string(first.line) + ")");
            }
            if (q.lastFrame > p.lastFrame) reach = group[k];
        }
    }
}

void readChildren(const Ctx& c, const JValue& list, SymbolDef& def) {
    if (!list.isArray())
        c.fail(list.line, "symbol '" + def.name + "': \"children\" must be a list");
    const std::string placesTooMany =
        "a symbol places at most " + std::to_string(Limits::children) + " children";
    for (const JValue& ch : list.arr) {
        std::string where = "symbol '" + def.name + "'";
        if (!ch.isObject()) c.fail(ch.line, where + ": a child must be an object");
        onlyKeys(c, ch,
                 {"name", "symbol", "frames", "at", "scale", "alpha", "visible", "size", "text",
                  "startFrame", "fields", "repeat"},
                 where);
        ChildPlacement pl;
        pl.line = ch.line;
        if (auto* n = ch.get("name")) pl.name = text(c, *n, where + ": \"name\"");
        where += ": child '" + pl.name + "'";
        auto* sym = ch.get("symbol");
        if (!sym) c.fail(ch.line, where + ": missing field \"symbol\"");
        pl.symbol = text(c, *sym, where + ": \"symbol\"");
        // The span starts as the symbol's whole length, which an absent "frames" or "all" keeps.
        // In a 10-frame symbol, 4 gives 4..4, [2, 5] gives 2..5 and [2, "end"] gives 2..10.
        pl.firstFrame = 1;
        pl.lastFrame = def.frames;
        if (auto* f = ch.get("frames")) {
            if (f->isNumber()) {
                pl.firstFrame = pl.lastFrame = frameNumber(c, *f, where + ": \"frames\"");
            } else if (f->isString() && f->str == "all") {
            } else if (f->isArray() && f->arr.size() == 2) {
                pl.firstFrame = frameNumber(c, f->arr[0], where + ": \"frames\"");
                const JValue& last = f->arr[1];
                pl.lastFrame = last.isString() && last.str == "end"
                                   ? def.frames
                                   : frameNumber(c, last, where + ": \"frames\"");
            } else {
                c.fail(
                    f->line,
                    where +
                        ": \"frames\" must be a frame, [first, last], [first, \"end\"] or \"all\"");
            }
            // frameNumber knows only the general limit, so the span is held to this symbol's
            // length here. A reversed span such as [5, 2] is refused too.
            if (pl.firstFrame < 1 || pl.lastFrame > def.frames || pl.firstFrame > pl.lastFrame)
                c.fail(f->line, where + ": bad span " + std::to_string(pl.firstFrame) + ".." +
                                    std::to_string(pl.lastFrame) + " (the symbol has " +
                                    std::to_string(def.frames) + " frames)");
        }
        if (auto* a = ch.get("at")) {
            Point p = pair(c, *a, where + ": \"at\"");
            pl.x = p.x;
            pl.y = p.y;
        }
        if (auto* s = ch.get("scale")) {
            if (s->isNumber()) {
                pl.scaleX = pl.scaleY = s->num;
            } else {
                Point p = pair(c, *s, where + ": \"scale\"");
                pl.scaleX = p.x;
                pl.scaleY = p.y;
            }
        }
        if (auto* a = ch.get("alpha")) pl.alpha = number(c, *a, where + ": \"alpha\"");
        if (auto* v = ch.get("visible")) pl.visible = boolean(c, *v, where + ": \"visible\"");
        if (auto* s = ch.get("size")) pl.bounds = box(c, *s, where + ": \"size\"");
        if (auto* t = ch.get("text")) pl.text = text(c, *t, where + ": \"text\"");
        // Only the general frame limit applies here: the placed symbol may be in a file not loaded
        // yet, so checkReferences compares with its real frame count.
        if (auto* f = ch.get("startFrame")) {
            pl.startFrame = frameNumber(c, *f, where + ": \"startFrame\"");
        }
        if (auto* f = ch.get("fields")) {
            if (!f->isObject()) c.fail(f->line, where + ": \"fields\" must be an object");
            for (auto& [key, value] : f->obj)
                pl.fields[key] = number(c, value, where + ": field \"" + key + "\"");
        }
        if (auto* r = ch.get("repeat")) {
            // A numbered family: name1 .. nameN, each `step` further on, wrapping to a new row
            // every `wrap` members.
            std::string rw = where + ": \"repeat\"";
            if (!r->isObject()) c.fail(r->line, rw + " must be an object");
            onlyKeys(c, *r, {"from", "to", "step", "wrap", "wrapStep"}, rw);
            auto* from = r->get("from");
            auto* to = r->get("to");
            if (!from || !to) c.fail(r->line, rw + " needs \"from\" and \"to\"");
            // With both ends between 0 and this bound, b - a + 1 fits an int. The member count can
            // then be tested before any member is made: from 1 to 5 makes 5, both ends included.
            constexpr int kHighestNumber = 1000000;
            int a = wholeNumber(c, *from, rw + ".from", 0, kHighestNumber);
            int b = wholeNumber(c, *to, rw + ".to", 0, kHighestNumber);
            if (b < a) c.fail(r->line, rw + ": \"to\" is below \"from\"");
            if (def.children.size() + static_cast<size_t>(b - a) + 1 > Limits::children)
                c.fail(r->line,
                       rw + " makes " + std::to_string(b - a + 1) + " members; " + placesTooMany);
            Point step{0, 0}, wrapStep{0, 0};
            int wrap = 0;
            if (auto* s = r->get("step")) step = pair(c, *s, rw + ".step");
            if (auto* w = r->get("wrap"))
                wrap = wholeNumber(c, *w, rw + ".wrap", 0, Limits::children);
            if (auto* w = r->get("wrapStep")) wrapStep = pair(c, *w, rw + ".wrapStep");
            for (int k = a; k <= b; ++k) {
                // Each member copies the finished pl, so the family shares its span, size and
                // other fields; just name, x and y differ. With name "pos", from 1, step [10, 0],
                // wrap 3 and wrapStep [0, 20], k = 5 gives i = 4, col = 1 and row = 1, so "pos5"
                // sits at x + 10, y + 20. A wrap of 0 keeps the family in one row.
                ChildPlacement m = pl;
                int i = k - a;
                int col = wrap > 0 ? i % wrap : i;
                int row = wrap > 0 ? i / wrap : 0;
                m.name = pl.name + std::to_string(k);
                m.x = pl.x + step.x * col + wrapStep.x * row;
                m.y = pl.y + step.y * col + wrapStep.y * row;
                def.children.push_back(std::move(m));
            }
        } else {
            if (def.children.size() >= Limits::children)
                c.fail(ch.line, where + ": " + placesTooMany);
            def.children.push_back(std::move(pl));
        }
    }
    // Runs on the expanded list, so a repeated member that meets a child named by hand is caught
    // too.
    refuseNameTwiceOnAFrame(c, def);
}

// The reading order matters: "kind" comes before "file", whose target depends on it, and "frames"
// before labels, pictures and children, which are checked against it. The order of fields in the
// JSON plays no part, because each is fetched by key.
SymbolDef readSymbol(const Ctx& c, const std::string& name, const JValue& v) {
    std::string where = "symbol '" + name + "'";
    if (!v.isObject()) c.fail(v.line, where + " must be an object");
    onlyKeys(c, v,
             {"kind", "class", "size", "frames", "labels", "pictures", "autoplay", "fill",
              "children", "text", "font", "fontSize", "color", "file", "seconds"},
             where);
    SymbolDef def;
    def.name = name;
    def.file = c.file;
    def.line = v.line;
    if (auto* k = v.get("kind")) {
        std::string kind = text(c, *k, where + ": \"kind\"");
        if (kind == "clip")
            def.kind = SymbolKind::Clip;
        else if (kind == "text")
            def.kind = SymbolKind::Text;
        else if (kind == "sound")
            def.kind = SymbolKind::Sound;
        else if (kind == "font")
            def.kind = SymbolKind::Font;
        else
            c.fail(k->line, where + ": \"kind\" must be \"clip\", \"text\", \"sound\" or \"font\"");
    }
    if (auto* cl = v.get("class")) def.className = text(c, *cl, where + ": \"class\"");
    if (auto* s = v.get("size")) def.bounds = box(c, *s, where + ": \"size\"");
    if (auto* f = v.get("frames")) {
        def.frames = frameNumber(c, *f, where + ": \"frames\"");
    }
    if (auto* l = v.get("labels")) {
        if (!l->isObject()) c.fail(l->line, where + ": \"labels\" must be an object");
        for (auto& [label, fv] : l->obj) {
            int f = frameNumber(c, fv, where + ": label '" + label + "'");
            if (f < 1 || f > def.frames)
                c.fail(fv.line, where + ": label '" + label + "' names frame " + std::to_string(f) +
                                    " of " + std::to_string(def.frames));
            def.labels[label] = f;
        }
    }
    if (auto* p = v.get("pictures")) {
        if (!p->isObject()) c.fail(p->line, where + ": \"pictures\" must be an object");
        for (auto& [fs, pv] : p->obj) {
            int f = 0;
            // JSON keys are text, so the frame number is parsed here. The end test refuses
            // trailing characters: "12a" stops after 12 and fails. An empty key or a number too
            // large for int fails through ec.
            auto [end, ec] = std::from_chars(fs.data(), fs.data() + fs.size(), f);
            if (ec != std::errc() || end != fs.data() + fs.size() || f < 1 || f > def.frames)
                c.fail(pv.line, where + ": picture for a bad frame \"" + fs + "\"");
            def.pictures[f] = text(c, pv, where + ": picture");
        }
    }
    if (auto* a = v.get("autoplay")) def.autoplay = boolean(c, *a, where + ": \"autoplay\"");
    if (auto* f = v.get("fill")) def.fill = colour(c, *f, where + ": \"fill\"");
    if (auto* t = v.get("text")) def.text = text(c, *t, where + ": \"text\"");
    if (auto* t = v.get("fontSize"))
        def.fontSize = numberIn(c, *t, where + ": \"fontSize\"", 1, Limits::fontSize);
    if (auto* t = v.get("color")) def.color = colour(c, *t, where + ": \"color\"");
    // One JSON field feeds two members: a font's goes to fontFile, any other kind's to soundFile.
    // The checks below test the member that matches the kind.
    if (auto* f = v.get("file")) {
        std::string file = text(c, *f, where + ": \"file\"");
        (def.kind == SymbolKind::Font ? def.fontFile : def.soundFile) = file;
    }
    if (auto* f = v.get("font")) def.font = text(c, *f, where + ": \"font\"");
    if (auto* s = v.get("seconds"))
        def.soundSeconds = numberIn(c, *s, where + ": \"seconds\"", 0, Limits::soundSeconds);
    if (def.kind == SymbolKind::Sound && def.soundFile.empty())
        c.fail(v.line, where + ": a sound needs \"file\"");
    if (def.kind == SymbolKind::Font && def.fontFile.empty())
        c.fail(v.line, where + ": a font needs \"file\"");
    if (auto* ch = v.get("children")) readChildren(c, *ch, def);
    return def;
}

}  // namespace

// Reads one file's symbols into lib and queues its other sections. Unknown top-level fields are
// refused before anything is added, and each symbol is added only after it has been read whole. A
// throw later on leaves the earlier symbols in lib.
void loadSymbolText(const std::string& textIn, const std::string& shownName, Library& lib) {
    Ctx c{shownName};
    JValue doc = parseJson(textIn, shownName);
    if (!doc.isObject()) c.fail(doc.line, "a symbol file must be an object");
    for (auto& [k, val] : doc.obj)
        if (k != "symbols" && !lib.readsSection(k))
            c.fail(val.line, "file: unknown field \"" + k + "\"");
    const JValue* syms = doc.get("symbols");
    if (!syms || !syms->isObject()) c.fail(doc.line, "missing field \"symbols\"");
    for (auto& [name, v] : syms->obj) lib.addSymbol(readSymbol(c, name, v));
    // Other sections wait until every file is in: their readers may look at any symbol.
    for (auto& [k, val] : doc.obj)
        if (k != "symbols") lib.addSection({k, shownName, std::move(val)});
}

uint64_t loadSymbolFile(const std::string& path, const std::string& shownName, Library& lib) {
    std::string t = readFile(path);
    loadSymbolText(t, shownName, lib);
    return t.size();
}

namespace {

// Walks the symbols placed inside symbols, depth first and without recursion (content decides
// how deep it goes): a symbol on the path that is placed again is a loop; on the way back each
// symbol learns how deep its placed symbols go and how many objects one instance makes.
void checkNesting(const Library& lib) {
    // What the walk knows of one symbol. open means it is on the current path, done means depth
    // and objects are final, and neither means it has not been visited yet. A symbol with no
    // children keeps 1 and 1.
    struct Facts {
        bool open = false;
        bool done = false;
        int depth = 1;         // this symbol and the deepest chain of symbols placed inside it
        uint64_t objects = 1;  // this object and every object placed inside it, on any frame
    };
    // Keyed by address, so the library must not change during the walk. References to
    // unordered_map values survive later inserts, which keeps f and mine valid while other entries
    // appear.
    std::unordered_map<const SymbolDef*, Facts> facts;
    struct Step {
        const SymbolDef* def;
        size_t next;  // the next placement to follow
    };
    std::vector<Step> path;
    for (auto& [rootName, root] : lib.symbols()) {
        if (facts[&root].done) continue;
        facts[&root].open = true;
        path.push_back({&root, 0});
        while (!path.empty()) {
            Step& top = path.back();
            const SymbolDef& def = *top.def;
            if (top.next < def.children.size()) {
                // next advances before any push, because push_back can move the path's storage and
                // leave top dangling. After a push the loop starts over and fetches top again.
                const ChildPlacement& ch = def.children[top.next++];
                const SymbolDef* used = lib.symbol(ch.symbol);
                if (!used) continue;  // a bound class of its own
                Facts& f = facts[used];
                if (f.open) {
                    std::string loop;
                    // The message shows just the loop, not the way into it: with the path main, a,
                    // b and b placing a, it reads "a -> b -> a".
                    bool on = false;
                    for (const Step& s : path) {
                        on = on || s.def == used;
                        if (on) loop += s.def->name + " -> ";
                    }
                    throw ContentError(def.file + ":" + std::to_string(ch.line) + ": symbol '" +
                                       def.name + "': child '" + ch.name +
                                       "' makes a loop of symbols: " + loop + used->name);
                }
                if (!f.done) {
                    f.open = true;
                    path.push_back({used, 0});
                }
                continue;
            }
            // All placements have been followed, so each placed symbol is done and its facts are
            // final. Placements count one by one: if B places three childless symbols and A places
            // B twice, B gets depth 2 and 4 objects, and A gets depth 3 and 1 + 4 + 4 = 9 objects.
            // A bound class adds one object and makes the depth at least 2.
            Facts& mine = facts[&def];
            for (const ChildPlacement& ch : def.children) {
                const SymbolDef* used = lib.symbol(ch.symbol);
                const Facts* inner = used ? &facts[used] : nullptr;
                mine.depth = std::max(mine.depth, inner ? inner->depth + 1 : 2);
                mine.objects += inner ? inner->objects : 1;
            }
            std::string where =
                def.file + ":" + std::to_string(def.line) + ": symbol '" + def.name + "'";
            if (mine.depth > Limits::nesting)
                throw ContentError(where + " nests symbols " + std::to_string(mine.depth) +
                                   " deep; at most " + std::to_string(Limits::nesting) +
                                   " are allowed");
            // Testing as each symbol finishes means an inner count added further out is already
            // within the limit. Symbols that double their contents at each level are stopped early
            // instead of growing until the sum wraps.
            if (mine.objects > Limits::objects)
                throw ContentError(where + " makes " + std::to_string(mine.objects) +
                                   " objects over its frames; at most " +
                                   std::to_string(Limits::objects) + " are allowed");
            mine.open = false;
            mine.done = true;
            path.pop_back();
        }
    }
}

}  // namespace

// Needs every file loaded, as a symbol may use one defined later. The nesting walk comes last
// because it takes a name without a symbol for a bound class, which holds only once this loop has
// refused unknown names.
void checkReferences(const Library& lib) {
    for (auto& [name, def] : lib.symbols()) {
        if (!def.font.empty()) {
            const SymbolDef* f = lib.symbol(def.font);
            if (!f || f->kind != SymbolKind::Font)
                throw ContentError(def.file + ":" + std::to_string(def.line) + ": symbol '" + name +
                                   "': \"font\" names '" + def.font + "', which is not a font");
        }
        for (auto& ch : def.children) {
            const SymbolDef* used = lib.symbol(ch.symbol);
            if (!used && !lib.hasClass(ch.symbol))
                throw ContentError(def.file + ":" + std::to_string(ch.line) + ": symbol '" + name +
                                   "': child '" + ch.name + "' uses unknown symbol '" + ch.symbol +
                                   "'");
            // A bound class without a symbol counts as one frame, so a startFrame of 2 on it is
            // refused.
            int frames = used ? used->frames : 1;
            if (ch.startFrame > frames)
                throw ContentError(def.file + ":" + std::to_string(ch.line) + ": symbol '" + name +
                                   "': child '" + ch.name + "' starts on frame " +
                                   std::to_string(ch.startFrame) + " of '" + ch.symbol +
                                   "', which has " + std::to_string(frames) + " frame(s)");
        }
    }
    checkNesting(lib);
}

StageInfo loadContent(const std::string& dir, Library& lib) {
    StageInfo info;
    info.dir = dir;
    std::string stagePath = dir + "/stage.json";
    std::string stageText = readFile(stagePath);
    info.totalBytes += stageText.size();
    Ctx c{stagePath};
    JValue doc = parseJson(stageText, stagePath);
    if (!doc.isObject()) c.fail(doc.line, "stage.json must be an object");
    onlyKeys(c, doc, {"width", "height", "fps", "main", "font", "files", "rooms"}, "stage");
    auto need = [&](const char* key) -> const JValue& {
        const JValue* v = doc.get(key);
        if (!v) c.fail(doc.line, std::string("missing field \"") + key + "\"");
        return *v;
    };
    info.width = wholeNumber(c, need("width"), "\"width\"", 1, Limits::stageSide);
    info.height = wholeNumber(c, need("height"), "\"height\"", 1, Limits::stageSide);
    info.fps = numberIn(c, need("fps"), "\"fps\"", 1, Limits::fps);
    info.main = text(c, need("main"), "\"main\"");
    if (auto* f = doc.get("font")) info.font = text(c, *f, "\"font\"");
    const JValue& files = need("files");
    if (!files.isArray()) c.fail(files.line, "\"files\" must be a list");
    if (files.arr.size() > Limits::files)
        c.fail(files.line, "\"files\" lists more than " + std::to_string(Limits::files) + " files");
    for (auto& f : files.arr) info.files.push_back(text(c, f, "a file name"));
    if (const JValue* rooms = doc.get("rooms")) {
        if (!rooms->isArray()) c.fail(rooms->line, "\"rooms\" must be a list");
        for (auto& r : rooms->arr) {
            std::string name = text(c, r, "a room name");
            // The name becomes part of a path, so '/' and '.' must not pass. Room "attic" loads
            // rooms/attic.json.
            bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
                return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
            });
            if (!plain) c.fail(r.line, "room name '" + name + "' must be letters, digits and _");
            info.rooms.push_back(name);
            info.files.push_back("rooms/" + name + ".json");
        }
        // Rooms were appended to info.files, so the limit is tested again on the joint list. Both
        // tests come before any symbol file is opened.
        if (info.files.size() > Limits::files)
            c.fail(rooms->line, "\"files\" and \"rooms\" list more than " +
                                    std::to_string(Limits::files) + " files");
    }
    for (auto& f : info.files) info.totalBytes += loadSymbolFile(dir + "/" + f, dir + "/" + f, lib);
    checkReferences(lib);
    // Comes after checkReferences, so the section readers work on symbols whose placements, fonts
    // and nesting have passed.
    lib.readSections();
    // A bound class is enough for main, with no symbol of that name. need is called again just to
    // get the field's line for the message.
    if (!lib.symbol(info.main) && !lib.hasClass(info.main))
        c.fail(need("main").line, "main symbol '" + info.main + "' is not defined");
    return info;
}

}  // namespace orv
