#pragma once

#include <string_view>
#include <vector>

#include "display_object.h"
#include "errors.h"

namespace orv {

// A display object with children in depth order (index 0 at the bottom).
class Container : public DisplayObject {
  public:
    // Children that outlive their container (kept by a running callback) are left without a
    // parent, never with a dangling one.
    ~Container() override;

    bool mouseChildren = true;

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    // The first child (lowest depth) with that instance name, or nullptr.
    DisplayObject* getChildByName(std::string_view name) const;
    // A nested path of instance names joined by '/', such as "inventory/pos5".
    DisplayObject* find(std::string_view path) const;
    // Typed lookups: nullptr when absent or of another type.
    template <class T>
    T* child(std::string_view path) const {
        return dynamic_cast<T*>(find(path));
    }
    // A child the code cannot do without: throws ContentError naming the file, the clip path
    // and the instance name when the content does not place it (or places another kind).
    template <class T = DisplayObject>
    T& need(std::string_view path) const {
        DisplayObject* d = find(path);
        T* t = dynamic_cast<T*>(d);
        if (!t) throw ContentError(missingMessage(path, d != nullptr));
        return *t;
    }

    // Adds on top (or moves an existing child of this container to the top).
    DisplayObject* addChild(DisplayPtr child);
    DisplayObject* addChildAt(DisplayPtr child, int index);
    // Removes a child; does nothing for an object that is not a child.
    void removeChild(DisplayObject* child);
    void setChildIndex(DisplayObject* child, int index);
    const std::vector<DisplayPtr>& children() const { return children_; }

    Rect stageBounds() const override;

  protected:
    // A child that a timeline placed was removed by code (see Clip).
    virtual void onChildRemovedByCode(int /*placement*/) {}
    // Enters every clip of a newly attached subtree, children before parents, and tells the
    // subtree's AddedToStage listeners.
    static void notifyAttached(DisplayObject* o);

  private:
    std::string missingMessage(std::string_view path, bool wrongKind) const;
    void insertAt(DisplayPtr child, int index);
    std::vector<DisplayPtr> children_;
    friend class Clip;
};

}  // namespace orv
