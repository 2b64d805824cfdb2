#pragma once

#include <vector>

#include "engine/prop.h"

namespace orv {
class Library;
}

// Every prop of room 2 with code, by the content symbol it is bound to. Props stop on frame 1
// and move when the level or a puzzle sends them to a frame; some then step on by themselves,
// and the frames they show arm or hide their children.
const std::vector<engine::PropBinding>& level2Props();
void registerLevel2Props(orv::Library& lib);
