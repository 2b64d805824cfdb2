/*
 * Moves numeric properties of display objects from their current values to targets over scheduler
 * time. A tween with a duration is finished by whichever comes first, the timeout set in `to` or a
 * frame tick in `update`; the `dead` flag keeps the other from finishing it again. Objects are
 * held by raw pointer, so the life token is tested before the pointer is used.
 */
#include "tween.h"

#include <algorithm>
#include <cmath>

#include "display_object.h"

namespace orv {

void Tweens::to(DisplayObject* obj, double seconds, TweenTo target, std::function<void()> done) {
    if (!obj) return;
    auto t = std::make_shared<Tween>();
    t->obj = obj;
    t->life = obj->lifeToken();
    t->start = clock_.now();
    // Rounded to whole milliseconds; negative times count as 0, and 0.0004 s also becomes 0 and
    // takes the immediate path below.
    t->duration = static_cast<Scheduler::Ms>(std::llround(std::max(0.0, seconds) * 1000.0));
    t->done = std::move(done);
    auto addProp = [&](const std::optional<double>& v, double DisplayObject::*field) {
        // The start value is read now, so a tween that replaces a running one continues from where
        // the property stands.
        if (v) t->props.push_back({field, obj->*field, *v});
    };
    addProp(target.x, &DisplayObject::x);
    addProp(target.y, &DisplayObject::y);
    addProp(target.alpha, &DisplayObject::alpha);
    addProp(target.scaleX, &DisplayObject::scaleX);
    addProp(target.scaleY, &DisplayObject::scaleY);
    // Take the properties from running tweens of the same object.
    for (auto& other : tweens_) {
        if (other->dead || other->obj != obj) continue;
        auto& ps = other->props;
        // Only the shared properties are taken: if the old tween moves x and y and the new one x,
        // the old one carries on with y.
        ps.erase(std::remove_if(ps.begin(), ps.end(),
                                [&](const Prop& p) {
                                    return std::any_of(
                                        t->props.begin(), t->props.end(),
                                        [&](const Prop& q) { return q.field == p.field; });
                                }),
                 ps.end());
        if (ps.empty()) other->dead = true;
    }
    // Finishing here also keeps zero durations out of tweens_, where update divides by the
    // duration.
    if (t->duration == 0) {
        for (auto& p : t->props) obj->*p.field = p.to;
        if (t->done) t->done();
        return;
    }
    tweens_.push_back(t);
    // The landing is a delay of the object's own, so it goes with the object like the tween.
    std::weak_ptr<Tween> weak = t;
    clock_.setTimeout(obj, t->duration, [this, weak] {
        if (auto due = weak.lock(); due && !due->dead) land(due);
    });
}

void Tweens::land(const std::shared_ptr<Tween>& t) {
    // The order of the tests matters: onStage may be called only while the object is known to
    // exist.
    if (t->life.expired() || !t->obj->onStage()) {
        t->dead = true;
        return;
    }
    for (auto& p : t->props) t->obj->*p.field = p.to;
    t->dead = true;
    // Removed before the completion runs, so that the completion finds this tween gone and may
    // start another.
    tweens_.erase(std::remove(tweens_.begin(), tweens_.end(), t), tweens_.end());
    if (!t->done) return;
    // Holds a shared-owned object alive while its own completion runs, even if that completion
    // releases it.
    std::shared_ptr<DisplayObject> keep = t->obj->weak_from_this().lock();
    t->done();
}

void Tweens::update() {
    std::vector<std::shared_ptr<Tween>> running = tweens_;
    std::vector<std::shared_ptr<Tween>> finished;
    for (auto& t : running) {
        if (t->dead) continue;
        if (t->life.expired() || !t->obj->onStage()) {
            t->dead = true;
            continue;
        }
        // Started at 1000 with a duration of 500, a tick at 1200 gives 0.4, so a property going
        // from 10 to 60 is set to 30.
        double f = static_cast<double>(clock_.now() - t->start) / static_cast<double>(t->duration);
        if (f >= 1) {
            for (auto& p : t->props) t->obj->*p.field = p.to;
            t->dead = true;
            finished.push_back(t);
        } else {
            for (auto& p : t->props) t->obj->*p.field = p.from + (p.to - p.from) * f;
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<Tween>& t) { return t->dead; }),
                  tweens_.end());
    // Completions wait until every running tween has been stepped and the dead ones removed, so
    // they see this tick's positions and can add tweens without disturbing the loop above.
    for (auto& t : finished) {
        // An earlier completion of this tick may have taken the object off the stage.
        if (!t->done || t->life.expired() || !t->obj->onStage()) continue;
        std::shared_ptr<DisplayObject> keep = t->obj->weak_from_this().lock();
        t->done();
    }
}

bool Tweens::isTweening(const DisplayObject* obj) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const std::shared_ptr<Tween>& t) { return !t->dead && t->obj == obj; });
}

}  // namespace orv
