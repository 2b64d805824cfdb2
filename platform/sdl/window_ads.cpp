/*
 * Keeps the state of the simulated advertisements: a unit is loaded, becomes ready by the clock,
 * is shown as the one overlay and is then used up. No timer runs, as readiness is worked out
 * whenever it is asked for.
 */
#include "window_ads.h"

#include <chrono>

namespace orv {

WindowAds::WindowAds(int readyDelayMs, Clock clock)
    : delayMs_(readyDelayMs < 0 ? 0 : readyDelayMs), clock_(std::move(clock)) {}

int64_t WindowAds::steadyClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void WindowAds::showBanner(const std::string&, int width, int height, BannerPosition) {
    banner_.shown = true;
    if (width > 0) banner_.width = width;
    if (height > 0) banner_.height = height;
}

void WindowAds::load(Unit& u) {
    // Loading again while waiting or ready does not restart the delay.
    if (u.readyAt < 0) u.readyAt = clock_() + delayMs_;
}

void WindowAds::show(Unit& u, Overlay kind) {
    if (!ready(u) || overlayShown()) return;
    // Spent once shown: it needs a new load first.
    u.readyAt = -1;
    overlay_ = kind;
    pressed_ = false;
}

bool WindowAds::pointerDown() {
    if (!overlayShown()) return false;
    pressed_ = true;
    return true;
}

bool WindowAds::pointerUp() {
    if (!overlayShown()) return false;
    if (pressed_) {
        overlay_ = Overlay::None;
        pressed_ = false;
    }
    return true;
}

bool WindowAds::backKey() {
    if (!overlayShown()) return false;
    overlay_ = Overlay::None;
    pressed_ = false;
    return true;
}

}  // namespace orv
