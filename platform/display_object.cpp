/*
 * Places a node in the display tree and delivers its events. Questions of place (stage, path,
 * coordinates, shown or not) are answered by walking the parent_ links on each call, so a move or
 * a new parent counts at once. An event enters through dispatchEvent, which fixes the path of
 * objects and calls runListeners on them in turn; that method checks a handler's owner before
 * calling it. A handler holds its owner as a raw pointer, so the life token has to be tested
 * before that pointer is used.
 */
#include "display_object.h"

#include <algorithm>

#include "container.h"
#include "runtime.h"
#include "stage.h"
#include "symbol.h"

namespace orv {

namespace detail {
const SymbolDef* takePendingSymbol();
}

const char* eventTypeName(EventType t) {
    switch (t) {
        case EventType::MouseDown:
            return "mouseDown";
        case EventType::MouseUp:
            return "mouseUp";
        case EventType::Click:
            return "click";
        case EventType::MouseMove:
            return "mouseMove";
        case EventType::StageMouseMove:
            return "stageMouseMove";
        case EventType::StageMouseUp:
            return "stageMouseUp";
        case EventType::EnterFrame:
            return "enterFrame";
        case EventType::AddedToStage:
            return "addedToStage";
        case EventType::KeyDown:
            return "keyDown";
        case EventType::Activate:
            return "activate";
        case EventType::Deactivate:
            return "deactivate";
    }
    // Reached only by a value outside the enum. With no default case above, a compiler can warn
    // about an enumerator left out.
    return "?";
}

const std::weak_ptr<void>* detail::lifeTokenOf(const DisplayObject* owner) {
    return owner ? &owner->lifeToken() : nullptr;
}

// A null owner clears hasOwner_, and ownerGone then ignores whatever token life_ still holds.
void Handler::bindOwner(const DisplayObject* owner) {
    owner_ = const_cast<DisplayObject*>(owner);
    hasOwner_ = owner != nullptr;
    if (owner) life_ = owner->lifeToken();
}

// The token is separate from the object's own shared_ptr, so a handler can be bound inside a
// constructor, where weak_from_this is still empty, or for an object on the stack.
DisplayObject::DisplayObject() : life_(std::make_shared<char>(0)), lifeWeak_(life_) {
    symbol_ = detail::takePendingSymbol();
    if (symbol_) bounds = symbol_->bounds;
}

DisplayObject::~DisplayObject() = default;

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<Stage*>(dynamic_cast<const Stage*>(o));
}

const std::string& DisplayObject::sourceFile() const {
    static const std::string none;
    return symbol_ ? symbol_->file : none;
}

const ChildPlacement* DisplayObject::placement() const {
    const SymbolDef* timeline = parent_ ? parent_->symbol() : nullptr;
    if (placement_ < 0 || !timeline) return nullptr;
    const auto& places = timeline->children;
    auto i = static_cast<size_t>(placement_);
    return i < places.size() ? &places[i] : nullptr;
}

std::string DisplayObject::path() const {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o && !dynamic_cast<const Stage*>(o); o = o->parent_)
        chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->name.empty() ? std::string("(unnamed)") : (*it)->name;
    }
    return out.empty() ? std::string("(stage)") : out;
}

// Scale first, then offset, one level at a time up to the root: x 10 under scaleX 2 and x 100
// becomes 120, and a parent at 5 with scale 1 makes it 125.
Point DisplayObject::localToGlobal(Point p) const {
    for (const DisplayObject* o = this; o; o = o->parent_) {
        p.x = p.x * o->scaleX + o->x;
        p.y = p.y * o->scaleY + o->y;
    }
    return p;
}

// Undoes localToGlobal from the root down, because the outermost step was applied last: 125 - 5 =
// 120, then (120 - 100) / 2 = 10. A zero scale cannot be undone and gives 0.
Point DisplayObject::globalToLocal(Point p) const {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o; o = o->parent_) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const DisplayObject* o = *it;
        p.x = o->scaleX != 0 ? (p.x - o->x) / o->scaleX : 0;
        p.y = o->scaleY != 0 ? (p.y - o->y) / o->scaleY : 0;
    }
    return p;
}

Rect DisplayObject::stageBounds() const {
    if (bounds.empty()) return {};
    // Two corners are enough because nodes have no rotation. A negative scale swaps them: a box
    // from 0 to 40 at x 100 with scaleX -1 runs from 100 to 60 and is returned as x 60, width 40.
    Point a = localToGlobal({bounds.x, bounds.y});
    Point b = localToGlobal({bounds.x + bounds.w, bounds.y + bounds.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return stageBounds().intersects(other.stageBounds());
}

// Only nodes with a parent have their flag tested, so the stage's own visible does not count.
// Alpha plays no part.
bool DisplayObject::shownOnStage() const {
    const DisplayObject* o = this;
    for (; o->parent_; o = o->parent_)
        if (!o->visible) return false;
    return dynamic_cast<const Stage*>(o) != nullptr;
}

void DisplayObject::startDrag() {
    if (Runtime* rt = Runtime::currentOrNull()) rt->input().startDrag(this);
}

void DisplayObject::stopDrag() {
    if (Runtime* rt = Runtime::currentOrNull()) rt->input().stopDrag(this);
}

// An empty handler is dropped. When an equal one is already there, it keeps its function and its
// place in the calling order.
void DisplayObject::addEventListener(EventType type, Handler h) {
    if (!h) return;
    for (auto& l : listeners_)
        if (l.type == type && l.handler.sameAs(h)) return;
    listeners_.push_back({type, std::move(h)});
}

void DisplayObject::removeEventListener(EventType type, const Handler& h) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.type == type && l.handler.sameAs(h); }),
        listeners_.end());
}

bool DisplayObject::hasEventListener(EventType type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.type == type; });
}

void DisplayObject::runListeners(Event& e) {
    // Snapshot: listeners added or removed by a handler take effect from the next dispatch.
    std::vector<Handler> snapshot;
    for (auto& l : listeners_)
        if (l.type == e.type) snapshot.push_back(l.handler);
    if (snapshot.empty()) return;
    // A handler may drop the last other reference to this object or to its owner; this lock and
    // keepOwner hold both until the call is over.
    DisplayPtr keepSelf = weak_from_this().lock();
    for (auto& h : snapshot) {
        // Tested before owner() is used, since that pointer dangles once the owner is destroyed.
        if (h.ownerGone()) {
            removeEventListener(e.type, h);
            continue;
        }
        DisplayPtr keepOwner;
        if (DisplayObject* owner = h.owner()) {
            // A handler that belongs to an object off the stage does nothing: a level or a
            // prop that has left its page no longer reacts.
            if (!owner->onStage()) continue;
            keepOwner = owner->weak_from_this().lock();
        }
        e.currentTarget = this;
        h(e);
        if (e.propagationStopped()) break;
    }
}

void DisplayObject::dispatchEvent(Event& e) {
    e.target = this;
    std::vector<DisplayPtr> path;  // fixed when dispatch starts
    for (DisplayObject* o = this; o; o = e.bubbles() ? o->parent_ : nullptr) {
        DisplayPtr p = o->weak_from_this().lock();
        if (!p) {
            // Not owned through a shared_ptr (an object on the C++ stack in a test): dispatch
            // without keeping it alive.
            p = DisplayPtr(DisplayPtr{}, o);
        }
        path.push_back(std::move(p));
    }
    // The path holds references, so a handler may detach or release an object further along
    // without breaking this loop.
    for (auto& o : path) {
        o->runListeners(e);
        if (e.propagationStopped()) break;
    }
    e.currentTarget = nullptr;
}

}  // namespace orv
