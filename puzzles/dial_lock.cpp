/*
 * Takes a tap through turning, testing and hand-off. The constructor prepares one handler per row,
 * and the start step sets the faces and then arms the rows. The clips' current frames are the sole
 * record of the faces: turn writes them and solved reads them back. The solution state is shared
 * with hand-offs under way, which call back into lock.
 */
#include "dial_lock.h"

#include <algorithm>

#include "puzzle_host_access.h"

namespace puzzles {

// member_ is declared before solution_ and start_, which read it once it has been moved in. The
// true makes the delayed steps wait for every row.
DialLock::DialLock(orv::Clip& puzzle, DialLockMember member)
    : puzzle_(puzzle),
      member_(std::move(member)),
      solution_(std::make_shared<SolutionState>(static_cast<int>(member_.rows.size()), true)),
      start_(puzzle, member_.armingDelayMs, member_.initGuard, [this] { startStep(); }) {
    for (size_t r = 0; r < member_.rows.size(); ++r) {
        int row = static_cast<int>(r);
        // Handlers are stored by row so that lock removes the same one that arm added.
        handlers_.push_back(
            orv::Handler(this, "dial row " + std::to_string(r), [this, row](orv::Event& e) {
                onTap(row, e);
            }).ownedBy(&puzzle_));
    }
    puzzle_.addFrameScript(1, [this] {
        puzzle_.stop();
        firstFrameEntered();
    });
}

ClipFamily DialLock::tapped(const DialRow& row) const {
    // The buttons take their count from the dials, so button k pairs with dial k.
    if (!row.drivers) return row.dials;
    return {row.drivers->container, row.drivers->prefix, row.dials.count};
}

void DialLock::startStep() {
    PuzzleHost* host = nullptr;
    for (const DialRow& row : member_.rows) {
        // The host is looked up once, and not at all when no row takes its faces from the level.
        if (row.start.kind == StartFaces::Kind::FromLevel && !host) host = &requireHost(puzzle_);
        applyStart(row.start, puzzle_, row.dials, host);
    }
    // Arming follows in a second pass, so no row takes taps before all rows show their start
    // faces.
    for (size_t r = 0; r < member_.rows.size(); ++r) arm(static_cast<int>(r));
}

void DialLock::arm(int row) {
    const DialRow& r = member_.rows[static_cast<size_t>(row)];
    armFamily(puzzle_, tapped(r), member_.tap, handlers_[static_cast<size_t>(row)]);
}

void DialLock::lock(int row, bool keepHandCursor) {
    for (size_t r = 0; r < member_.rows.size(); ++r) {
        if (row >= 0 && static_cast<int>(r) != row) continue;
        disarmFamily(puzzle_, tapped(member_.rows[r]), member_.tap, handlers_[r], keepHandCursor);
    }
}

int DialLock::facesOf(const DialRow& row, int k, const orv::Clip& dial) const {
    if (row.faces.empty()) return dial.totalFrames();
    if (row.faces.size() == 1) return row.faces[0];
    // The last entry serves the remaining dials: {4, 6} gives three dials 4, 6 and 6 faces.
    size_t i = std::min(static_cast<size_t>(k - 1), row.faces.size() - 1);
    return row.faces[i];
}

void DialLock::turn(int row, int k) {
    const DialRow& r = member_.rows[static_cast<size_t>(row)];
    orv::Clip& dial = needClip(puzzle_, r.dials, k);
    int face = nextFace(dial.currentFrame(), facesOf(r, k, dial));
    dial.gotoAndStop(face);
    // Coupling goes one step deep: with groups {1, 2} and {2, 3}, a tap on 1 sets 2 but leaves 3.
    for (const auto& group : r.coupled) {
        if (std::find(group.begin(), group.end(), k) == group.end()) continue;
        for (int other : group)
            if (other != k) needClip(puzzle_, r.dials, other).gotoAndStop(face);
    }
}

bool DialLock::solved(const DialRow& row) const {
    if (row.test == SolvedTest::AllEqual) {
        int common = needClip(puzzle_, row.dials, 1).currentFrame();
        for (int k = 2; k <= row.dials.count; ++k)
            if (needClip(puzzle_, row.dials, k).currentFrame() != common) return false;
        return true;
    }
    // Target {3, 0, 2} tests dials 1 and 3; dials beyond its end are not tested.
    int n = std::min(row.dials.count, static_cast<int>(row.target.size()));
    for (int k = 1; k <= n; ++k) {
        int want = row.target[static_cast<size_t>(k - 1)];
        if (want > 0 && needClip(puzzle_, row.dials, k).currentFrame() != want) return false;
    }
    return true;
}

void DialLock::onTap(int row, orv::Event& e) {
    const DialRow& r = member_.rows[static_cast<size_t>(row)];
    if (!e.currentTarget) return;
    int k = numberInFamily(tapped(r), *e.currentTarget);
    if (k == 0) return;
    if (r.drivers && !r.drivers->lookPrefix.empty()) {
        ClipFamily looks{r.drivers->container, r.drivers->lookPrefix, r.dials.count};
        needClip(puzzle_, looks, k).gotoAndStop(2);
    }
    turn(row, k);
    if (!solved(r)) return;
    PuzzleHost& host = requireHost(puzzle_);
    // Leaving before onSolution records nothing, so a later solving tap tests the gate afresh.
    if (member_.gate.testedWithTaps() && !member_.gate.open(host)) return;
    PuzzleSide side;
    side.puzzle = &puzzle_;
    side.lock = [this](int set, bool keep) { lock(set, keep); };
    onSolution(member_.handOff, member_.gate, host, std::move(side), solution_, row);
}

}  // namespace puzzles
