#pragma once

#include <array>
#include <string>

// The per-level members of the shell (timer ids, counts, scores) are arrays indexed by level
// number 1 .. 18; index 0 is unused.
inline constexpr int kClockCount = 18;
using PerLevel = std::array<int, kClockCount + 1>;

// The score of a level finished after `seconds`: 5,000,000 / seconds cut to a whole number.
// A clock that never ticked scores 0.
int scoreFromSeconds(int seconds);

// Score clocks 11 to 14 save progress before they score.
bool scoringSavesFirst(int n);

// Sum of entries 1 .. 15 (the levels the game-end page totals), held at the largest int so a
// hand-edited store cannot overflow it.
int totalOfLevels(const PerLevel& values);

// Seconds as minutes ":" seconds, each part at least two digits ("12:05", "00:59", "100:00").
std::string minutesSecondsText(int seconds);
