#pragma once

#include <memory>
#include <vector>

#include "platform/clip.h"
#include "platform/event.h"
#include "puzzles/hand_off.h"

// Room 9's picture of twelve pieces. The player drags a piece across the board: every piece
// the dragged one passes over moves one step back along the path into the gap, and the
// dragged piece lands where the drag ends; the board is solved when cell k shows piece k.
//
// The board `pusept1` holds the cells `c1` .. `c12`, whose faces 1 .. 12 are the pieces and
// face 13 the gap; each cell's child `hit` is the area the drag's overlap test uses. While a
// drag lasts, a piece made from the library symbol `addpuzzle` follows the pointer above the
// cells, with a `hit` child of its own.
//
// One drag at a time: a second pointer-down during a drag does nothing. A drag ends as a drop
// (the gap takes the dragged piece and the board is tested) at the pointer's release anywhere
// and when the game goes to the background; when the puzzle leaves the stage the piece only
// goes back into the gap, untested, and the stage listeners go with the puzzle.
class puzzleidrag : public orv::Clip {
  public:
    static constexpr int kCells = 12;
    static constexpr int kGap = 13;

    puzzleidrag();
    ~puzzleidrag() override;

    bool dragging() const { return empStr_ != 0; }

  private:
    void puzzle1fun();
    void dragFun(orv::Event& e);
    void moveDragFun(orv::Event& e);
    void stopDragFun(orv::Event& e);
    // Ends the drag under way: the gap takes the dragged piece; a drop also tests the board.
    void endDrag(bool drop);
    void listenOnStage(bool on);
    void lockCells(bool keepHandCursor);
    bool solved() const;
    void handOff();
    orv::Clip& cell(int k) const;

    orv::Container& board_;  // pusept1
    std::vector<int> randarr_;
    int st2_ = 0;     // the dragged piece
    int empStr_ = 0;  // the cell that shows the gap; 0 between drags
    orv::DisplayPtr proxy_;
    orv::DisplayObject* proxyHit_ = nullptr;  // the dragged piece's overlap area
    orv::Handler press_;
    std::vector<std::pair<orv::EventType, orv::Handler>> stageHandlers_;
    std::shared_ptr<puzzles::SolutionState> solution_;
};
