#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "face_pair.h"
#include "hand_off.h"
#include "platform/clip.h"
#include "sequence_lock_member.h"
#include "start_step.h"

namespace puzzles {

// The sequence lock component: a lock that opens on inputs made in one fixed order. A member
// class owns one, built in its constructor; the component makes the start step the puzzle's
// frame-1 script.
//
// Every tap first shows its look (a lit button, a flipped switch, two exchanged cells) and is
// then judged: the next step of the order is accepted and its look stays; any other input is
// wrong, throws the progress away and sends every control back to its look (at once or after
// the reset delay). Once the order is complete and the gate flags are set, the shared success
// hand-off runs, one per solution. A member without a lock judges a tap during its hand-off
// like any other (a press after a completed order is wrong and turns every button off), and
// the hand-off still runs whole.
class SequenceLock {
  public:
    SequenceLock(orv::Clip& puzzle, SequenceLockMember member);
    SequenceLock(const SequenceLock&) = delete;
    SequenceLock& operator=(const SequenceLock&) = delete;

    // The start step hook (see DialLock::firstFrameEntered).
    void firstFrameEntered() { start_.firstFrameEntered(); }

    const SequenceLockMember& member() const { return member_; }

  private:
    enum class Verdict {
        Accepted,  // the next step
        Again,     // a repeated step that counts as no input
        Wrong,
    };

    void startStep();
    void onTap(orv::Event& e);
    // Shows the tap's look and gives its input, or nothing for a tap that is no input.
    std::optional<SequenceInput> take(int k);
    Verdict judge(const SequenceInput& in, PuzzleHost& host);
    Verdict judgeOrderFlag(int control, PuzzleHost& host);
    bool complete(const SequenceInput& in, PuzzleHost& host) const;
    bool allOn() const;
    bool stepGateOpen(const PuzzleHost& host) const;
    bool endGateOpen(const PuzzleHost& host) const;
    void throwProgressAway(PuzzleHost& host);
    void resetLook();
    void showResetLook();
    void lock(bool keepHandCursor);
    std::string orderFlag(int step) const;

    orv::Clip& puzzle_;
    SequenceLockMember member_;
    orv::Handler handler_;
    int done_ = 0;  // steps done, for progress in the puzzle
    FacePair pair_;
    std::vector<int> startLook_;  // the faces shown when the controls were armed
    std::vector<int> stepOf_;     // order flags: the step control k carries, at [k-1]
    std::shared_ptr<SolutionState> solution_;
    StartStep start_;
};

// A member's clip: the puzzle clip bound to the member's symbol, with its sequence lock.
//   class lev3_puzzle5 : public puzzles::SequenceLockClip {
//     public:
//       lev3_puzzle5() : SequenceLockClip({.controls = {"", "d", 9},
//                                          .steps = puzzles::inputsInOrder({1, 2, ...}),
//                                          ...}) {}
//   };
class SequenceLockClip : public orv::Clip {
  public:
    explicit SequenceLockClip(SequenceLockMember member) : sequenceLock(*this, std::move(member)) {}
    SequenceLock sequenceLock;
};

}  // namespace puzzles
