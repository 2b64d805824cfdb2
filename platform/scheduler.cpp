/*
 * Simulates a millisecond clock that moves only when advance() is called, firing timers and frame
 * ticks in time order along the way. Timers live in timers_ by id, while queue_ orders them by due
 * time and sequence number; the two must change together. Callbacks run in the middle of advance()
 * and may add or clear timers.
 */
#include "scheduler.h"

#include <cmath>

#include "display_object.h"

namespace orv {

int Scheduler::add(const DisplayObject* owner, Ms delay, Ms period, Fn fn) {
    int id = nextId_++;
    Timer t;
    t.due = now_ + (delay > 0 ? delay : 0);
    t.period = period;
    // Breaks ties: timers due at the same millisecond fire in the order they were queued.
    t.seq = nextSeq_++;
    t.owner = owner;
    t.hasOwner = owner != nullptr;
    // The token shows whether the owner still exists, so the raw pointer is not followed after its
    // death.
    if (owner) t.life = owner->lifeToken();
    t.fn = std::move(fn);
    queue_.emplace(std::make_pair(t.due, t.seq), id);
    timers_.emplace(id, std::move(t));
    return id;
}

int Scheduler::setTimeout(const DisplayObject* owner, Ms delay, Fn fn) {
    return add(owner, delay, 0, std::move(fn));
}

int Scheduler::setInterval(const DisplayObject* owner, Ms period, Fn fn) {
    // A period of 0 marks a one-shot timer in fire(), so an interval needs at least 1.
    if (period < 1) period = 1;
    return add(owner, period, period, std::move(fn));
}

void Scheduler::clear(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // The queue key is rebuilt from the timer, so due and seq may change only while its entry is
    // out of the queue.
    queue_.erase({it->second.due, it->second.seq});
    timers_.erase(it);
}

void Scheduler::setFrameRate(double fps) {
    if (fps > 0) fps_ = fps;
}

Scheduler::Ms Scheduler::nextFrameTime() const {
    // Computed from the frame number instead of adding a rounded step, so rounding does not build
    // up: at 30 fps the ticks fall at 33, 66 and 100.
    return static_cast<Ms>(std::floor(static_cast<double>(frameIndex_ + 1) * 1000.0 / fps_));
}

void Scheduler::fire(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    Timer& t = it->second;
    queue_.erase({t.due, t.seq});
    // Expiry is tested first because onStage() needs a living owner. A timer whose owner is off
    // the stage is removed for good, not paused.
    bool ownerGone = t.hasOwner && (t.life.expired() || !t.owner->onStage());
    if (ownerGone) {
        timers_.erase(it);
        return;
    }
    Fn fn = t.fn;  // the callback may clear or replace this timer
    std::shared_ptr<DisplayObject> keep;
    // Holds the owner until the callback returns, even if the callback drops the last other
    // reference.
    if (t.hasOwner) keep = const_cast<DisplayObject*>(t.owner)->weak_from_this().lock();
    if (t.period > 0) {
        // Counts from the old due time, not from now_, so an interval keeps its rhythm.
        t.due += t.period;
        t.seq = nextSeq_++;
        queue_.emplace(std::make_pair(t.due, t.seq), id);
    } else {
        timers_.erase(it);
    }
    fn();
}

void Scheduler::advance(Ms ms) {
    Ms target = now_ + (ms > 0 ? ms : 0);
    for (;;) {
        if (poll_) poll_();
        Ms tick = nextFrameTime();
        bool haveTimer = !queue_.empty() && queue_.begin()->first.first <= target;
        Ms timerDue = haveTimer ? queue_.begin()->first.first : 0;
        bool haveTick = tick <= target;
        if (!haveTimer && !haveTick) break;
        // On a tie the timer goes first: at 30 fps, a timer due at 33 fires before the tick at 33.
        if (haveTimer && (!haveTick || timerDue <= tick)) {
            if (timerDue > now_) now_ = timerDue;
            fire(queue_.begin()->second);
        } else {
            // Keeps the clock from running backwards when a raised frame rate puts the next tick
            // in the past.
            if (tick > now_) now_ = tick;
            ++frameIndex_;
            if (onTick_) onTick_();
        }
    }
    now_ = target;
}

void Scheduler::advanceFrames(int n) {
    // The gap is worked out anew for each frame, and timers due up to that tick fire as well.
    for (int i = 0; i < n; ++i) advance(nextFrameTime() - now_);
}

}  // namespace orv
