#pragma once

#include <cstdint>

namespace orv {

// Turns readings of the real clock into whole-millisecond steps for the scheduler. Fractions
// are carried to the next step so the game's clock does not drift from the real one; a step
// after a stall (a debugger, a dragged window) is capped so the game does not race through
// seconds of timers at once.
class FrameClock {
  public:
    explicit FrameClock(double capMs = 250) : capMs_(capMs) {}

    // Starts counting from `nowMs`.
    void start(double nowMs) {
        last_ = nowMs;
        carry_ = 0;
    }
    // The milliseconds to advance by at `nowMs`.
    int64_t step(double nowMs);

  private:
    double capMs_;
    double last_ = 0;
    double carry_ = 0;
};

}  // namespace orv
