/*
 * Keeps a container's ordered list of shared child pointers in step with each child's own parent_
 * and placement_ fields. Adding a child detaches it from its old parent, puts it into the list
 * and, when the container is on stage, walks the new subtree to fire its attach callbacks. Those
 * callbacks can change the tree, so the walk holds its own references and checks again before
 * going on. Paths are resolved one container per name.
 */
#include "container.h"

#include <algorithm>

#include "clip.h"
#include "stage.h"
#include "symbol.h"

namespace orv {

Container::~Container() {
    for (auto& c : children_) {
        if (c->parent_ != this) continue;
        c->parent_ = nullptr;
        c->placement_ = -1;
    }
}

DisplayObject* Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

DisplayObject* Container::getChildByName(std::string_view n) const {
    for (auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

DisplayObject* Container::find(std::string_view path) const {
    const Container* at = this;
    for (;;) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        // An empty name ("", "a//b", "a/") finds nothing, not an unnamed decoration.
        if (head.empty() || !at) return nullptr;
        DisplayObject* found = at->getChildByName(head);
        if (!found || slash == std::string_view::npos) return found;
        path = path.substr(slash + 1);
        at = dynamic_cast<Container*>(found);
    }
}

std::string Container::missingMessage(std::string_view path, bool wrongKind) const {
    std::string file = sourceFile().empty() ? std::string("(no content file)") : sourceFile();
    return file + ": clip '" + this->path() +
           "': " + (wrongKind ? "instance is of the wrong kind: '" : "missing instance '") +
           std::string(path) + "'";
}

// Neither clears an older parent link nor sends a notice, so the caller detaches the child first.
// parent_ is set before the move, which leaves child empty.
void Container::insertAt(DisplayPtr child, int index) {
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    children_.insert(children_.begin() + index, std::move(child));
}

void Container::notifyAttached(DisplayObject* o) {
    DisplayPtr keep = o->weak_from_this().lock();
    if (auto* c = dynamic_cast<Container*>(o)) {
        // Callbacks may add or remove children, which would invalidate a loop over children_. The
        // copy keeps each child alive, and the test in the loop skips those that have since left
        // c.
        std::vector<DisplayPtr> snapshot = c->children_;
        for (auto& ch : snapshot)
            if (ch->parent_ == c && c->onStage()) notifyAttached(ch.get());
    }
    if (!o->onStage()) return;
    o->onAttachedToStage();
    if (o->hasEventListener(EventType::AddedToStage)) {
        Event e(EventType::AddedToStage);
        e.target = o;
        o->runListeners(e);
    }
}

DisplayObject* Container::addChild(DisplayPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject* Container::addChildAt(DisplayPtr child, int index) {
    if (!child || child.get() == this) return nullptr;
    DisplayObject* raw = child.get();
    if (raw->parent_ == this) {
        // Only a depth change: a timeline child stays the timeline's.
        setChildIndex(raw, std::min(index, numChildren() - 1));
        return raw;
    }
    if (raw->parent_) raw->parent_->removeChild(raw);
    insertAt(std::move(child), index);
    raw->placement_ = -1;
    if (onStage()) notifyAttached(raw);
    return raw;
}

void Container::removeChild(DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) return;
    // Holds the object past the erase, which may drop the last other reference. The links are
    // cleared before the hook runs, so the hook finds the child already detached.
    DisplayPtr keep = children_[static_cast<size_t>(i)];
    children_.erase(children_.begin() + i);
    keep->parent_ = nullptr;
    int placement = keep->placement_;
    keep->placement_ = -1;
    if (placement >= 0) onChildRemovedByCode(placement);
}

// The index counts positions after the child is taken out: with A, B, C, moving A to 2 first
// leaves B, C, then gives B, C, A. parent_ and placement_ stay as they are.
void Container::setChildIndex(DisplayObject* child, int index) {
    int i = getChildIndex(child);
    if (i < 0) return;
    DisplayPtr keep = children_[static_cast<size_t>(i)];
    children_.erase(children_.begin() + i);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(keep));
}

Rect Container::stageBounds() const {
    Rect r = DisplayObject::stageBounds();
    for (auto& c : children_)
        if (c->visible) r = r.united(c->stageBounds());
    return r;
}

}  // namespace orv
