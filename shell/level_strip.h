#pragma once

#include <optional>

// The level-select strip: 8 strip pages of 2 thumbnails; page p holds levels 2p - 1 and 2p.
// The strip clip shows page p at x 60 (p = 1) or -1000 (p - 1), always at y -24.9.
inline constexpr int kStripPages = 8;
inline constexpr double kStripY = -24.9;

double stripPageX(int page);
// The strip page of a level number 1 .. 16; none for any other number.
std::optional<int> stripPageOfLevel(int lev);
// The page whose position is exactly x; none while the strip is between pages.
std::optional<int> stripPageAt(double x);
