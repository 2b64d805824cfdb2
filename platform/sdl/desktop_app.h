#pragma once

#include "platform/services.h"

namespace orv {

// Application control in the window. The stage is always stretched to the window (exact fit);
// full screen is the player's choice with --fullscreen, so the game's call at start to go full
// screen only records the wish and never forces a desktop player into full screen. The screen
// saver is kept off by the window itself for the whole run.
class DesktopApp : public AppService {
  public:
    explicit DesktopApp(LoadProgress progress) : progress_(progress) {}
    void keepAwake() override { awakeAsked_ = true; }
    void setExactFitFullScreen() override { exactFitAsked_ = true; }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }
    LoadProgress loadProgress() const override { return progress_; }

    bool keepAwakeAsked() const { return awakeAsked_; }
    bool exactFitAsked() const { return exactFitAsked_; }

  private:
    LoadProgress progress_;
    bool awakeAsked_ = false;
    bool exactFitAsked_ = false;
    bool quit_ = false;
};

}  // namespace orv
