/*
 * Turns the puzzle's first frame entry into at most one run of a stored callback, at once or after
 * a timer.
 */
#include "start_step.h"

#include "platform/runtime.h"
#include "puzzle_host_access.h"

namespace puzzles {

StartStep::StartStep(orv::Clip& puzzle, std::optional<int> armingDelayMs, std::string initGuard,
                     std::function<void()> run)
    : puzzle_(puzzle),
      delayMs_(armingDelayMs),
      initGuard_(std::move(initGuard)),
      run_(std::move(run)) {}

void StartStep::firstFrameEntered() {
    if (entered_) return;
    entered_ = true;
    if (delayMs_)
        orv::setTimeout(&puzzle_, *delayMs_, [this] { due(); });
    else
        due();
}

void StartStep::due() {
    // The guard is read here, after any delay, so a flag set during the wait still stops the run,
    // and ran_ then stays false.
    if (!initGuard_.empty() && requireHost(puzzle_).flag(initGuard_)) return;
    ran_ = true;
    run_();
}

}  // namespace puzzles
