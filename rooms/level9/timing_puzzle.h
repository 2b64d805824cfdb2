#pragma once

#include <array>
#include <memory>

#include "platform/clip.h"
#include "platform/event.h"
#include "puzzles/hand_off.h"

// Room 9's timing puzzle: three tracks `puz1` .. `puz3`, each with a mover `kN` that plays on
// its own timeline and a button `bN`. A press hits when the level's gate flag `use2` is set
// and the track's mover shows a frame inside its window; a hit stops the mover on its stop
// frame. Once all three tracks are hit, the door to the second room opens.
//
// 100 ms after the puzzle is made, mover 1 plays from frame 2, movers 2 and 3 follow 1000 and
// 3000 ms later, and the buttons take presses. The movers advance with the stage's frame
// ticks. Leaving the scene loses the hits: the next visit starts all three again.
class puzzleimove : public orv::Clip {
  public:
    static constexpr int kTracks = 3;

    puzzleimove();

  private:
    void buttonfunc();
    void click_fun1(orv::Event& e);
    void outfun();
    void lockButtons(bool keepHandCursor);
    orv::Clip& mover(int track) const;
    orv::DisplayObject& button(int track) const;

    std::array<bool, kTracks> count_{};
    orv::Handler press_;
    std::shared_ptr<puzzles::SolutionState> solution_;
};
