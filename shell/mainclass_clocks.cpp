// Score clocks, scores, totals and the progress save.
#include <climits>

#include "platform/runtime.h"
#include "shell/mainclass.h"
#include "shell/progress_store.h"

namespace {
bool isClock(int n) {
    return n >= 1 && n <= kClockCount;
}
}  // namespace

// A clock has one timer at most: starting it again replaces the timer; the count runs on.
void Mainclass::startScoreClock(int n) {
    if (!isClock(n)) return;
    int& id = tId[static_cast<size_t>(n)];
    if (id != 0) orv::clearTimer(id);
    id = orv::setInterval(this, 1000, [this, n] { timerFunc(n); });
}

void Mainclass::timerFunc(int n) {
    if (!isClock(n)) return;
    int& count = timeCount[static_cast<size_t>(n)];
    if (count < INT_MAX) ++count;
}

void Mainclass::scoreFunc(int n) {
    if (!isClock(n)) return;
    if (scoringSavesFirst(n)) incFunc();
    orv::clearTimer(tId[static_cast<size_t>(n)]);
    gameScore[static_cast<size_t>(n)] = scoreFromSeconds(timeCount[static_cast<size_t>(n)]);
}

void Mainclass::totalScrCalculation() {
    overallScore = totalOfLevels(gameScore);
    overallTime = totalOfLevels(timeCount);
}

void Mainclass::incFunc() {
    saveProgress(*sharedObj, lev, {selectCnt, gameScore, timeCount});
}

void Mainclass::final_refresh() {
    refreshProgress(*sharedObj, {selectCnt, gameScore, timeCount});
}
