#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "event.h"
#include "geometry.h"

namespace orv {

class Container;
class Stage;
struct ChildPlacement;
struct SymbolDef;

struct GlowFilter {
    uint32_t color = 0xFFFFFF;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool operator==(const GlowFilter&) const = default;
};

// A node of the display tree. Public fields, as the game code expects; the renderer and the
// hit test read them as they stand. Every display object is owned through a shared_ptr (its
// parent, or whoever created it) and is handed around as a raw pointer.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    bool visible = true;
    std::vector<GlowFilter> filters;
    bool buttonMode = false;  // the hand cursor over this object
    bool mouseEnabled = true;
    bool tabEnabled = true;  // kept for the game code; has no effect
    // The object's own box in its local coordinates (from content). It is what the pointer
    // hits and what the placeholder renderer draws.
    Rect bounds;

    Container* parent() const { return parent_; }
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    // The content file this object's symbol came from ("" for objects made by code).
    const std::string& sourceFile() const;
    const SymbolDef* symbol() const { return symbol_; }
    // The placement of the parent's timeline that made this object, with its line and named
    // fields; nullptr for an object added by code (or moved to another parent).
    const ChildPlacement* placement() const;
    // Instance names from the stage down, joined by '/', for messages ("main/cont_mc/level4").
    std::string path() const;

    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // The object's box together with every visible descendant's, in stage coordinates.
    virtual Rect stageBounds() const;
    // Overlap test of the two objects' stage boxes.
    bool hitTestObject(const DisplayObject& other) const;
    // Shown on screen: visible itself and through every ancestor up to the stage.
    bool shownOnStage() const;

    // Drag with the pointer: the registration point follows the pointer until stopDrag.
    void startDrag();
    void stopDrag();

    // Listeners. Adding a handler equal to one already listening for the type has no effect.
    void addEventListener(EventType type, Handler h);
    void removeEventListener(EventType type, const Handler& h);
    bool hasEventListener(EventType type) const;
    // Runs this object's listeners for the event (no bubbling: see dispatchEvent).
    void runListeners(Event& e);
    // Dispatches the event at this object: sets target and runs the listeners of the target
    // and, for bubbling events, of its ancestors along the path fixed at the start.
    void dispatchEvent(Event& e);

    // Liveness token: handlers and timers that belong to this object hold a weak reference.
    const std::weak_ptr<void>& lifeToken() const { return lifeWeak_; }

    // Internal: set by Container when the object is attached or detached.
    void setParentInternal(Container* p) { parent_ = p; }
    void setSymbolInternal(const SymbolDef* s) { symbol_ = s; }

  protected:
    // Called after the object (as part of a subtree) is attached under the stage.
    virtual void onAttachedToStage() {}

  private:
    friend class Container;
    friend class Clip;
    struct Listener {
        EventType type;
        Handler handler;
    };
    Container* parent_ = nullptr;
    const SymbolDef* symbol_ = nullptr;
    // Which timeline placement of the parent clip made this object (-1: added by code).
    int placement_ = -1;
    std::vector<Listener> listeners_;
    std::shared_ptr<void> life_;
    std::weak_ptr<void> lifeWeak_;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

}  // namespace orv
