#pragma once

#include "platform/clip.h"

class level1;

namespace room1 {

// The running room 1 level a prop belongs to: the level1 it lies in.
level1* levelOf(orv::DisplayObject& prop);

// A prop whose frames offer the pickups they hold: on every frame, each child "thinks" + N is
// armed with the level's pickup handler (click) and hidden once item N was taken. A plain
// offer arms without hand cursor and taken test (the doll's and the bag's pieces: their
// container leaves the strip with them).
class OfferClip : public orv::Clip {
  public:
    explicit OfferClip(bool plain = false);

  protected:
    // What the prop does on frame f besides offering.
    virtual void onFrame(int /*f*/) {}

  private:
    void offer();
    bool plain_;
};

// A container that steps on by itself: its frame 2 waits, then it shows frame 3.
class RevealClip : public OfferClip {
  public:
    RevealClip(int delayMs, bool plain);

  protected:
    void onFrame(int f) override;

  private:
    int delayMs_;
};

// A display copy: on every frame it hides its pictures of items already taken.
class CopyClip : public orv::Clip {
  public:
    CopyClip();

  protected:
    virtual void onFrame(int /*f*/) {}

  private:
    void hideTaken();
};

// The main view's copy of the picture: the pieces placed so far, complete once the picture is.
class PictureCopy : public CopyClip {
  protected:
    void onFrame(int f) override;
};

// The gem lock in s4: its sockets and its open frame from the flags; open, it offers the key.
class GemLock : public OfferClip {
  protected:
    void onFrame(int f) override;
};

// The main view's copy of the gem lock.
class GemLockCopy : public CopyClip {
  protected:
    void onFrame(int f) override;
};

// The drawer in s9: open once unlocked (offering the screw), else its lock takes item 13.
class Drawer : public OfferClip {
  protected:
    void onFrame(int f) override;
};

// The bed in s6 arms its pillow; its frame `bead1_mc` arms the compartment.
class Bed : public orv::Clip {
  public:
    Bed();
};
class BedFrame : public orv::Clip {
  public:
    BedFrame();
};

// The bag's panel shows its frame 3 once the bag is open.
class BagPanel : public orv::Clip {
  public:
    BagPanel();
};

// The jar's panel arms the jar's star sockets and shows the jar open once it is.
class JarPanel : public orv::Clip {
  public:
    JarPanel();
};

// The door: its frame 3 (open) runs the level's exit.
class Door : public orv::Clip {
  public:
    Door();
};

}  // namespace room1
