#pragma once

#include "platform/services.h"

// The loading page's counter: `loadedval` counts up by one per frame towards the real loaded
// percentage `txtPerct`, so the page stays for at least 100 frames even when everything is
// loaded at once; `loadingVar` marks it complete. The main timeline and the preloader clip each
// keep a copy of the three fields.

// The real percentage of the content loaded; nothing to load counts as everything loaded.
int loadedPercent(orv::LoadProgress p);

// One frame of counting. Returns true on the one frame the counter completes.
bool loadingCounterStep(int& loadedval, int& txtPerct, bool& loadingVar, orv::LoadProgress p);
