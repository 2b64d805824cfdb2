#pragma once

#include "platform/clip.h"

namespace probes {

// A probe room's exit door: sent playing from frame 2, it stops on its last frame and runs
// the level's exit sequence there, as every room's exit clip does.
class ProbeExit : public orv::Clip {
  public:
    ProbeExit();
};

}  // namespace probes
