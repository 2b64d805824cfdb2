#pragma once

#include <string>

#include "engine/level.h"

// A level built for engine tests from nothing but a profile: content generated from the
// profile's names (every slot, icon, arrow, blocker, hotspot and pickup it names), three scenes
// (the main view, "c1" and "c2"; in levels with a second room, frame 2 is that room), two
// panels and a handful of use targets. Its scripts run only the engine's scene helpers.
class TestLevel : public engine::Level {
  public:
    explicit TestLevel(engine::LevelProfile p);
    // The label of frame 2.
    std::string secondLabel() const;
};

// The content of a TestLevel for `p`, as a symbol file defining `symbol` (bound to the class
// of the same name).
std::string testLevelContent(const engine::LevelProfile& p, const std::string& symbol);

// The first unit number of a stack item's pickups in the generated content.
int firstUnit(const engine::StackDef& d);

// Names of the generated use targets: "<usePrefix>K" or, for levels that tell targets apart
// by their names, "targetK"; K from 1 to 4.
std::string useTargetName(const engine::LevelProfile& p, int k);
