#pragma once

#include "platform/clip.h"

class ShellApi;

// The sample downloaded level: a room whose door is locked. The key lies on the shelf (the
// close-up scene "s1", reached by tapping the shelf); taken, it waits in the inventory strip;
// selected there and used on the door, it opens the door, and the open door ends the level the
// way every room does: options hidden, progress saved, the level's score set, and 500 ms later
// the level-complete page.
class SampleRoom : public orv::Clip {
  public:
    SampleRoom(ShellApi& shell, int level);

  private:
    void startGame();
    void roomScene();   // "bg1"
    void shelfScene();  // "s1"
    void showShelf();
    void backFromShelf();
    void takeKey();
    void selectKey();
    void useOnDoor();
    void exitSequence();
    void setKeyGlow(bool on);

    ShellApi& shell_;
    const int level_;
    bool started_ = false;
    bool keyTaken_ = false;     // the key's pickup was taken
    bool keySelected_ = false;  // the key is the selected item
    bool doorOpened_ = false;   // the key was used on the door
    bool exited_ = false;
};
