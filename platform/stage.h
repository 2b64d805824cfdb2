#pragma once

#include "container.h"

namespace orv {

// The root of the display tree: its size is the authored stage size, its frame rate drives
// the frame ticks. Stage-wide events (EnterFrame, KeyDown, Activate, Deactivate, StageMouseMove,
// StageMouseUp) are dispatched on it.
class Stage : public Container {
  public:
    Stage(int width, int height, double frameRate);
    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    double frameRate() const { return frameRate_; }

  private:
    int width_;
    int height_;
    double frameRate_;
};

}  // namespace orv
