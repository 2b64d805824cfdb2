/*
 * Converts between level numbers, strip pages and strip positions.
 */
#include "shell/level_strip.h"

double stripPageX(int page) {
    return page == 1 ? 60.0 : -1000.0 * (page - 1);
}

std::optional<int> stripPageOfLevel(int lev) {
    if (lev < 1 || lev > 2 * kStripPages) return std::nullopt;
    // Rounds up: level 5 gives 6 / 2 = 3, level 6 gives 7 / 2 = 3.
    return (lev + 1) / 2;
}

std::optional<int> stripPageAt(double x) {
    for (int p = 1; p <= kStripPages; ++p)
        if (x == stripPageX(p)) return p;
    return std::nullopt;
}
