/*
 * Keeps the registries of classes, symbols and section readers, and makes display objects from
 * them. A placement goes through instantiate, which calls create and then applies the placed
 * properties. create hands the symbol to the object's constructor through a thread-local pointer,
 * because factories take no arguments.
 */
#include "library.h"

#include "clip.h"
#include "errors.h"
#include "text_field.h"

namespace orv {

namespace detail {
namespace {
thread_local const SymbolDef* pendingSymbol = nullptr;
}
// Clears the pointer as it reads it, so one symbol reaches one constructor only.
const SymbolDef* takePendingSymbol() {
    const SymbolDef* s = pendingSymbol;
    pendingSymbol = nullptr;
    return s;
}
}  // namespace detail

void Library::registerClass(const std::string& name, Factory factory) {
    // emplace leaves an existing entry alone, so the first binding survives a refused second one.
    if (!classes_.emplace(name, std::move(factory)).second)
        throw ContentError("class '" + name + "' is registered twice");
}

void Library::registerSectionReader(const std::string& key, SectionReader reader) {
    if (!sectionReaders_.emplace(key, std::move(reader)).second)
        throw ContentError("a reader for section \"" + key + "\" is registered twice");
}

void Library::readSections() {
    while (sectionsRead_ < sections_.size()) {
        // The counter moves on before the reader runs, so a section whose reader throws is not run
        // again by a later call.
        const Section& s = sections_[sectionsRead_++];
        auto r = sectionReaders_.find(s.key);
        if (r == sectionReaders_.end())
            throw ContentError(s.file + ":" + std::to_string(s.value.line) +
                               ": unknown section \"" + s.key + "\"");
        r->second(s, *this);
    }
}

void Library::addSymbol(SymbolDef def) {
    auto it = symbols_.find(def.name);
    if (it != symbols_.end())
        throw ContentError(def.file + ":" + std::to_string(def.line) + ": symbol '" + def.name +
                           "' is already defined in " + it->second.file + ":" +
                           std::to_string(it->second.line));
    // The key is copied out first because def itself is moved into the map.
    std::string name = def.name;
    symbols_.emplace(std::move(name), std::move(def));
}

const SymbolDef* Library::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

DisplayPtr Library::create(const std::string& name) const {
    const SymbolDef* def = symbol(name);
    // The symbol's class name wins over its own name. If no factory is bound to the result, the
    // symbol's kind decides between TextField and Clip below.
    const std::string& cls = def && !def->className.empty() ? def->className : name;
    auto factory = classes_.find(cls);
    // Sounds and fonts are not display objects, even when a class is bound to their name.
    if (def && (def->kind == SymbolKind::Sound || def->kind == SymbolKind::Font)) return nullptr;
    if (!def && factory == classes_.end()) return nullptr;
    // The display object's constructor takes the symbol it is being made from.
    struct Reset {
        // Also runs when a factory throws, so a symbol nobody took cannot leak into the next
        // object made on this thread.
        ~Reset() { detail::takePendingSymbol(); }
    } reset;
    detail::pendingSymbol = def;
    DisplayPtr obj;
    if (factory != classes_.end()) {
        obj = factory->second();
    } else if (def->kind == SymbolKind::Text) {
        obj = std::make_shared<TextField>();
    } else {
        obj = std::make_shared<Clip>();
    }
    return obj;
}

DisplayPtr Library::instantiate(const ChildPlacement& pl, const SymbolDef& parent) const {
    // Null also covers sound and font symbols, so placing one raises the same error as an unknown
    // name.
    DisplayPtr obj = create(pl.symbol);
    if (!obj)
        throw ContentError(parent.file + ":" + std::to_string(pl.line) + ": symbol '" +
                           parent.name + "': child '" + pl.name + "' uses unknown symbol '" +
                           pl.symbol + "'");
    // Set after construction, so a constructor cannot rely on its placed name or position.
    obj->name = pl.name;
    obj->x = pl.x;
    obj->y = pl.y;
    obj->scaleX = pl.scaleX;
    obj->scaleY = pl.scaleY;
    obj->alpha = pl.alpha;
    obj->visible = pl.visible;
    if (pl.bounds) obj->bounds = *pl.bounds;
    if (pl.text)
        if (auto* t = dynamic_cast<TextField*>(obj.get())) t->text = *pl.text;
    if (pl.startFrame > 1)
        if (auto* c = dynamic_cast<Clip*>(obj.get())) {
            // The jump keeps the playing or stopped state the clip has after construction.
            if (c->isPlaying())
                c->gotoAndPlay(pl.startFrame);
            else
                c->gotoAndStop(pl.startFrame);
        }
    return obj;
}

}  // namespace orv
