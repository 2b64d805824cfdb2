/*
 * Runs a tile puzzle as a chain of stages. The frame-1 script stops the clip and triggers the
 * start step, which lays out and arms stage 0. Each tap then goes through onTap, which opens or
 * completes the stage's face pair, tests the target and passes a solution to onSolution, along
 * with callbacks that lock tiles and start the next stage. Handlers, pairs and pending flags are
 * indexed by stage number, so they must stay the same length as the stage list.
 */
#include "tile_swap.h"

#include <algorithm>

#include "puzzle_host_access.h"

namespace puzzles {

orv::GlowFilter selectionGlow() {
    orv::GlowFilter g;
    g.color = 0xFFFFFF;
    g.alpha = 7;
    g.blurX = 7;
    g.blurY = 7;
    g.strength = 7;
    g.quality = 7;
    return g;
}

// Fields are initialised in declaration order, so member_ is filled before pairs_, solution_ and
// start_ read it. They must read member_, not the parameter, which has been moved from by then.
TileSwap::TileSwap(orv::Clip& puzzle, TileSwapMember member)
    : puzzle_(puzzle),
      member_(std::move(member)),
      pairs_(member_.stages.size()),
      solution_(std::make_shared<SolutionState>(static_cast<int>(member_.stages.size()), false)),
      start_(puzzle, member_.armingDelayMs, member_.initGuard, [this] { startStage(0); }) {
    for (size_t s = 0; s < member_.stages.size(); ++s) {
        int stage = static_cast<int>(s);
        handlers_.push_back(
            orv::Handler(this, "tile stage " + std::to_string(s), [this, stage](orv::Event& e) {
                onTap(stage, e);
            }).ownedBy(&puzzle_));
    }
    puzzle_.addFrameScript(1, [this] {
        puzzle_.stop();
        firstFrameEntered();
    });
}

void TileSwap::startStage(int stage) {
    if (stage < 0 || stage >= static_cast<int>(member_.stages.size())) return;
    const TileStage& s = member_.stages[static_cast<size_t>(stage)];
    PuzzleHost* host =
        s.start.kind == StartFaces::Kind::FromLevel ? &requireHost(puzzle_) : nullptr;
    applyStart(s.start, puzzle_, s.tiles, host);
    // A stage begins with no remembered tile, so its first tap opens a new pair.
    pairs_[static_cast<size_t>(stage)] = {};
    armFamily(puzzle_, s.tiles, member_.tap, handlers_[static_cast<size_t>(stage)]);
}

void TileSwap::lock(int stage, bool keepHandCursor) {
    for (size_t s = 0; s < member_.stages.size(); ++s) {
        if (stage >= 0 && static_cast<int>(s) != stage) continue;
        disarmFamily(puzzle_, member_.stages[s].tiles, member_.tap, handlers_[s], keepHandCursor);
    }
}

void TileSwap::nextStage(int stage) {
    const TileStage& s = member_.stages[static_cast<size_t>(stage)];
    if (!s.clue.empty()) showFaces(puzzle_, s.tiles, s.clue);
    startStage(stage + 1);
}

// With target {3, 0, 1} and four tiles, tile 1 must show 3 and tile 3 must show 1, while tiles 2
// and 4 may show anything. An empty target counts as solved.
bool TileSwap::solved(const TileStage& stage) const {
    int n = std::min(stage.tiles.count, static_cast<int>(stage.target.size()));
    for (int k = 1; k <= n; ++k) {
        int want = stage.target[static_cast<size_t>(k - 1)];
        if (want > 0 && needClip(puzzle_, stage.tiles, k).currentFrame() != want) return false;
    }
    return true;
}

void TileSwap::onTap(int stage, orv::Event& e) {
    const TileStage& s = member_.stages[static_cast<size_t>(stage)];
    if (!e.currentTarget) return;
    int k = numberInFamily(s.tiles, *e.currentTarget);
    if (k == 0) return;
    FacePair& pair = pairs_[static_cast<size_t>(stage)];
    if (!pair.isOpen())
        pair.open(puzzle_, s.tiles, k);
    else
        pair.exchangeWith(puzzle_, s.tiles, k);
    if (!solved(s)) return;
    PuzzleHost& host = requireHost(puzzle_);
    // A closed gate ends the tap here with the tiles still armed, so a later tap can test the
    // stage again.
    if (s.gate.testedWithTaps() && !s.gate.open(host)) return;
    // A further tap on solved tiles must not hand off a solution that is still pending.
    if (solution_->pending[static_cast<size_t>(stage)]) return;
    if (s.highlight)
        for (int t = 1; t <= s.tiles.count; ++t)
            needClip(puzzle_, s.tiles, t).filters = {selectionGlow()};
    PuzzleSide side;
    side.puzzle = &puzzle_;
    // A negative set means this stage, so the caller need not know the stage's number.
    side.lock = [this, stage](int set, bool keep) { lock(set < 0 ? stage : set, keep); };
    if (stage + 1 < static_cast<int>(member_.stages.size()))
        side.afterDelayed = [this, stage] { nextStage(stage); };
    onSolution(s.handOff, s.gate, host, std::move(side), solution_, stage);
}

}  // namespace puzzles
