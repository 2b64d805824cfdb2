#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>

namespace orv {

class DisplayObject;

// Virtual time in milliseconds, one-shot delays and repeating intervals, and the stage's frame
// ticks, all run in one order on one thread.
//
// - Ids start at 1 and are shared by delays and intervals; clearing 0 or an unknown id does
//   nothing.
// - Due timers fire in due order; equal due times fire in the order they were set (an interval
//   that fires is set again for its next time at that moment).
// - A 0 ms delay never runs inside the callback that set it: it runs after it returns.
// - Frame tick k falls at floor(k * 1000 / frameRate) ms. A timer due at the same millisecond
//   as a frame tick fires before that tick.
// - A timer set for a display object does nothing once that object has been destroyed or has
//   left the stage when it falls due; such a timer is dropped (an interval for good).
class Scheduler {
  public:
    using Ms = int64_t;
    using Fn = std::function<void()>;

    Ms now() const { return now_; }

    int setTimeout(const DisplayObject* owner, Ms delay, Fn fn);
    int setInterval(const DisplayObject* owner, Ms period, Fn fn);
    void clear(int id);
    bool isActive(int id) const { return timers_.count(id) > 0; }
    size_t activeCount() const { return timers_.size(); }

    void setFrameRate(double fps);
    double frameRate() const { return fps_; }
    // Called on every frame tick.
    void setFrameCallback(Fn tick) { onTick_ = std::move(tick); }
    // Called before every timer or tick, to deliver outside events (downloads) between them.
    void setPoll(Fn poll) { poll_ = std::move(poll); }

    // Runs everything due up to now + ms, in order, and leaves the clock at now + ms.
    void advance(Ms ms);
    // Runs everything up to and including the next n frame ticks.
    void advanceFrames(int n);
    // Runs the timers due now (delays of 0 ms set outside a callback, for example).
    void runDue() { advance(0); }
    Ms nextFrameTime() const;
    uint64_t framesTicked() const { return frameIndex_; }

  private:
    struct Timer {
        Ms due = 0;
        Ms period = 0;  // 0 for a one-shot delay
        uint64_t seq = 0;
        const DisplayObject* owner = nullptr;
        bool hasOwner = false;
        std::weak_ptr<void> life;
        Fn fn;
    };
    int add(const DisplayObject* owner, Ms delay, Ms period, Fn fn);
    void fire(int id);

    Ms now_ = 0;
    double fps_ = 30;
    uint64_t frameIndex_ = 0;  // ticks done so far
    int nextId_ = 1;
    uint64_t nextSeq_ = 0;
    std::unordered_map<int, Timer> timers_;
    std::map<std::pair<Ms, uint64_t>, int> queue_;  // (due, seq) -> id
    Fn onTick_;
    Fn poll_;
};

}  // namespace orv
