#pragma once

#include <memory>
#include <vector>

#include "platform/clip.h"
#include "puzzles/hand_off.h"

// The tablet's dot game. Red dots appear one at a time, at places drawn anew for every game;
// a press on the newest dot is correct and brings the next one 200 ms later, a press on an
// older one loses the game (100 ms later the screen shows its frame 3, which comes straight
// back with a new game). The eleventh correct press wins: one interstitial request, and 500
// ms later the level's open4 is set and the screen shows its won frame. Once won, no press
// changes anything.
class lev3_puzzle7 : public orv::Clip {
  public:
    lev3_puzzle7();

    int markersShown() const { return shown_; }
    int correctPresses() const { return correct_; }

  private:
    void begin();
    void showMarker();
    void pressed(orv::Event& e);

    std::vector<int> order_;  // the places of the markers, 1 .. 15 in the order they come
    int shown_ = 0;
    int correct_ = 0;
    orv::Handler press_;
    std::shared_ptr<puzzles::SolutionState> win_;
};
