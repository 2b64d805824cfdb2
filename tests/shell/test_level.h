#pragma once

#include "platform/clip.h"
#include "platform/fields.h"

namespace orv {
class Library;
}

// A stand-in level for testing the shell before any room exists. It behaves towards the shell
// as a level does: its first frame hides the shell's overlay and, at the first start of the
// object, starts the score clock of its own number; a tap on `exit_btn` runs the exit sequence
// (options hidden, progress save except for level 9, score, and the page change 500 ms later).
// A tap on `panel_btn` shows the overlay as an open inspection panel would.
class TestLevel : public orv::Clip, public orv::HasFields {
  public:
    TestLevel();

    int number = 0;  // from the symbol name "level" + number
    int starts = 0;  // calls of startGame
    bool exited = false;

    void startGame();
    void exitfun();
    void panelfun();
    void tweeningFunc();
};

// The shell's classes plus the test level.
void registerShellTestClasses(orv::Library& lib);
