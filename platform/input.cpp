/*
 * Finds the object under a point by walking the display tree from front to back, then sends
 * pointer events to it and key events to the stage's listeners. Each pointer call stores the
 * position, moves any dragged object and only then runs the hit test, so the test sees the new
 * layout. The pressed and dragged objects are held weakly between calls, so input never keeps a
 * removed object alive.
 */
#include "input.h"

#include "container.h"
#include "stage.h"

namespace orv {

namespace {

// The target under a point in the parent's coordinates, or nullptr to let the search go on
// below this object.
DisplayObject* hitIn(DisplayObject* o, Point parentPoint) {
    // A collapsed object (scaled to 0) covers no point at all, nor do its children.
    if (!o->visible || o->scaleX == 0 || o->scaleY == 0) return nullptr;
    // Undoes the object's position and scale; the zero check above keeps the division valid. With
    // x 100 and scaleX 2, a parent x of 140 becomes local 20.
    Point local{(parentPoint.x - o->x) / o->scaleX, (parentPoint.y - o->y) / o->scaleY};
    if (auto* c = dynamic_cast<Container*>(o)) {
        const auto& kids = c->children();
        // Later children are in front, so the first hit from the end wins.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            DisplayObject* hit = hitIn(it->get(), local);
            if (!hit) continue;
            // Returning nullptr here skips the container's own bounds too, and the search moves on
            // to what lies behind it.
            if (!c->mouseChildren) return c->mouseEnabled ? c : nullptr;
            return hit;
        }
    }
    if (o->mouseEnabled && o->bounds.contains(local)) return o;
    return nullptr;
}

}  // namespace

DisplayObject* Input::hitTest(Point p) const {
    const auto& kids = stage_.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (DisplayObject* hit = hitIn(it->get(), p)) return hit;
    return &stage_;
}

void Input::pointerDown(Point p) {
    pointer_ = p;
    moveDragged();
    DisplayObject* target = hitTest(p);
    // Listeners may remove the target from the tree; this shared pointer keeps it alive through
    // the dispatch.
    DisplayPtr keep = target->weak_from_this().lock();
    pressed_ = keep;
    Event e(EventType::MouseDown);
    e.stageX = p.x;
    e.stageY = p.y;
    target->dispatchEvent(e);
}

void Input::pointerUp(Point p) {
    pointer_ = p;
    moveDragged();
    DisplayObject* target = hitTest(p);
    DisplayPtr keep = target->weak_from_this().lock();
    DisplayPtr pressed = pressed_.lock();
    // Cleared before any listener runs, so one press gives at most one click even if a listener
    // feeds in more input.
    pressed_.reset();
    Event up(EventType::MouseUp);
    up.stageX = p.x;
    up.stageY = p.y;
    target->dispatchEvent(up);
    Event stageUp(EventType::StageMouseUp);
    stageUp.stageX = p.x;
    stageUp.stageY = p.y;
    stageUp.target = &stage_;
    stage_.runListeners(stageUp);
    // The listeners above may have taken the target off the stage, so onStage is asked only now.
    if (pressed && pressed.get() == target && target->onStage()) {
        Event click(EventType::Click);
        click.stageX = p.x;
        click.stageY = p.y;
        target->dispatchEvent(click);
    }
}

void Input::pointerMove(Point p) {
    pointer_ = p;
    moveDragged();
    DisplayObject* target = hitTest(p);
    DisplayPtr keep = target->weak_from_this().lock();
    Event move(EventType::MouseMove);
    move.stageX = p.x;
    move.stageY = p.y;
    target->dispatchEvent(move);
    Event stageMove(EventType::StageMouseMove);
    stageMove.stageX = p.x;
    stageMove.stageY = p.y;
    stageMove.target = &stage_;
    stage_.runListeners(stageMove);
}

bool Input::keyDown(int keyCode) {
    Event e(EventType::KeyDown);
    e.keyCode = keyCode;
    e.target = &stage_;
    stage_.runListeners(e);
    return !e.isDefaultPrevented();
}

void Input::startDrag(DisplayObject* obj) {
    dragged_ = obj ? obj->weak_from_this() : std::weak_ptr<DisplayObject>();
    moveDragged();
}

void Input::stopDrag(DisplayObject* obj) {
    // Stopping an object that is not the dragged one leaves the current drag running.
    if (dragged_.lock().get() == obj) dragged_.reset();
}

DisplayObject* Input::dragged() const {
    return dragged_.lock().get();
}

void Input::moveDragged() {
    DisplayPtr d = dragged_.lock();
    if (!d) return;
    if (!d->onStage()) {
        dragged_.reset();
        return;
    }
    // x and y are relative to the parent, so the stage position is converted first.
    Point local = d->parent() ? d->parent()->globalToLocal(pointer_) : pointer_;
    d->x = local.x;
    d->y = local.y;
}

}  // namespace orv
