#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clip_family.h"
#include "hand_off.h"
#include "platform/clip.h"
#include "start_faces.h"
#include "start_step.h"

namespace puzzles {

// Buttons that drive the dials: a tap on button k steps dial k (the dials themselves take no
// taps), and sends the button's look child to its frame 2.
struct Drivers {
    std::string container{};        // path from the puzzle to the buttons' parent; "" = puzzle
    std::string prefix = "b";       // b1 .. bN
    std::string lookPrefix = "bu";  // bu1 .. buN beside the buttons; "" when there are none
};

enum class SolvedTest {
    Target,    // every tested dial shows its target face
    AllEqual,  // every dial shows one common face, whichever it is
};

// One set of dials with its own listener and test. Most members have one; a member with
// several rows hands off once every row is solved.
struct DialRow {
    ClipFamily dials{};
    // Face count F of each dial: {} = the dial's frame count, {F} = the same for every dial,
    // else one value per dial.
    std::vector<int> faces{};
    std::optional<Drivers> drivers{};
    // Groups of dial numbers: a tap on any dial of a group sets the whole group to its new face.
    std::vector<std::vector<int>> coupled{};
    StartFaces start{};
    SolvedTest test = SolvedTest::Target;
    // Target face of dial k at [k-1]; 0, or no entry, leaves the dial untested.
    std::vector<int> target{};
};

// Everything that makes a dial lock one room's lock.
struct DialLockMember {
    std::vector<DialRow> rows{};
    std::string initGuard{};             // "" = none
    std::optional<int> armingDelayMs{};  // none: the start step runs at the first frame
    TapEvent tap = TapEvent::Press;
    Gate gate{};
    HandOff handOff{};
};

// The dial lock component. A member class owns one, built in its constructor (when the dials
// of its first frame are in place); the component makes the start step the puzzle's frame-1
// script.
//
// A tap on dial k (or on its driver) steps it to its next face, coupling sets the rest of its
// group to that face, and the tapped row tests itself on the faces as they now are, with the
// gate flags when they are tested with taps. A start that already satisfies the test opens
// nothing until a tap is made, and a code reached before the gate flags were set must be left
// and reached again.
class DialLock {
  public:
    DialLock(orv::Clip& puzzle, DialLockMember member);
    DialLock(const DialLock&) = delete;
    DialLock& operator=(const DialLock&) = delete;

    // The start step hook. The constructor registers it as the frame-1 script (which also
    // stops the clip); a member that needs a frame-1 script of its own calls it from there.
    void firstFrameEntered() { start_.firstFrameEntered(); }

    const DialLockMember& member() const { return member_; }

  private:
    void startStep();
    void arm(int row);
    void lock(int row, bool keepHandCursor);
    void onTap(int row, orv::Event& e);
    void turn(int row, int k);
    int facesOf(const DialRow& row, int k, const orv::Clip& dial) const;
    bool solved(const DialRow& row) const;
    // The clips that take the row's taps: its dials, or their driver buttons.
    ClipFamily tapped(const DialRow& row) const;

    orv::Clip& puzzle_;
    DialLockMember member_;
    std::vector<orv::Handler> handlers_;
    std::shared_ptr<SolutionState> solution_;
    StartStep start_;
};

// A member's clip: the puzzle clip bound to the member's symbol, with its dial lock.
//   class d2puz4 : public puzzles::DialLockClip {
//     public:
//       d2puz4() : DialLockClip({.rows = {{.dials = {"", "n", 3}, .faces = {3},
//                                          .target = {3, 1, 2}}},
//                                ...}) {}
//   };
// bound with library.registerClass<d2puz4>("d2puz4").
class DialLockClip : public orv::Clip {
  public:
    explicit DialLockClip(DialLockMember member) : dialLock(*this, std::move(member)) {}
    DialLock dialLock;
};

}  // namespace puzzles
