#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "scheduler.h"

namespace orv {

class DisplayObject;

// Target values of a tween; unset properties are left alone. Written with designated
// initializers: `tweenTo(door, 0.5, {.x = 120, .alpha = 0})`.
struct TweenTo {
    std::optional<double> x = std::nullopt;
    std::optional<double> y = std::nullopt;
    std::optional<double> alpha = std::nullopt;
    std::optional<double> scaleX = std::nullopt;
    std::optional<double> scaleY = std::nullopt;
};

// Property tweens, stepped on every frame tick by the elapsed virtual time (linear).
// - A 0 s tween sets the values and runs its completion at once.
// - A tween ends exactly on its target values when its time is up, then runs its completion:
//   a tween started between two frame ticks lands at its own end, not at the tick after it.
// - A new tween of a property of an object takes that property from the running tween; a
//   tween left with no property is dropped without its completion.
// - A tween of an object that has been destroyed or has left the stage is dropped.
class Tweens {
  public:
    explicit Tweens(Scheduler& clock) : clock_(clock) {}
    void to(DisplayObject* obj, double seconds, TweenTo target, std::function<void()> done = {});
    void update();  // one frame tick
    bool isTweening(const DisplayObject* obj) const;
    size_t count() const { return tweens_.size(); }

  private:
    struct Prop {
        double DisplayObject::*field;
        double from;
        double to;
    };
    struct Tween {
        DisplayObject* obj;
        std::weak_ptr<void> life;
        Scheduler::Ms start;
        Scheduler::Ms duration;
        std::vector<Prop> props;
        std::function<void()> done;
        bool dead = false;
    };
    // Puts a tween on its target values, drops it and runs its completion.
    void land(const std::shared_ptr<Tween>& t);

    Scheduler& clock_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace orv
