#pragma once

#include <vector>

#include "engine/prop.h"
#include "platform/display_object.h"

class level1;

namespace room1 {

// The running room 1 level a prop belongs to: the level1 it lies in.
level1* levelOf(orv::DisplayObject& prop);

// Every prop of room 1 with code, by the class name its content binds:
// - offers (`l1Offer`): on every frame, each child "thinks" + N is the pickup of item N; the
//   plain offer (`l1OfferPlain`) arms without hand cursor and taken test (the doll's and the
//   bag's pieces: their container leaves the strip with them);
// - reveals (`l1Reveal100`, `l1Reveal200`, `l1BagReveal`): offers whose frame 2 waits, then
//   shows frame 3;
// - display copies (`l1Copy`): on every frame they hide their pictures of items already taken;
// - the picture's and the gem lock's copies, the gem lock, the drawer, the bed, the bag's and
//   the jar's panels and the door, with their own frame scripts on top.
const std::vector<engine::PropBinding>& level1Props();

}  // namespace room1
