#pragma once

#include <string>
#include <vector>

#include "clip_family.h"
#include "engine/puzzle_host.h"
#include "platform/clip.h"

namespace puzzles {

// A copy of a family's faces that the running level holds in numbered whole-number fields
// (prefix1 .. prefixN, such as "myvar1" .. "myvar3"), where the level's other views read it.
// The level reaches them by name; a level without such fields is a wiring fault and throws.

// Writes the faces clip k shows into field prefix+k, for every clip still shown.
void copyFacesToLevel(const orv::Clip& puzzle, const ClipFamily& family, PuzzleHost& host,
                      const std::string& prefix);
// The faces the level's copy holds now, clip k at [k-1].
std::vector<int> facesOnLevel(const ClipFamily& family, PuzzleHost& host,
                              const std::string& prefix);

}  // namespace puzzles
