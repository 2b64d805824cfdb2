/*
 * Installs a frame script that stops the clip first and looks up the host and the pickup child
 * only when the frame runs, not at arming.
 */
#include "reward_frame.h"

#include "puzzle_host_access.h"

namespace puzzles {

void armRewardFrame(orv::Clip& clip, std::string pickup, int frame) {
    orv::Clip* self = &clip;
    clip.addFrameScript(frame, [self, pickup = std::move(pickup)] {
        self->stop();
        requireHost(*self).armRewardPickup(self->need(pickup));
    });
}

}  // namespace puzzles
