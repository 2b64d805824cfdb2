/*
 * Runs a sliding board whose cells are clips, where the frame a clip stands on is the face it
 * shows. Entering frame 1 leads through the start step, which sets the faces and arms the taps.
 * From then on onTap gathers taps two at a time, closePair trades a piece with the empty cell, and
 * solved compares the board with the target before the hand-off is started. No separate copy of
 * the board is kept: the clips' current frames are its state, and pair_ holds what is remembered
 * between two taps.
 */
#include "slide_puzzle.h"

#include <algorithm>

#include "puzzle_host_access.h"

namespace puzzles {

SlidePuzzle::SlidePuzzle(orv::Clip& puzzle, SlidePuzzleMember member)
    : puzzle_(puzzle),
      member_(std::move(member)),
      handler_(
          orv::Handler(this, "slide cells", [this](orv::Event& e) { onTap(e); }).ownedBy(&puzzle_)),
      solution_(std::make_shared<SolutionState>(1, false)),
      start_(puzzle, member_.armingDelayMs, member_.initGuard, [this] { startStep(); }) {
    puzzle_.addFrameScript(1, [this] {
        puzzle_.stop();
        firstFrameEntered();
    });
}

void SlidePuzzle::startStep() {
    PuzzleHost* host =
        member_.start.kind == StartFaces::Kind::FromLevel ? &requireHost(puzzle_) : nullptr;
    // The faces go on before the taps are armed, so a first tap cannot record a face that the
    // start is about to replace.
    applyStart(member_.start, puzzle_, member_.cells, host);
    armFamily(puzzle_, member_.cells, member_.tap, handler_);
}

void SlidePuzzle::lock(bool keepHandCursor) {
    disarmFamily(puzzle_, member_.cells, member_.tap, handler_, keepHandCursor);
}

bool SlidePuzzle::neighbours(int a, int b) const {
    auto i = static_cast<size_t>(a);
    // A negative number wraps to a huge index in the cast, so this one test refuses both ends.
    if (i >= member_.neighbours.size()) return false;
    const std::vector<int>& list = member_.neighbours[i];
    return std::find(list.begin(), list.end(), b) != list.end();
}

void SlidePuzzle::closePair(int second) {
    const Pair open = pair_;
    // Cleared ahead of every early return below, so a refused move still ends the pair.
    pair_ = {};
    orv::Clip& a = needClip(puzzle_, member_.cells, open.cell);
    orv::Clip& b = needClip(puzzle_, member_.cells, second);
    const int empty = member_.emptyFace;
    if (member_.order == TapOrder::PieceFirst) {
        // The piece tapped first goes into the empty cell tapped second, with the face it
        // showed at the first tap.
        if (open.face == empty || b.currentFrame() != empty || !neighbours(open.cell, second))
            return;
        a.gotoAndStop(empty);
        b.gotoAndStop(open.face);
        return;
    }
    // Either order: the piece moves into the empty cell, whichever was tapped first.
    const bool firstEmpty = a.currentFrame() == empty;
    const bool secondEmpty = b.currentFrame() == empty;
    if (firstEmpty == secondEmpty) return;  // two pieces, or one cell tapped twice
    orv::Clip& hole = firstEmpty ? a : b;
    orv::Clip& piece = firstEmpty ? b : a;
    const int holeCell = firstEmpty ? open.cell : second;
    const int pieceCell = firstEmpty ? second : open.cell;
    if (!neighbours(holeCell, pieceCell)) return;
    // The hole takes over the piece's face first; emptying the piece before that would lose the
    // face.
    hole.gotoAndStop(piece.currentFrame());
    piece.gotoAndStop(empty);
}

bool SlidePuzzle::solved() const {
    // With target {0, 2, 3}, cell 1 is skipped while cells 2 and 3 must show frames 2 and 3.
    int n = std::min(member_.cells.count, static_cast<int>(member_.target.size()));
    for (int k = 1; k <= n; ++k) {
        int want = member_.target[static_cast<size_t>(k - 1)];
        if (want > 0 && needClip(puzzle_, member_.cells, k).currentFrame() != want) return false;
    }
    return true;
}

void SlidePuzzle::onTap(orv::Event& e) {
    if (!e.currentTarget) return;
    int k = numberInFamily(member_.cells, *e.currentTarget);
    if (k == 0) return;
    // Noted before closePair clears pair_, since the AfterPair test below still needs to know.
    bool secondTap = pair_.cell != 0;
    if (secondTap)
        closePair(k);
    else
        pair_ = {k, needClip(puzzle_, member_.cells, k).currentFrame()};
    if (member_.test == BoardTest::AfterPair && !secondTap) return;
    if (!solved()) return;
    PuzzleHost& host = requireHost(puzzle_);
    if (member_.gate.testedWithTaps() && !member_.gate.open(host)) return;
    PuzzleSide side;
    side.puzzle = &puzzle_;
    side.lock = [this](int, bool keep) { lock(keep); };
    // A solution of its own is never held back by the hand-off already waiting.
    std::shared_ptr<SolutionState> state =
        member_.handOffEverySolution ? std::make_shared<SolutionState>(1, false) : solution_;
    onSolution(member_.handOff, member_.gate, host, std::move(side), state, 0);
}

}  // namespace puzzles
