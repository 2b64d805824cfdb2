#pragma once

#include "platform/clip.h"

namespace level5 {

// The study's placement game: 25 loose pieces p11 .. p35 and their 25 places hitstobj7 ..
// hitstobj31 (piece K belongs on place K - 4). A tap selects a piece, which glows yellow; a
// tap on its own place puts it there (the picture kK shows, the piece goes). Placed pieces
// are the level's flags use11 .. use35, so a visit carries on from the last one; once all 25
// are set the level's open4 is set and the game steps on to item 1 (frames 3 and 4).
class airopuz : public orv::Clip {
  public:
    airopuz();

  private:
    void armBoard();
    void pieceTapped(orv::Event& e);
    void placeTapped(orv::Event& e);
    bool everyPiecePlaced() const;

    int dummy1_ = 0;  // the selected piece's number, 0 before the first piece tap
    orv::Handler pieceTap_;
    orv::Handler placeTap_;
};

}  // namespace level5
