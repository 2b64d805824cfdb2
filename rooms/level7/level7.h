#pragma once

#include "engine/room_level.h"

// Room 7's level: the room engine on the room's description, with the keypad of "s38".
// Every press on a digit counts; the first ten digits show on the display, and after every
// press the display is tested against the code, which opens only once the pen in the book
// has been tapped.
class level7 : public engine::RoomLevel {
  public:
    explicit level7(engine::RoomPtr room);

    // A press on the digit button g0 .. g9.
    void mfun(int digit);
    // The clear button; also the keypad's state at every entry to its scene.
    void clrfun();

    int ccnt = 0;  // digit presses since the keypad's scene was entered or cleared
};
