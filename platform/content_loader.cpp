#include "content_loader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "errors.h"
#include "json_lite.h"

namespace orv {

namespace {

struct Ctx {
    const std::string& file;
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw ContentError(file + ":" + std::to_string(line) + ": " + what);
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

double number(const Ctx& c, const JValue& v, const std::string& what) {
    if (!v.isNumber()) c.fail(v.line, what + " must be a number");
    return v.num;
}

int wholeNumber(const Ctx& c, const JValue& v, const std::string& what) {
    double d = number(c, v, what);
    if (d != std::floor(d)) c.fail(v.line, what + " must be a whole number");
    return static_cast<int>(d);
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
    if (v.isArray() && v.arr.size() == 2)
        return {0, 0, number(c, v.arr[0], what), number(c, v.arr[1], what)};
    if (v.isArray() && v.arr.size() == 4)
        return {number(c, v.arr[0], what), number(c, v.arr[1], what), number(c, v.arr[2], what),
                number(c, v.arr[3], what)};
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

void readChildren(const Ctx& c, const JValue& list, SymbolDef& def) {
    if (!list.isArray())
        c.fail(list.line, "symbol '" + def.name + "': \"children\" must be a list");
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
        pl.firstFrame = 1;
        pl.lastFrame = def.frames;
        if (auto* f = ch.get("frames")) {
            if (f->isNumber()) {
                pl.firstFrame = pl.lastFrame = wholeNumber(c, *f, where + ": \"frames\"");
            } else if (f->isString() && f->str == "all") {
            } else if (f->isArray() && f->arr.size() == 2) {
                pl.firstFrame = wholeNumber(c, f->arr[0], where + ": \"frames\"");
                const JValue& last = f->arr[1];
                pl.lastFrame = last.isString() && last.str == "end"
                                   ? def.frames
                                   : wholeNumber(c, last, where + ": \"frames\"");
            } else {
                c.fail(
                    f->line,
                    where +
                        ": \"frames\" must be a frame, [first, last], [first, \"end\"] or \"all\"");
            }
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
        if (auto* f = ch.get("startFrame")) {
            pl.startFrame = wholeNumber(c, *f, where + ": \"startFrame\"");
            if (pl.startFrame < 1) c.fail(f->line, where + ": \"startFrame\" must be at least 1");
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
            int a = wholeNumber(c, *from, rw + ".from"), b = wholeNumber(c, *to, rw + ".to");
            if (b < a) c.fail(r->line, rw + ": \"to\" is below \"from\"");
            Point step{0, 0}, wrapStep{0, 0};
            int wrap = 0;
            if (auto* s = r->get("step")) step = pair(c, *s, rw + ".step");
            if (auto* w = r->get("wrap")) wrap = wholeNumber(c, *w, rw + ".wrap");
            if (auto* w = r->get("wrapStep")) wrapStep = pair(c, *w, rw + ".wrapStep");
            for (int k = a; k <= b; ++k) {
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
            def.children.push_back(std::move(pl));
        }
    }
    // One name twice on one frame.
    for (size_t i = 0; i < def.children.size(); ++i)
        for (size_t j = i + 1; j < def.children.size(); ++j) {
            const auto& p = def.children[i];
            const auto& q = def.children[j];
            if (p.name.empty() || p.name != q.name) continue;
            if (p.firstFrame <= q.lastFrame && q.firstFrame <= p.lastFrame)
                c.fail(q.line, "symbol '" + def.name + "': instance name '" + q.name +
                                   "' is placed twice on frame " +
                                   std::to_string(std::max(p.firstFrame, q.firstFrame)) +
                                   " (first at line " + std::to_string(p.line) + ")");
        }
}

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
        def.frames = wholeNumber(c, *f, where + ": \"frames\"");
        if (def.frames < 1) c.fail(f->line, where + ": \"frames\" must be at least 1");
    }
    if (auto* l = v.get("labels")) {
        if (!l->isObject()) c.fail(l->line, where + ": \"labels\" must be an object");
        for (auto& [label, fv] : l->obj) {
            int f = wholeNumber(c, fv, where + ": label '" + label + "'");
            if (f < 1 || f > def.frames)
                c.fail(fv.line, where + ": label '" + label + "' names frame " + std::to_string(f) +
                                    " of " + std::to_string(def.frames));
            def.labels[label] = f;
        }
    }
    if (auto* p = v.get("pictures")) {
        if (!p->isObject()) c.fail(p->line, where + ": \"pictures\" must be an object");
        for (auto& [fs, pv] : p->obj) {
            char* end = nullptr;
            long f = std::strtol(fs.c_str(), &end, 10);
            if (*end || f < 1 || f > def.frames)
                c.fail(pv.line, where + ": picture for a bad frame \"" + fs + "\"");
            def.pictures[static_cast<int>(f)] = text(c, pv, where + ": picture");
        }
    }
    if (auto* a = v.get("autoplay")) def.autoplay = boolean(c, *a, where + ": \"autoplay\"");
    if (auto* f = v.get("fill")) def.fill = colour(c, *f, where + ": \"fill\"");
    if (auto* t = v.get("text")) def.text = text(c, *t, where + ": \"text\"");
    if (auto* t = v.get("fontSize")) def.fontSize = number(c, *t, where + ": \"fontSize\"");
    if (auto* t = v.get("color")) def.color = colour(c, *t, where + ": \"color\"");
    if (auto* f = v.get("file")) {
        std::string file = text(c, *f, where + ": \"file\"");
        (def.kind == SymbolKind::Font ? def.fontFile : def.soundFile) = file;
    }
    if (auto* f = v.get("font")) def.font = text(c, *f, where + ": \"font\"");
    if (auto* s = v.get("seconds")) def.soundSeconds = number(c, *s, where + ": \"seconds\"");
    if (def.kind == SymbolKind::Sound && def.soundFile.empty())
        c.fail(v.line, where + ": a sound needs \"file\"");
    if (def.kind == SymbolKind::Font && def.fontFile.empty())
        c.fail(v.line, where + ": a font needs \"file\"");
    if (auto* ch = v.get("children")) readChildren(c, *ch, def);
    return def;
}

}  // namespace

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
            int frames = used ? used->frames : 1;
            if (ch.startFrame > frames)
                throw ContentError(def.file + ":" + std::to_string(ch.line) + ": symbol '" + name +
                                   "': child '" + ch.name + "' starts on frame " +
                                   std::to_string(ch.startFrame) + " of '" + ch.symbol +
                                   "', which has " + std::to_string(frames) + " frame(s)");
        }
    }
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
    info.width = wholeNumber(c, need("width"), "\"width\"");
    info.height = wholeNumber(c, need("height"), "\"height\"");
    info.fps = number(c, need("fps"), "\"fps\"");
    if (info.width <= 0 || info.height <= 0 || info.fps <= 0)
        c.fail(doc.line, "the stage size and frame rate must be above 0");
    info.main = text(c, need("main"), "\"main\"");
    if (auto* f = doc.get("font")) info.font = text(c, *f, "\"font\"");
    const JValue& files = need("files");
    if (!files.isArray()) c.fail(files.line, "\"files\" must be a list");
    for (auto& f : files.arr) info.files.push_back(text(c, f, "a file name"));
    if (const JValue* rooms = doc.get("rooms")) {
        if (!rooms->isArray()) c.fail(rooms->line, "\"rooms\" must be a list");
        for (auto& r : rooms->arr) {
            std::string name = text(c, r, "a room name");
            bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
                return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_';
            });
            if (!plain) c.fail(r.line, "room name '" + name + "' must be letters, digits and _");
            info.rooms.push_back(name);
            info.files.push_back("rooms/" + name + ".json");
        }
    }
    for (auto& f : info.files) info.totalBytes += loadSymbolFile(dir + "/" + f, dir + "/" + f, lib);
    checkReferences(lib);
    lib.readSections();
    if (!lib.symbol(info.main) && !lib.hasClass(info.main))
        c.fail(need("main").line, "main symbol '" + info.main + "' is not defined");
    return info;
}

}  // namespace orv
