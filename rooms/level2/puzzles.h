#pragma once

#include "puzzles/dial_lock.h"
#include "puzzles/tile_swap.h"

// Room 2's five puzzles. The three panel puzzles live in puzzle panels that stay on the level
// for the whole visit; their hand-off parks the panel off view for good and takes the opener's
// tap away. The drawer lock stands on "s6" and tests its gate (the note on the wall was seen)
// only at the hand-off; the box lock lies in panel 3's box and spends the note itself.

// The picture: 16 tiles swapped in pairs until tile k shows piece k.
class d2puz1 : public puzzles::TileSwapClip {
  public:
    d2puz1();
};

// Sixteen tiles of 4 faces, all to face 1.
class d2puz2 : public puzzles::DialLockClip {
  public:
    d2puz2();
};

// Sixteen tiles of 3 faces, all to one face (any of the three).
class d3puz3 : public puzzles::DialLockClip {
  public:
    d3puz3();
};

// The drawer lock: three wheels of 3 faces, code 3 1 2.
class d2puz4 : public puzzles::DialLockClip {
  public:
    d2puz4();
};

// The box lock: nine wheels of 10 faces in three rows; a tap turns a whole column, and the
// top row opens it at 6 1 9 once the note (item 13) has been taken.
class d2puz5 : public puzzles::DialLockClip {
  public:
    d2puz5();
};
