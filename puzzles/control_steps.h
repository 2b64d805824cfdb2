#pragma once

#include <string>
#include <vector>

#include "clip_family.h"
#include "platform/clip.h"

namespace puzzles {

// The name of the field by which the content gives a control the step of the order it does:
// "fields": {"step": 3} on the control's placement.
inline constexpr const char* kStepField = "step";

// The step number each control of the family carries, control k at [k-1]. The order is
// authored content, so every fault in it is loud: a control without a step number, a number
// that is not a whole number from 1 to the family's count, or one carried twice, each throws
// ContentError naming the file, the control's clip path and its name.
std::vector<int> readControlSteps(const orv::Clip& puzzle, const ClipFamily& controls);

}  // namespace puzzles
