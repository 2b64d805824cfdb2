#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clip_family.h"
#include "hand_off.h"
#include "platform/clip.h"
#include "start_faces.h"
#include "start_step.h"

namespace puzzles {

// Which pairs of taps may move a piece.
enum class TapOrder {
    Either,      // the empty cell and a neighbouring piece, in either order
    PieceFirst,  // the piece first, then the empty cell next to it
};

// When the board tests itself against its target.
enum class BoardTest {
    AfterPair,  // after the second tap of a pair, whether or not it moved anything
    EveryTap,   // after every tap, first or second of a pair
};

// The cells next to each cell: entry k lists the neighbours of cell k, entry 0 is a
// placeholder. The table must be symmetric (b in the list of a exactly when a in that of b).
using NeighbourTable = std::vector<std::vector<int>>;

// Everything that makes a slide puzzle one room's puzzle. Plain data, so that a room's content
// can describe it.
struct SlidePuzzleMember {
    ClipFamily cells{};
    int emptyFace = 1;  // the face that shows an empty cell; every other face is a piece
    NeighbourTable neighbours{};
    StartFaces start{};
    std::vector<int> target{};  // target face of cell k at [k-1]; 0, or no entry: untested
    TapEvent tap = TapEvent::Press;
    TapOrder order = TapOrder::Either;
    BoardTest test = BoardTest::EveryTap;
    std::string initGuard{};             // "" = none
    std::optional<int> armingDelayMs{};  // none: the start step runs at the first frame
    Gate gate{};
    // The lock, when the member has one, is a step::lock() of the hand-off.
    HandOff handOff{};
    // A solution made while an earlier one's hand-off is still waiting starts one more
    // hand-off (and its interstitial request) instead of being folded into the waiting one.
    bool handOffEverySolution = false;
};

// The slide puzzle component. Taps come in pairs: the first tap of a pair only remembers its
// cell and the face it shows; the second one moves a piece into the empty cell when the two
// cells are neighbours and the member's tap order allows it, and ends the pair whatever it
// did. Exactly one cell is empty at any time, since a move only exchanges the empty cell with
// a piece. The open pair lives only in this instance and shows nothing.
class SlidePuzzle {
  public:
    SlidePuzzle(orv::Clip& puzzle, SlidePuzzleMember member);
    SlidePuzzle(const SlidePuzzle&) = delete;
    SlidePuzzle& operator=(const SlidePuzzle&) = delete;

    // The start step hook (see DialLock::firstFrameEntered).
    void firstFrameEntered() { start_.firstFrameEntered(); }

    const SlidePuzzleMember& member() const { return member_; }

  private:
    struct Pair {
        int cell = 0;  // 0: no pair open
        int face = 0;  // the cell's face at the first tap
    };

    void startStep();
    void lock(bool keepHandCursor);
    void onTap(orv::Event& e);
    void closePair(int second);
    bool neighbours(int a, int b) const;
    bool solved() const;

    orv::Clip& puzzle_;
    SlidePuzzleMember member_;
    orv::Handler handler_;
    Pair pair_;
    std::shared_ptr<SolutionState> solution_;
    StartStep start_;
};

// A member's clip: the puzzle clip bound to the member's symbol, with its slide puzzle.
class SlidePuzzleClip : public orv::Clip {
  public:
    explicit SlidePuzzleClip(SlidePuzzleMember member) : slidePuzzle(*this, std::move(member)) {}
    SlidePuzzle slidePuzzle;
};

}  // namespace puzzles
