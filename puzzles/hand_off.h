#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/puzzle_host.h"

namespace orv {
class DisplayObject;
}

namespace puzzles {

// The success hand-off: what a puzzle does once it detects its solution.
//
// A member describes it as two ordered lists of steps: those run in the tap that solves the
// puzzle, and those run after the hand-off delay (0: at once, inside that tap). A wait step
// in the delayed list holds the rest back by its own delay.
//
// One hand-off per solution: while a solution's hand-off is on the way, taps that solve the
// same dials or tiles again start no other; once it has run, a new solution starts a new one.
//
// A puzzle that leaves the stage during the delay: the hand-off still runs whole on the
// level, and never touches the puzzle that left. The open flag, the guarded consume and the
// level's scene move are what make a solution last; dropping them would throw away a solution
// the player made, and for a puzzle whose init guard was already set at detection, or whose
// panel stays open, nothing would ever arm it again. So the delays belong to the level, not to
// the puzzle: a step that addresses a level child finds whatever the level shows when the step
// runs (a child of a scene left behind is skipped, and the level's scene script shows the
// solved look there at the next entry), and the steps that act on the puzzle itself (the lock,
// a tile swap's next stage) are skipped once it has left. Only when the level itself has left
// the stage (the player left the level) does the rest of the hand-off not run at all.
//
// Gate flags tested at the hand-off are read once, just before the first delayed step that
// changes the level (after a delayed lock and interstitial request); when one is not set,
// nothing further happens and the solution is spent.

enum class GateTest {
    WithTaps,   // with the faces after each tap
    AtHandOff,  // only in the delayed part
    Both,
};

struct Gate {
    std::vector<std::string> flags{};
    GateTest when = GateTest::WithTaps;

    bool testedWithTaps() const { return when != GateTest::AtHandOff; }
    bool testedAtHandOff() const { return when != GateTest::WithTaps; }
    // Every flag set on the level (true when there are none).
    bool open(const PuzzleHost& host) const;
};

// A hand-off step is one action of the level's vocabulary (engine/action.h): the lock, the
// interstitial request, flags, consumes, spends, frames, hides, places, scene moves, waits and
// a room's own extra. Paths are from the level; "." is the puzzle itself.
using Step = engine::Action;

namespace step {
// At detection the lock takes the solved row's (or stage's) listeners; in the delayed part a
// dial lock's takes every row's, a tile swap's the solved stage's.
Step lock();
Step lockKeepingHandCursor();
Step interstitial();
Step setFlag(std::string flag, bool value = true);
Step consume(std::string guardedConsume);
Step removeItem(int item);
Step toFrame(std::string levelChild, int frame);
Step hide(std::string levelChild);
Step place(std::string levelChild, double x, double y);
Step scene(std::string label);
Step wait(int ms);
Step extra(std::function<void(PuzzleHost&)> action);
}  // namespace step

struct HandOff {
    std::vector<Step> atDetection{};
    int delayMs = 0;
    std::vector<Step> delayed{};
};

// Which sets of a puzzle instance (a dial lock's rows, a tile swap's stages) are solved and
// which have a hand-off on the way. Shared with the hand-offs in flight, so that they can
// read it after the puzzle has gone.
struct SolutionState {
    SolutionState(int sets, bool needsEverySet)
        : solved(static_cast<size_t>(sets)),
          pending(static_cast<size_t>(sets)),
          needsEverySet(needsEverySet) {}
    std::vector<char> solved;
    std::vector<char> pending;
    bool needsEverySet;  // rows: the delayed part does its work only once every row is solved

    bool ready(int set) const;
};

// What a hand-off may do to the puzzle that started it. Called only while that puzzle still
// exists and is on the stage.
struct PuzzleSide {
    const orv::DisplayObject* puzzle = nullptr;
    std::function<void(int set, bool keepHandCursor)> lock;  // set -1: every set
    std::function<void()> afterDelayed;                      // after the delayed steps
};

// Called by a component when the test of `set` holds after a tap: starts one hand-off unless
// one is already on the way for that set. Returns whether it started one.
bool onSolution(const HandOff& handOff, const Gate& gate, PuzzleHost& host, PuzzleSide side,
                const std::shared_ptr<SolutionState>& state, int set);

}  // namespace puzzles
