/*
 * Carries out what follows a solved set. onSolution marks the set, performs the detection steps
 * inside the tap and starts a Run, which works through the delayed steps at once or from timers on
 * the level. The runs of one puzzle meet in the shared SolutionState: the solved flags tell
 * whether a solution is left to hand off, and a pending flag holds off a second run for its set
 * until finish clears it.
 */
#include "hand_off.h"

#include <algorithm>

#include "platform/clip.h"
#include "platform/runtime.h"

namespace puzzles {

bool Gate::open(const PuzzleHost& host) const {
    return std::all_of(flags.begin(), flags.end(),
                       [&](const std::string& f) { return host.flag(f); });
}

bool SolutionState::ready(int set) const {
    // With solved {1, 0}, set 0 is ready by itself but not when every set is needed.
    if (!needsEverySet) return solved[static_cast<size_t>(set)] != 0;
    return std::all_of(solved.begin(), solved.end(), [](char s) { return s != 0; });
}

namespace step {
// The value is keepHandCursor, so this lock takes the hand cursor away with the listeners.
Step lock() {
    return engine::act::lock(false);
}
Step lockKeepingHandCursor() {
    return engine::act::lock(true);
}
Step interstitial() {
    return engine::act::interstitial();
}
Step setFlag(std::string flag, bool value) {
    return engine::act::setFlag(std::move(flag), value);
}
Step consume(std::string guardedConsume) {
    return engine::act::consume(std::move(guardedConsume));
}
Step removeItem(int item) {
    return engine::act::removeItem(item);
}
Step toFrame(std::string levelChild, int frame) {
    return engine::act::toFrame(std::move(levelChild), frame);
}
Step hide(std::string levelChild) {
    return engine::act::hide(std::move(levelChild));
}
Step place(std::string levelChild, double x, double y) {
    return engine::act::place(std::move(levelChild), x, y);
}
Step scene(std::string label) {
    return engine::act::scene(std::move(label));
}
Step wait(int ms) {
    return engine::act::wait(ms);
}
Step extra(std::function<void(PuzzleHost&)> action) {
    return engine::act::extra(std::move(action));
}
}  // namespace step

namespace {

// One hand-off on its way. It holds what it needs by value; the level and its host are
// valid whenever it runs, because every delay it waits for belongs to the level clip.
class Run : public std::enable_shared_from_this<Run> {
  public:
    Run(const HandOff& h, const Gate& gate, PuzzleHost& host, PuzzleSide side,
        std::shared_ptr<SolutionState> state, int set)
        : steps_(h.delayed),
          gate_(gate),
          host_(host),
          level_(host.levelClip()),
          side_(std::move(side)),
          state_(std::move(state)),
          set_(set) {
        // Taken while the puzzle surely exists; the weak token later tells whether the plain
        // pointer may still be used, without keeping the puzzle alive.
        if (side_.puzzle) puzzleLife_ = side_.puzzle->lifeToken();
    }

    void detect(const std::vector<Step>& steps) {
        // Waits are skipped here because these steps run within the tap. A lock step gets the
        // solved set, so other rows stay armed.
        for (const Step& s : steps)
            if (s.kind != Step::Kind::Wait) perform(s, set_);
    }

    void afterDelay(int ms) {
        if (ms <= 0) {
            begin();
            return;
        }
        // The captured pointer keeps the run alive once onSolution has returned.
        auto self = shared_from_this();
        orv::setTimeout(&level_, ms, [self] { self->begin(); });
    }

  private:
    // The end of the hand-off delay.
    void begin() {
        // With two rows, the run of the first ends here while the second is unsolved. Its solved
        // flag stays 1, so the second row's run finds both set and does the work.
        if (!state_->ready(set_)) {
            finish();
            return;
        }
        // The solution is spent now: a second row's check, or a tap during a later wait,
        // finds nothing to hand off.
        std::fill(state_->solved.begin(), state_->solved.end(), 0);
        resume();
    }

    void resume() {
        while (next_ < steps_.size()) {
            // The index moves on before the step runs, so a wait resumes at the step after it.
            const Step& s = steps_[next_++];
            if (s.kind == Step::Kind::Wait) {
                auto self = shared_from_this();
                orv::setTimeout(&level_, s.number, [self] { self->resume(); });
                return;
            }
            if (changesLevel(s) && !gateHolds()) {
                finish();
                return;
            }
            // Set -1 makes a delayed lock cover every row of a dial lock.
            perform(s, -1);
        }
        if (side_.afterDelayed && gateHolds() && puzzleHere()) side_.afterDelayed();
        finish();
    }

    // Each way out of a run comes through here; a pending flag left at 1 would block further
    // hand-offs of this set.
    void finish() { state_->pending[static_cast<size_t>(set_)] = 0; }

    static bool changesLevel(const Step& s) {
        return s.kind != Step::Kind::Lock && s.kind != Step::Kind::Interstitial;
    }

    bool gateHolds() {
        // The answer is kept, so a flag changed by one delayed step cannot alter the gate for the
        // next. A gate tested with taps alone keeps the initial true.
        if (!gateRead_ && gate_.testedAtHandOff()) {
            gateRead_ = true;
            gateOpen_ = gate_.open(host_);
        }
        return gateOpen_;
    }

    bool puzzleHere() const {
        // The token is tested before onStage is called, since the pointer dangles once the puzzle
        // is destroyed.
        return side_.puzzle && !puzzleLife_.expired() && side_.puzzle->onStage();
    }

    void perform(const Step& s, int lockSet) {
        // The lock belongs to the component and goes through its callback; the other kinds are
        // performed by the engine on the level.
        if (s.kind == Step::Kind::Lock) {
            if (side_.lock && puzzleHere()) side_.lock(lockSet, s.value);
            return;
        }
        engine::ActionScope scope(host_, level_);
        if (puzzleHere()) {
            if (auto* own =
                    dynamic_cast<orv::Container*>(const_cast<orv::DisplayObject*>(side_.puzzle))) {
                scope.self = own;
                scope.selfLife = own->lifeToken();
            }
        } else {
            scope.selfLife.reset();  // "." finds nothing once the puzzle has gone
        }
        engine::perform(s, scope);
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    Gate gate_;
    bool gateRead_ = false;
    bool gateOpen_ = true;
    PuzzleHost& host_;
    orv::Clip& level_;
    PuzzleSide side_;
    std::weak_ptr<void> puzzleLife_;
    std::shared_ptr<SolutionState> state_;
    int set_;
};

}  // namespace

bool onSolution(const HandOff& handOff, const Gate& gate, PuzzleHost& host, PuzzleSide side,
                const std::shared_ptr<SolutionState>& state, int set) {
    auto i = static_cast<size_t>(set);
    if (state->pending[i]) return false;
    // Both flags must be set before the run starts: with a delay of 0 it reads solved and may
    // clear pending before this function returns.
    state->solved[i] = 1;
    state->pending[i] = 1;
    auto run = std::make_shared<Run>(handOff, gate, host, std::move(side), state, set);
    run->detect(handOff.atDetection);
    run->afterDelay(handOff.delayMs);
    return true;
}

}  // namespace puzzles
