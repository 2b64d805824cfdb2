/*
 * Splits elapsed time into whole milliseconds and a carried fraction: from 0, readings of 16.7 and
 * 33.4 give 16, then 17.
 */
#include "frame_clock.h"

#include <algorithm>
#include <cmath>

namespace orv {

int64_t FrameClock::step(double nowMs) {
    // A clock reading that goes backwards counts as no time passed.
    double elapsed = std::max(0.0, nowMs - last_);
    last_ = nowMs;
    // Dropping the carry keeps a capped step from exceeding the cap.
    if (elapsed > capMs_) {
        elapsed = capMs_;
        carry_ = 0;
    }
    double total = elapsed + carry_;
    double whole = std::floor(total);
    carry_ = total - whole;
    return static_cast<int64_t>(whole);
}

}  // namespace orv
