#pragma once

#include <array>

#include "platform/clip.h"
#include "platform/fields.h"

namespace demo {

// The demo's one level: drag the key onto the lock, then tap the door.
class DemoLevel : public orv::Clip, public orv::HasFields {
  public:
    DemoLevel();

    std::array<bool, 6> ph{};  // ph1 .. ph5: the level's flags
    bool opened = false;
    int moves = 0;

  private:
    void grabKey();
    void dropKey();
    void tapDoor();
    void doorSwung();
};

}  // namespace demo
