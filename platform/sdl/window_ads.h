#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/services.h"

namespace orv {

// The advertising stand-in of the window. An interstitial or a video becomes ready a set time
// of real time after its load and stays ready until shown. The banner is a placeholder drawn at
// the bottom centre of the stage once shown; it does not take taps, so the window hits the same
// objects as a headless play does. A shown interstitial or video is a full-stage placeholder
// that takes every tap, and the Back key, until a tap closes it: while it shows, input does not
// reach the game.
//
// This class keeps the state; the window draws it and routes input to it first.
class WindowAds : public AdsService {
  public:
    using Clock = std::function<int64_t()>;  // milliseconds, monotonic

    explicit WindowAds(int readyDelayMs, Clock clock = steadyClockMs);

    void showBanner(const std::string& unitId, int width, int height, BannerPosition pos) override;
    bool isInterstitialReady() override { return ready(interstitial_); }
    void showInterstitial() override { show(interstitial_, Overlay::Interstitial); }
    void loadInterstitial(const std::string&) override { load(interstitial_); }
    bool isVideoReady() override { return ready(video_); }
    void showVideo() override { show(video_, Overlay::Video); }
    void loadVideo(const std::string&) override { load(video_); }

    enum class Overlay { None, Interstitial, Video };
    struct Banner {
        bool shown = false;
        int width = 728;
        int height = 90;
    };
    const Banner& banner() const { return banner_; }
    Overlay overlay() const { return overlay_; }
    bool overlayShown() const { return overlay_ != Overlay::None; }

    // Input while the overlay shows. Each returns true when the overlay took the event (the
    // game must not see it). A press and a release on the overlay close it; a release without
    // a press on the overlay (the press went to the game before it appeared) does not.
    bool pointerDown();
    bool pointerUp();
    bool pointerMove() const { return overlayShown(); }
    bool backKey();

    static int64_t steadyClockMs();

  private:
    struct Unit {
        int64_t readyAt = -1;  // -1: nothing loaded
    };
    bool ready(const Unit& u) const { return u.readyAt >= 0 && clock_() >= u.readyAt; }
    void load(Unit& u);
    void show(Unit& u, Overlay kind);

    int delayMs_;
    Clock clock_;
    Unit interstitial_;
    Unit video_;
    Banner banner_;
    Overlay overlay_ = Overlay::None;
    bool pressed_ = false;
};

}  // namespace orv
