#pragma once

// Content and member clips for the puzzle tables.

#include <functional>
#include <string>
#include <vector>

#include "platform/display_object.h"
#include "puzzles/dial_lock.h"
#include "puzzles/sequence_lock.h"
#include "puzzles/tile_swap.h"

namespace puzzletest {

// A numbered family of face clips as member children: prefix1 .. prefixN with F frames each,
// in rows of eight.
std::string family(const std::string& prefix, int count, int faces, double x = 0, double y = 0);
// One face clip.
std::string clipAt(const std::string& name, int faces, double x, double y);
// Order clips: prefix1 .. prefixN of 2 frames in a row, clip k carrying steps[k-1] as its
// "step" field, placed on one frame of their parent (0: on every frame).
std::string orderClips(const std::string& prefix, const std::vector<int>& steps, int frame = 0);
// A container symbol holding `children`, placed as `name` at (x, y).
std::string containerSymbol(const std::string& symbol, const std::string& children);
std::string containerChild(const std::string& name, const std::string& symbol, double x = 0,
                           double y = 0);

// Member clips with an optional reward frame (frame 2 arming the pickup `reward`).
std::function<orv::DisplayPtr()> dialMember(puzzles::DialLockMember m, std::string reward = "");
std::function<orv::DisplayPtr()> tileMember(puzzles::TileSwapMember m, std::string reward = "");
std::function<orv::DisplayPtr()> sequenceMember(puzzles::SequenceLockMember m,
                                                std::string reward = "");

}  // namespace puzzletest
