/*
 * Turns load progress into a rounded percentage and moves a slower count towards it, one step per
 * call.
 */
#include "shell/loading_counter.h"

#include <cmath>

int loadedPercent(orv::LoadProgress p) {
    if (p.total == 0) return 100;
    double pct = static_cast<double>(p.loaded) / static_cast<double>(p.total) * 100.0;
    return static_cast<int>(std::floor(pct + 0.5));
}

bool loadingCounterStep(int& loadedval, int& txtPerct, bool& loadingVar, orv::LoadProgress p) {
    txtPerct = loadedPercent(p);
    if (txtPerct > loadedval) ++loadedval;
    // Once loadingVar is set, later calls return false.
    if (loadedval == 100 && txtPerct >= 100 && !loadingVar) {
        loadingVar = true;
        return true;
    }
    return false;
}
