#pragma once

#include <array>

#include "platform/clip.h"

namespace level5 {

// The study's drag puzzle: six small pieces r1 .. r6 and five big ones r7 .. r11, dragged with
// their centre on the pointer and dropped on the stage's pointer-up. A piece is placed when
// its drop area (r1h on a small piece, r2h on a big one) overlaps on the screen the hit area
// s1 of any zone of its size (samllhit1 .. samllhit6, bigpoint1 .. bigpoint5); a placed piece
// no longer moves. Zones hold any number of pieces. Once all eleven lie on zones the pieces go,
// the level's open7 is set and the puzzle steps on to item 2 (frames 2 and 3).
//
// A drag in progress ends, with no drop, at a second pointer-down, when the game goes to the
// background, and when the puzzle leaves the stage (its listeners on the stage belong to it).
class solve2 : public orv::Clip {
  public:
    solve2();
    ~solve2() override;

  private:
    static constexpr int kPieces = 11;
    static constexpr int kSmallPieces = 6;

    void dragStart(orv::Event& e);
    void drop(orv::Event& e);
    void stagePressed(orv::Event& e);
    void endDrag();
    void listenOnStage(bool on);
    bool lies(int piece) const;
    orv::Clip& piece(int n) const;
    void complete(int last);

    int st1_ = 0;  // the piece last pressed
    bool dragging_ = false;
    std::array<bool, kPieces + 1> k_{};  // piece N lies on a zone
    bool ddd_ = false;                   // complete
    // The press that started the drag, which reaches the stage's listener too.
    const orv::Event* startPress_ = nullptr;
    orv::Handler pressed_;
    orv::Handler dropped_;
    orv::Handler stagePressed_;
    orv::Handler background_;
};

}  // namespace level5
