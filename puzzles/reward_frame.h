#pragma once

#include <string>

#include "platform/clip.h"

namespace puzzles {

// Makes `frame` of a puzzle (or of a container clip) its reward frame: every entry to it stops
// the clip and arms the pickup child with the running level's pickup handler, which also hides
// the pickup once its item has been taken. The clip does not reach that frame by itself: the
// hand-off sends it there, and the level's scene script on later entries while the open flag
// is set.
void armRewardFrame(orv::Clip& clip, std::string pickup, int frame = 2);

}  // namespace puzzles
