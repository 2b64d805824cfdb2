#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clip_family.h"
#include "face_pair.h"
#include "hand_off.h"
#include "platform/clip.h"
#include "start_faces.h"
#include "start_step.h"

namespace puzzles {

// One set of tiles with its own target, gate and hand-off. A member has one stage, or
// several: each later stage is armed, with its own start, once the stage before it has been
// handed off.
struct TileStage {
    ClipFamily tiles{};
    StartFaces start = StartFaces::shuffle();
    std::vector<int> target{};  // target face of tile k at [k-1]; 0, or no entry: untested
    Gate gate{};
    // Every tile of the stage gets the inventory's selection glow when the stage is solved.
    bool highlight = false;
    // Faces the stage's tiles take when the next stage is armed (its clue); {}: as they are.
    std::vector<int> clue{};
    HandOff handOff{};
};

// Everything that makes a tile swap one room's puzzle.
struct TileSwapMember {
    std::vector<TileStage> stages{};
    std::string initGuard{};             // "" = none
    std::optional<int> armingDelayMs{};  // none: the start step runs at the first frame
    TapEvent tap = TapEvent::Press;
};

// The tile swap component. Taps come in pairs: the first remembers a tile and the face it
// shows, the second gives the tapped tile that face and the first tile the face the tapped one
// showed; two taps on one tile change nothing. The stage tests itself after every tap, first
// or second, so a start that is already solved is reported by the first tap. The open pair
// lives only in this instance and shows nothing.
class TileSwap {
  public:
    TileSwap(orv::Clip& puzzle, TileSwapMember member);
    TileSwap(const TileSwap&) = delete;
    TileSwap& operator=(const TileSwap&) = delete;

    // The start step hook (see DialLock::firstFrameEntered).
    void firstFrameEntered() { start_.firstFrameEntered(); }

    const TileSwapMember& member() const { return member_; }

  private:
    void startStage(int stage);
    void lock(int stage, bool keepHandCursor);
    void nextStage(int stage);
    void onTap(int stage, orv::Event& e);
    bool solved(const TileStage& stage) const;

    orv::Clip& puzzle_;
    TileSwapMember member_;
    std::vector<orv::Handler> handlers_;
    std::vector<FacePair> pairs_;
    std::shared_ptr<SolutionState> solution_;
    StartStep start_;
};

// A member's clip: the puzzle clip bound to the member's symbol, with its tile swap.
class TileSwapClip : public orv::Clip {
  public:
    explicit TileSwapClip(TileSwapMember member) : tileSwap(*this, std::move(member)) {}
    TileSwap tileSwap;
};

// The inventory strip's selection glow, which a solved stage's tiles receive.
orv::GlowFilter selectionGlow();

}  // namespace puzzles
