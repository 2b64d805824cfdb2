#pragma once

#include <memory>

#include "geometry.h"

namespace orv {

class DisplayObject;
class Stage;

// Routes pointer and key input into the display tree.
// - The target of a pointer event is the topmost visible object under the pointer that takes
//   the pointer: mouseEnabled, with its own box under the pointer (alpha does not matter). A
//   container with mouseChildren off takes the hits of its descendants itself. Invisible objects
//   and their children are never hit. An object without listeners still takes the tap, which is
//   how blockers work. With nothing hit, the stage is the target.
// - Click: pointer down and up over the same object, still on the stage at the release. A press
//   that changes the scene never turns into a click on what lies under the pointer afterwards.
// - The Back key's default action (quitting) runs unless a KeyDown listener prevents it.
class Input {
  public:
    explicit Input(Stage& stage) : stage_(stage) {}

    DisplayObject* hitTest(Point stagePoint) const;
    void pointerDown(Point p);
    void pointerUp(Point p);
    void pointerMove(Point p);
    // Returns true when the default action of the key should run (not prevented).
    bool keyDown(int keyCode);
    Point pointer() const { return pointer_; }
    // The object under the pointer, for the hand cursor.
    DisplayObject* hovered() const { return hitTest(pointer_); }

    void startDrag(DisplayObject* obj);
    void stopDrag(DisplayObject* obj);
    DisplayObject* dragged() const;

  private:
    void moveDragged();
    Stage& stage_;
    Point pointer_;
    std::weak_ptr<DisplayObject> pressed_;
    std::weak_ptr<DisplayObject> dragged_;
};

}  // namespace orv
