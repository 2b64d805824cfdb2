#pragma once

#include "engine/profile.h"

// The engine's constants of the nine built-in levels. Each returns a fresh copy, so a level
// class (or a test level) may adjust its own.
namespace engine::profiles {

LevelProfile level1();
LevelProfile level2();
LevelProfile level3();
LevelProfile level4();
LevelProfile level5();
LevelProfile level6();
LevelProfile level7();
LevelProfile level8();
LevelProfile level9();

// The profile of level n (1 to 9); throws std::out_of_range otherwise.
LevelProfile forLevel(int n);

}  // namespace engine::profiles
