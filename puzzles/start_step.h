#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/clip.h"

namespace puzzles {

// When and whether a puzzle instance runs its start step (start faces and arming).
//
// The step runs once per instance: when the puzzle's first frame is entered (it is attached
// under the stage, so the running level can be read), or the arming delay after that. A delay
// belongs to the puzzle: it does nothing once the puzzle has left the stage. With an init
// guard, a level flag that is set when the step is due keeps the puzzle as placed and unarmed.
class StartStep {
  public:
    StartStep(orv::Clip& puzzle, std::optional<int> armingDelayMs, std::string initGuard,
              std::function<void()> run);
    StartStep(const StartStep&) = delete;
    StartStep& operator=(const StartStep&) = delete;

    // Called by the puzzle's frame-1 script.
    void firstFrameEntered();
    bool ran() const { return ran_; }

  private:
    void due();

    orv::Clip& puzzle_;
    std::optional<int> delayMs_;
    std::string initGuard_;
    std::function<void()> run_;
    bool entered_ = false;
    bool ran_ = false;
};

}  // namespace puzzles
