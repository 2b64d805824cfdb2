#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace orv {

class DisplayObject;

enum class EventType {
    MouseDown,       // pointer pressed over the target
    MouseUp,         // pointer released over the target
    Click,           // pressed and released over the same, still existing object
    MouseMove,       // pointer moved over the target
    StageMouseMove,  // pointer moved anywhere (dispatched on the stage only; for drags)
    StageMouseUp,    // pointer released anywhere (dispatched on the stage only; for drags)
    EnterFrame,      // once per stage frame tick, on the stage only
    AddedToStage,    // the object (or an ancestor) was attached under the stage
    KeyDown,         // a key press, on the stage only
    Activate,        // the application came back from the background, on the stage only
    Deactivate,      // the application was sent to the background, on the stage only
};

const char* eventTypeName(EventType t);

// Key codes the game knows; every other key arrives with its own number.
namespace keys {
inline constexpr int Back = 0x01000016;
inline constexpr int Escape = 27;
}  // namespace keys

struct Event {
    EventType type;
    DisplayObject* target = nullptr;
    DisplayObject* currentTarget = nullptr;
    double stageX = 0;
    double stageY = 0;
    int keyCode = 0;

    explicit Event(EventType t) : type(t) {}
    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    void stopPropagation() { propagationStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    bool bubbles() const {
        return type == EventType::MouseDown || type == EventType::MouseUp ||
               type == EventType::Click || type == EventType::MouseMove;
    }

  private:
    bool defaultPrevented_ = false;
    bool propagationStopped_ = false;
};

namespace detail {
// One distinct address per member function, used as a handler's identity.
template <auto Method>
struct HandlerTag {
    static constexpr char id = 0;
};
const std::weak_ptr<void>* lifeTokenOf(const DisplayObject* owner);
}  // namespace detail

// An event listener with an identity. C++ function objects cannot be compared, so a handler
// carries (self, tag, key): adding a handler equal to one already listening has no effect, and
// removal finds it by the same identity. When `self` is a display object, the handler belongs
// to it: it is skipped once that object is destroyed or while it is off the stage.
class Handler {
  public:
    using Fn = std::function<void(Event&)>;

    Handler() = default;
    // A handler with an explicit identity: `self` and `key` together name it.
    Handler(const void* self, std::string key, Fn fn)
        : self_(self), key_(std::move(key)), fn_(std::move(fn)) {}

    template <auto Method, class T>
    static Handler of(T* self) {
        Handler h;
        h.self_ = self;
        h.tag_ = &detail::HandlerTag<Method>::id;
        if constexpr (std::is_invocable_v<decltype(Method), T*, Event&>) {
            h.fn_ = [self](Event& e) { (self->*Method)(e); };
        } else {
            h.fn_ = [self](Event&) { (self->*Method)(); };
        }
        if constexpr (std::is_base_of_v<DisplayObject, T>) h.bindOwner(self);
        return h;
    }

    // Makes the handler belong to a display object (see the class comment).
    Handler& ownedBy(const DisplayObject* owner) {
        bindOwner(owner);
        return *this;
    }

    bool sameAs(const Handler& o) const {
        return self_ == o.self_ && tag_ == o.tag_ && key_ == o.key_;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    DisplayObject* owner() const { return owner_; }
    // True when the owner (if any) has been destroyed.
    bool ownerGone() const { return hasOwner_ && life_.expired(); }
    void operator()(Event& e) const { fn_(e); }

  private:
    void bindOwner(const DisplayObject* owner);

    const void* self_ = nullptr;
    const void* tag_ = nullptr;
    std::string key_;
    Fn fn_;
    DisplayObject* owner_ = nullptr;
    bool hasOwner_ = false;
    std::weak_ptr<void> life_;
};

// Shorthand for a member handler: `button->addEventListener(EventType::Click,
// on<&Foo::bar>(this))`.
template <auto Method, class T>
Handler on(T* self) {
    return Handler::of<Method>(self);
}

}  // namespace orv
