#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clip_family.h"
#include "hand_off.h"
#include "neighbour_table.h"
#include "start_faces.h"

namespace puzzles {

// How a tap on a control becomes an input. A control's frame is its look.
enum class InputKind {
    // A tap on control k is the input k; the control shows its lit look (frame 2).
    Press,
    // A tap flips control k between off (frame 1) and on (frame 2). Turning it on is the input
    // k; turning it off again is no input: the progress stays, but the lock opens only once
    // every control is on.
    Switch,
    // A first tap on cell a opens a pair; a second on cell b closes it, the two cells exchange
    // their faces at once and make the input (a, b). With a neighbour table, a pair whose
    // second cell is not a neighbour of the first (the same cell twice included) is no input
    // and changes nothing.
    Pair,
};

// One input of an order: a control, or for pairs the first and the second cell.
struct SequenceInput {
    int first = 0;
    int second = 0;  // pairs only
    bool operator==(const SequenceInput&) const = default;
};

// An order of single controls (press or switch), such as {1, 1, 2, 2}.
std::vector<SequenceInput> inputsInOrder(const std::vector<int>& controls);

// Where the progress through the order lives.
enum class Progress {
    // A count of the steps done, held by the instance: 0 at creation, back to 0 at a wrong
    // input (which does not count as the first step of a new attempt).
    InPuzzle,
    // One level flag per step (the order flag prefix and the step number), set by the
    // control that does the step. Each control carries its step number in the content
    // ("fields": {"step": s}), so the order is authored, not the controls' number order; the
    // member lists no steps. Switching on the control of step s sets flag s when flag s-1 is
    // set, and step 1's when flag 1 is not yet set; anything else is wrong and clears every
    // order flag. So step 1 again is wrong, and a later step switched off and on again is
    // accepted again while the step before it is done. Press or switch inputs only.
    OrderFlags,
    // No count: the faces are the progress. Every listed step is an accepted input, in any
    // order and any number of times; after the last listed step the lock tests the faces
    // against the target.
    Board,
};

// A repeated input of a step already done that is not the next step.
enum class RepeatedInput {
    Wrong,    // throws the progress away like any other wrong input
    NoInput,  // changes nothing; the input's look stays
};

// When the gate flags are tested with the inputs (a gate tested only at the hand-off is the
// shared Gate's own choice).
enum class GateAt {
    EveryStep,  // a step counts only with the gate flags set; without them it is wrong
    End,        // once the last step is done (or every switch is on)
};

// How the controls return to their look after a wrong input.
struct ResetLook {
    // 0: at once; otherwise the wrong input's look shows this long first. A reset that falls
    // due once the puzzle has left the stage does nothing; none is ever cancelled, so inputs
    // made meanwhile are judged at once and the reset still applies when it falls due.
    int delayMs = 0;
    // The look also goes back, after the same delay, after every input that does not complete
    // the order (the accepted ones too); only the look, never the progress.
    bool afterEveryInput = false;
    // "": back to the faces the controls showed when they were armed. Otherwise the prefix of
    // the level's whole-number fields that hold a copy of the faces ("myvar": myvar1 ..
    // myvarN): every tap first copies the faces as they stand into them, and a reset shows
    // the faces they hold when it falls due.
    std::string levelCopy{};
};

// Everything that makes a sequence lock one room's lock: plain data.
struct SequenceLockMember {
    // The controls: prefix1 .. prefixN, in the puzzle or in one container child.
    ClipFamily controls{};
    InputKind input = InputKind::Press;
    // Press: the lit look is an animation played from frame 2 at every press, not a still.
    bool lookPlays = false;
    // Pair: the cells next to each cell; {}: every pair is an input.
    NeighbourTable neighbours{};
    // The order E1 .. En (repeats allowed); for Board, the accepted inputs with the one that
    // triggers the test last. Empty with order flags.
    std::vector<SequenceInput> steps{};
    Progress progress = Progress::InPuzzle;
    std::string orderFlags{};   // OrderFlags: "pv" for pv1 .. pvN
    std::vector<int> target{};  // Board: the face of control k at [k-1]; 0: untested
    StartFaces start{};
    ResetLook reset{};
    RepeatedInput repeat = RepeatedInput::Wrong;
    Gate gate{};
    GateAt gateAt = GateAt::End;
    // The dial lock's shared fields.
    std::string initGuard{};             // "" = none
    std::optional<int> armingDelayMs{};  // none: the start step runs at the first frame
    TapEvent tap = TapEvent::Press;
    HandOff handOff{};
};

}  // namespace puzzles
