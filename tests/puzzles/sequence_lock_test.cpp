// Sequence locks as tables of members (see dial_lock_test.cpp for the form of a row): the
// tablet's nine buttons, the two switch boxes whose controls carry their order, the count
// puzzle, the arrow slots and the path boards.

#include <gtest/gtest.h>

#include "member_content.h"
#include "platform/errors.h"
#include "puzzle_world.h"

using namespace puzzles;
using puzzletest::Content;

namespace {

// Nine buttons pressed in number order, armed 100 ms after creation, no lock; the request at
// the ninth press, the screen moved on 200 ms later.
SequenceLockMember tabletLock() {
    // The row has no lock step, so the buttons still answer during the 200 ms between the ninth
    // press and the flag. The cases rely on this: a press 100 ms into that window turns every
    // button off, yet the flag and the frame change still arrive on time. A lock added at
    // detection would also break the check that d1 still listens after the ninth press.
    return {.controls = {"", "d", 9},
            .steps = inputsInOrder({1, 2, 3, 4, 5, 6, 7, 8, 9}),
            .armingDelayMs = 100,
            .handOff = {.atDetection = {step::interstitial()},
                        .delayMs = 200,
                        .delayed = {step::setFlag("open3"), step::toFrame("m", 2)}}};
}

// The guard is the same flag that the tablet's own hand-off sets, so a tablet already opened is
// not armed again. The case sets open3 ahead of the 100 ms wait and then expects no hand on d1 and
// no reaction to a tap.
SequenceLockMember guardedTabletLock() {
    SequenceLockMember m = tabletLock();
    m.initGuard = "open3";
    return m;
}

// Six springs whose order the content gives; progress as order flags, hand-off at once.
SequenceLockMember springBox() {
    // The row names no steps, so the order must come from the step numbers in the content.
    // Progress lives on the level as ps1 to ps6, and a spring switched off keeps its flag. Opening
    // takes both all six flags and all six springs on: with sp4 switched off again, finishing the
    // order sets ps6 but leaves the box shut until sp4 is back on. Switching step 1 on a second
    // time clears the progress instead.
    return {.controls = {"springbox", "sp", 6},
            .input = InputKind::Switch,
            .progress = Progress::OrderFlags,
            .orderFlags = "ps",
            .handOff = {.delayed = {step::setFlag("open10"), step::toFrame("m/springbox", 2),
                                    step::interstitial()}}};
}

// sp1 .. sp6 carry steps 4 1 6 2 5 3: the order is sp2 sp4 sp6 sp1 sp5 sp3.
const std::vector<int> kSpringSteps = {4, 1, 6, 2, 5, 3};

// The number at index k - 1 is the step carried by spring k, so the second entry, 1, makes sp2 the
// first to press. The fault cases pass their own lists to break the order. The cases expect the
// springs to be gone once the box stands at frame 2, which is why their last press is a bare down:
// a full tap would look for a spring that no longer exists.
Content springContent(const std::vector<int>& steps = kSpringSteps) {
    return {puzzletest::containerChild("springbox", "springbox"),
            R"("springbox": {"frames": 2, "size": [10, 10], "children": [)" +
                puzzletest::orderClips("sp", steps, 1) + "]}"};
}

// Sixteen buttons two containers deep; the box itself turns to its open frame.
SequenceLockMember buttonBox() {
    // The prefix pv keeps this box's progress apart from the spring box's ps flags on the same
    // level; with a shared prefix, one box's presses would count in the other. The frame change
    // goes to the member itself, not to the container of the buttons, so opening removes pan_puz
    // and brings up frame 2 with the pickup.
    return {.controls = {"pan_puz/puy", "b", 16},
            .input = InputKind::Switch,
            .progress = Progress::OrderFlags,
            .orderFlags = "pv",
            .handOff = {
                .delayed = {step::setFlag("open9"), step::toFrame("m", 2), step::interstitial()}}};
}

// b1 .. b16 carry 5 12 1 9 16 3 14 7 10 2 15 6 11 4 13 8: the order is b3 b10 b6 b14 b1 b12
// b8 b16 b4 b9 b13 b2 b15 b7 b11 b5.
Content buttonContent() {
    // The nesting has to match the control path of the row: pan_puz holds puy, and puy holds b1 to
    // b16. Placing pan_puz on frame 1 alone is what lets the case expect it to be gone after the
    // hand-off.
    return {R"({"name": "pan_puz", "symbol": "panpuz", "frames": 1})",
            puzzletest::containerSymbol("panpuz", puzzletest::containerChild("puy", "puy")) + "," +
                puzzletest::containerSymbol(
                    "puy", puzzletest::orderClips(
                               "b", {5, 12, 1, 9, 16, 3, 14, 7, 10, 2, 15, 6, 11, 4, 13, 8}))};
}

// Not a room's member: the spring box with its order held by the puzzle, where a spring of a
// step already done switched on again counts as no input.
SequenceLockMember springsCountedInThePuzzle() {
    // The steps list controls by step, the reverse of the content's list of steps by control: step
    // 1 is control 2 here, while there the second entry is 1. Both describe the same order. A
    // repeat changes the look but not the progress. After 2 4 6 1 5, switching sp2 off and
    // pressing sp3 completes the order with one spring off, so nothing opens; switching sp2 on
    // again then opens the box. The hand-off changes no frame, so the springs remain and that last
    // press can be a full tap.
    return {.controls = {"springbox", "sp", 6},
            .input = InputKind::Switch,
            .steps = inputsInOrder({2, 4, 6, 1, 5, 3}),
            .repeat = RepeatedInput::NoInput,
            .handOff = {.delayed = {step::setFlag("open10"), step::interstitial()}}};
}

// A rhythm of nine taps on four buttons, each tap playing its button's animation and every
// look put back 1200 ms later; the clue is tested once the rhythm is complete.
SequenceLockMember countPuzzle() {
    // The rhythm is s1 twice, s2 four times, s3 once and s4 twice. A wrong tap drops the progress
    // and is not taken as the first tap of a new attempt: after a third s1, all nine taps are
    // needed again. If ph5 is missing at the ninth tap, nothing opens, and the following tap is
    // spent on starting over. Putting the looks back after 1200 ms leaves the steps done, so a
    // slow player keeps the progress.
    return {.controls = {"puz", "s", 4},
            .lookPlays = true,
            .steps = inputsInOrder({1, 1, 2, 2, 2, 2, 3, 4, 4}),
            .reset = {.delayMs = 1200, .afterEveryInput = true},
            .gate = {{"ph5"}},
            .armingDelayMs = 300,
            .handOff = {.atDetection = {step::lock(), step::interstitial()},
                        .delayMs = 200,
                        .delayed = {step::setFlag("opendiamnd"), step::consume("freefun2"),
                                    step::toFrame("panel/box", 3)}}};
}

// Only the buttons are placed under the member. The hand-off's target panel/box is a path from the
// level, outside m, so it is not part of this content.
Content countContent() {
    return {puzzletest::containerChild("puz", "countbuttons"),
            puzzletest::containerSymbol("countbuttons", puzzletest::family("s", 4, 6))};
}

// Six ordered exchanges of three slots, the clue tested with every pair, a wrong pair undone
// 300 ms later from the level's copy of the faces; no lock.
SequenceLockMember arrowPuzzle() {
    // Each step is a pair of slots in tapping order, so {2, 1} and {1, 2} are different steps.
    // From faces 2 3 4 the six exchanges give 3 2 4, 3 4 2, 4 3 2, 4 2 3, 2 4 3 and 2 3 4 again.
    // The end looks like the start, so the faces cannot show progress; the slots tapped do, and
    // empty slots solve the puzzle as well. The copy in myvar1 to myvar3 holds the faces from
    // before the exchange. A tap during the 300 ms wait rewrites it, and the undo then keeps the
    // wrong exchange.
    return {.controls = {"puz", "s", 3},
            .input = InputKind::Pair,
            .steps = {{2, 1}, {2, 3}, {1, 2}, {2, 3}, {2, 1}, {2, 3}},
            .reset = {.delayMs = 300, .levelCopy = "myvar"},
            .gate = {{"ph43"}},
            .gateAt = GateAt::EveryStep,
            .handOff = {.delayMs = 400,
                        .delayed = {step::setFlag("openstk"), step::consume("freefun7"),
                                    step::toFrame("opener", 2), step::interstitial()}}};
}

// The slots as the level leaves them: the three pieces in (faces 2, 3, 4), or empty.
Content arrowContent(bool filled) {
    // Builds the JSON entries for s1 to s3 by hand because each slot needs its own start face.
    std::string slots;
    // Slot k sits at x = 50 * (k - 1), that is 0, 50 and 100, which gives each slot its own
    // centre, where the taps land. When filled, it starts on frame k + 1, so the faces read 2 3 4;
    // otherwise the start frame is left out and the case expects 1 1 1. The comma goes before
    // every entry but the first to keep the list valid JSON.
    for (int k = 1; k <= 3; ++k)
        slots += std::string(k > 1 ? "," : "") + R"({"name": "s)" + std::to_string(k) +
                 R"(", "symbol": "f4", "at": [)" + std::to_string(50 * (k - 1)) + ", 0]" +
                 (filled ? R"(, "startFrame": )" + std::to_string(k + 1) : "") + "}";
    return {puzzletest::containerChild("puz", "slots"),
            puzzletest::containerSymbol("slots", slots)};
}

// The twelve taps of the arrow order.
const char* kArrowOrder =
    "tap m/puz/s2; tap m/puz/s1; tap m/puz/s2; tap m/puz/s3; tap m/puz/s1; tap m/puz/s2;"
    "tap m/puz/s2; tap m/puz/s3; tap m/puz/s2; tap m/puz/s1; tap m/puz/s2; tap m/puz/s3";

// A marked tile moved along a path on a 3 x 3 board; the board itself is the progress.
std::vector<int> markedOn(int cell) {
    // Cells count from 1, row by row, while the vector counts from 0. For cell 4 the result is 1 1
    // 1 2 1 1 1 1 1. The cell must be 1 to 9, as the index is not checked.
    std::vector<int> faces(9, 1);
    faces[static_cast<size_t>(cell - 1)] = 2;
    return faces;
}

// The moves are a set of allowed exchanges rather than a strict order; making the last one in the
// list tests the board against the target. On the first board, tapping 5 then 2 while the mark is
// still on 4 swaps two plain cells, so the test fails without any reset. Making 4-5 and then 5-2
// afterwards solves it. A move may also be repeated: 4-5 with the mark on 5 carries it back to 4.
SequenceLockMember pathPuzzle(std::vector<SequenceInput> moves, int target, std::string openFlag) {
    // The empty first row of neighbours fills index 0, so that a cell's number is its row: row 4
    // lists 1, 5 and 7. A pair that is not in the table, or the same cell twice, is dropped
    // without a reset. A wrong move between neighbours does show, and 300 ms later the board
    // returns to its start rather than to the position before the move: 4 to 5 to 6 ends on 4.
    // Without ph16 even a move on the path counts as wrong.
    return {.controls = {"puz", "s", 9},
            .input = InputKind::Pair,
            .neighbours = {{},
                           {2, 4},
                           {1, 3, 5},
                           {2, 6},
                           {1, 5, 7},
                           {2, 4, 6, 8},
                           {3, 5, 9},
                           {4, 8},
                           {5, 7, 9},
                           {6, 8}},
            .steps = std::move(moves),
            .progress = Progress::Board,
            .target = markedOn(target),
            .start = StartFaces::fixed(markedOn(4)),
            .reset = {.delayMs = 300},
            .gate = {{"ph16"}},
            .gateAt = GateAt::EveryStep,
            .handOff = {.atDetection = {step::lock(), step::interstitial()},
                        .delayMs = 300,
                        .delayed = {step::setFlag(std::move(openFlag)), step::consume("freefun6"),
                                    step::scene("s3")}}};
}

// The mark goes 4, 5, 2: right, then up.
SequenceLockMember firstPath() {
    return pathPuzzle({{4, 5}, {5, 2}}, 2, "openplace1");
}
// The mark goes 4, 7, 8: down, then right. The first board's opening move 4-5 is wrong here, and
// the case waits out its reset before it plays the real path.
SequenceLockMember secondPath() {
    return pathPuzzle({{4, 7}, {7, 8}}, 8, "openplace2");
}
// The mark goes 4, 1, 2, 3. With three moves this board can show that the order is free: playing
// 4-1 and then 2-3 is accepted but leaves the mark on 1, and 1-2 followed by 2-3 still solves it.
SequenceLockMember thirdPath() {
    return pathPuzzle({{4, 1}, {1, 2}, {2, 3}}, 3, "openplace3");
}

// One content serves all three boards, because the start position comes from the member's row and
// not from the clips.
Content boardContent() {
    return {puzzletest::containerChild("puz", "board"),
            puzzletest::containerSymbol("board", puzzletest::family("s", 9, 2))};
}

// One row of the table: the member under test, the clips it works on, and the script that plays
// and checks it. The control path in the member must match the names in the content, and the
// script's paths must match both.
struct SequenceCase {
    std::string name;
    SequenceLockMember member;
    Content content;
    std::string script;
    // The pickup's name, handed to the member's factory. Cases that name "thing" expect it armed
    // once the member reaches frame 2, either as pickup_thing in the log or as a hand on m/thing.
    // The default lets the other rows leave it out.
    std::string reward = "";
};

// For members whose controls need no extra symbols. The member is not kept on every scene, which
// the case that leaves during the hand-off depends on: moving to s2 must take the tablet away
// while its 200 ms are still running.
Content onScene(std::string children) {
    return {std::move(children), "", false};
}

// Virtual time moves only through wait, so the scripts can pin a delay from both sides: for the
// tablet's 200 ms, the log is still empty after wait 199 and filled after one more. Each log check
// covers only what came since the previous one, so removing a check in the middle of a script
// changes what the next one must list.
const std::vector<SequenceCase>& sequenceCases() {
    // Built once, on the first call, and then shared by reference; the cases must not change it.
    static const std::vector<SequenceCase> cases = {
        // The tablet's nine buttons.
        {"ButtonsInNumberOrderOpenAfterTheHandOffDelay", tabletLock(),
         onScene(puzzletest::family("d", 9, 2)), R"(
            wait 99; tap m/d1; expect faces m/d 1; expect hand m/d1 0
            wait 1; expect hand m/d9 1
            tap m/d1; tap m/d2; tap m/d3; tap m/d4; tap m/d5; tap m/d6; tap m/d7; tap m/d8
            expect faces m/d 2 2 2 2 2 2 2 2 1; expect log -
            tap m/d9; expect log ad; expect faces m/d 2 2 2 2 2 2 2 2 2; expect listens m/d1 1
            wait 199; expect log -
            wait 1; expect log set_open3,pickup_thing; expect frame m 2; expect adtimes 100)",
         "thing"},
        {"APressOnALitButtonOrOutOfOrderTurnsEveryButtonOff", tabletLock(),
         onScene(puzzletest::family("d", 9, 2)), R"(
            wait 100; tap m/d1; expect faces m/d 2 1; tap m/d1; expect faces m/d 1 1
            tap m/d1; expect faces m/d 2 1
            tap m/d3; expect faces m/d 1 1 1 1 1 1 1 1 1
            tap m/d2; expect faces m/d 1 1 1 1 1 1 1 1 1
            tap m/d1; tap m/d2; tap m/d3; tap m/d2; expect faces m/d 1 1 1 1 1 1 1 1 1
            tap m/d1; tap m/d2; tap m/d3; tap m/d4; tap m/d5; tap m/d6; tap m/d7; tap m/d8
            expect log -; tap m/d9; expect log ad)"},
        {"APressDuringTheHandOffTurnsEveryButtonOffAndTheHandOffStillRuns", tabletLock(),
         onScene(puzzletest::family("d", 9, 2)), R"(
            wait 100
            tap m/d1; tap m/d2; tap m/d3; tap m/d4; tap m/d5; tap m/d6; tap m/d7; tap m/d8
            tap m/d9; expect log ad
            wait 100; tap m/d4; expect faces m/d 1 1 1 1 1 1 1 1 1
            # solved again while the first hand-off is on its way: no second one
            tap m/d1; tap m/d2; tap m/d3; tap m/d4; tap m/d5; tap m/d6; tap m/d7; tap m/d8
            tap m/d9; expect log -
            wait 100; expect log set_open3,pickup_thing; expect frame m 2
            wait 1000; expect ads 1)",
         "thing"},
        {"LeavingDuringTheHandOffStillCompletesItOnTheLevel", tabletLock(),
         onScene(puzzletest::family("d", 9, 2)), R"(
            wait 100
            tap m/d1; tap m/d2; tap m/d3; tap m/d4; tap m/d5; tap m/d6; tap m/d7; tap m/d8
            tap m/d9; expect log ad
            scene s2; wait 200; expect log enter_s2,set_open3; expect flag open3 1)"},
        {"AnInitGuardSetKeepsTheButtonsUnarmed", guardedTabletLock(),
         onScene(puzzletest::family("d", 9, 2)), R"(
            flag open3 1; wait 100; expect hand m/d1 0; tap m/d1; expect faces m/d 1
            expect log -)"},

        // The spring box: the springs' own step numbers are the order.
        {"SpringsInTheirAuthoredOrderOpenTheBoxAtOnce", springBox(), springContent(), R"(
            tap m/springbox/sp2; expect log set_ps1; expect faces m/springbox/sp 1 2 1 1 1 1
            tap m/springbox/sp4; tap m/springbox/sp6; tap m/springbox/sp1; tap m/springbox/sp5
            expect log set_ps2,set_ps3,set_ps4,set_ps5
            # the press that opens the box takes its springs away: no release follows
            down m/springbox/sp3; expect log set_ps6,set_open10,ad; expect frame m/springbox 2
            expect exists m/springbox/sp1 0; expect adtimes 0)"},
        {"TheNumberOrderIsNotTheOrder", springBox(), springContent(), R"(
            tap m/springbox/sp1; expect faces m/springbox/sp 1 1 1 1 1 1; expect log -
            tap m/springbox/sp2; expect log set_ps1
            tap m/springbox/sp6; expect faces m/springbox/sp 1 1 1 1 1 1; expect log clear_ps1)"},
        {"StepOneOnOffAndOnAgainThrowsTheProgressAway", springBox(), springContent(), R"(
            tap m/springbox/sp2; tap m/springbox/sp4; expect log set_ps1,set_ps2
            tap m/springbox/sp2; expect faces m/springbox/sp 1 1 1 2 1 1; expect flag ps1 1
            expect log -
            tap m/springbox/sp2; expect faces m/springbox/sp 1 1 1 1 1 1
            expect log clear_ps1,clear_ps2)"},
        {"ALaterStepOffAndOnKeepsItsFlagAndEverySpringMustBeOn", springBox(), springContent(),
         R"(
            tap m/springbox/sp2; tap m/springbox/sp4; tap m/springbox/sp4; expect flag ps2 1
            expect faces m/springbox/sp 1 2 1 1 1 1
            tap m/springbox/sp6; tap m/springbox/sp1; tap m/springbox/sp5; tap m/springbox/sp3
            expect log set_ps1,set_ps2,set_ps3,set_ps4,set_ps5,set_ps6
            expect frame m/springbox 1; expect ads 0
            down m/springbox/sp4; expect log set_open10,ad; expect frame m/springbox 2)"},
        {"EachBoxKeepsToItsOwnOrderFlags", springBox(), springContent(), R"(
            flag pv1 1; flag pv2 1
            tap m/springbox/sp4; expect faces m/springbox/sp 1 1 1 1 1 1; expect log -
            tap m/springbox/sp2; tap m/springbox/sp1; expect log set_ps1,clear_ps1
            expect flag pv1 1; expect flag pv2 1)"},
        {"AStepOutOfTurnClearsEveryFlagThenTheWholeOrderOpensTheBox", buttonBox(), buttonContent(),
         R"(
            tap m/pan_puz/puy/b3; tap m/pan_puz/puy/b10; tap m/pan_puz/puy/b6
            tap m/pan_puz/puy/b14; tap m/pan_puz/puy/b1
            expect log set_pv1,set_pv2,set_pv3,set_pv4,set_pv5
            tap m/pan_puz/puy/b8
            expect log clear_pv1,clear_pv2,clear_pv3,clear_pv4,clear_pv5
            expect faces m/pan_puz/puy/b 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1
            tap m/pan_puz/puy/b3; tap m/pan_puz/puy/b10; tap m/pan_puz/puy/b6
            tap m/pan_puz/puy/b14; tap m/pan_puz/puy/b1; tap m/pan_puz/puy/b12
            tap m/pan_puz/puy/b8; tap m/pan_puz/puy/b16; tap m/pan_puz/puy/b4
            tap m/pan_puz/puy/b9; tap m/pan_puz/puy/b13; tap m/pan_puz/puy/b2
            tap m/pan_puz/puy/b15; tap m/pan_puz/puy/b7; tap m/pan_puz/puy/b11
            expect faces m/pan_puz/puy/b 2 2 2 2 1 2 2 2 2 2 2 2 2 2 2 2; expect ads 0
            down m/pan_puz/puy/b5; expect flag pv16 1; expect flag open9 1; expect frame m 2
            expect exists m/pan_puz 0; expect hand m/thing 1; expect ads 1)",
         "thing"},
        {"AnOrderKeptInThePuzzleWhereARepeatIsNoInput", springsCountedInThePuzzle(),
         springContent(), R"(
            tap m/springbox/sp2; tap m/springbox/sp2; expect faces m/springbox/sp 1 1 1 1 1 1
            tap m/springbox/sp2; tap m/springbox/sp4; tap m/springbox/sp2
            expect faces m/springbox/sp 1 1 1 2 1 1
            tap m/springbox/sp1; expect faces m/springbox/sp 1 1 1 1 1 1
            tap m/springbox/sp2; tap m/springbox/sp4; tap m/springbox/sp6; tap m/springbox/sp1
            tap m/springbox/sp5; tap m/springbox/sp2; tap m/springbox/sp3; expect log -
            tap m/springbox/sp2; expect log set_open10,ad)"},

        // The count puzzle.
        {"TheRhythmWithItsClueOpensTheBox200msAfterTheNinthTap", countPuzzle(), countContent(),
         R"(
            flag ph5 1; wait 299; tap m/puz/s1; expect faces m/puz/s 1; wait 1
            tap m/puz/s1; expect frame m/puz/s1 2; expect playing m/puz/s1 1
            tap m/puz/s1; tap m/puz/s2 4; tap m/puz/s3; tap m/puz/s4; expect log -
            tap m/puz/s4; expect log ad; expect listens m/puz/s1 0; expect hand m/puz/s4 0
            wait 199; expect log -
            wait 1; expect log set_opendiamnd,consume_freefun2; expect frame panel/box 3)"},
        {"EveryTapPlaysAndEveryLookGoesBack1200msLater", countPuzzle(), countContent(), R"(
            flag ph5 1; wait 300
            tap m/puz/s3; expect playing m/puz/s3 1
            wait 1199; expect playing m/puz/s3 1
            wait 1; expect faces m/puz/s 1 1 1 1; expect playing m/puz/s3 0
            # an accepted tap's look goes back too, its step stays done
            tap m/puz/s1; wait 1200; expect frame m/puz/s1 1; expect playing m/puz/s1 0
            tap m/puz/s1; tap m/puz/s2 4; tap m/puz/s3; tap m/puz/s4 2; expect log ad)"},
        {"AWrongTapDoesNotStartANewAttempt", countPuzzle(), countContent(), R"(
            flag ph5 1; wait 300
            tap m/puz/s1 3; tap m/puz/s1 2; tap m/puz/s2 4; tap m/puz/s3; tap m/puz/s4
            expect log -; tap m/puz/s4; expect log ad)"},
        {"TheRhythmWithoutItsClueOpensNothingAndTheNextTapStartsOver", countPuzzle(),
         countContent(), R"(
            wait 300; tap m/puz/s1 2; tap m/puz/s2 4; tap m/puz/s3; tap m/puz/s4
            wait 1300; tap m/puz/s4; expect log -
            # the ninth tap started no reset of the looks
            wait 1200; expect playing m/puz/s4 1
            flag ph5 1; tap m/puz/s4; expect log -
            tap m/puz/s1 2; tap m/puz/s2 4; tap m/puz/s3; tap m/puz/s4 2; expect log ad)"},
        {"ALookResetDueAfterThePuzzleLeftDoesNothing", countPuzzle(), countContent(), R"(
            wait 300; tap m/puz/s2; keep; scene s2; wait 1200
            expect frame kept/puz/s2 2; expect playing kept/puz/s2 1)"},

        // The arrow slots.
        {"SixPairsInOrderHandOff400msAfterTheTwelfthTapAndAgain", arrowPuzzle(),
         arrowContent(true), std::string(R"(
            flag ph43 1
            tap m/puz/s2; expect faces m/puz/s 2 3 4; expect number myvar2 3
            tap m/puz/s1; expect faces m/puz/s 3 2 4
            tap m/puz/s2; tap m/puz/s3; expect faces m/puz/s 3 4 2
            tap m/puz/s1; tap m/puz/s2; expect faces m/puz/s 4 3 2
            tap m/puz/s2; tap m/puz/s3; expect faces m/puz/s 4 2 3
            tap m/puz/s2; tap m/puz/s1; expect faces m/puz/s 2 4 3
            tap m/puz/s2; tap m/puz/s3; expect faces m/puz/s 2 3 4
            expect number myvar1 2; expect number myvar2 4; expect number myvar3 3
            wait 399; expect log -
            wait 1; expect log set_openstk,consume_freefun7,ad; expect frame opener 2
            expect listens m/puz/s1 1
            # nothing is locked: a further pair is wrong and undone, the order again repeats
            tap m/puz/s2; tap m/puz/s1; expect faces m/puz/s 3 2 4
            wait 300; expect faces m/puz/s 2 3 4
            )") + kArrowOrder + R"(
            wait 400; expect log set_openstk,consume_freefun7,ad; expect ads 2)"},
        {"TheOrderCountsTheSlotsTappedNotTheirFaces", arrowPuzzle(), arrowContent(false),
         std::string("flag ph43 1;") + kArrowOrder + R"(
            expect faces m/puz/s 1 1 1; wait 400; expect log set_openstk,consume_freefun7,ad)"},
        {"AWrongFirstPairShowsFor300msThenTheLevelCopyUndoesIt", arrowPuzzle(),
         arrowContent(true), std::string(R"(
            flag ph43 1
            tap m/puz/s1; tap m/puz/s2; expect faces m/puz/s 3 2 4
            expect number myvar1 2; expect number myvar2 3; expect number myvar3 4
            wait 299; expect faces m/puz/s 3 2 4
            wait 1; expect faces m/puz/s 2 3 4
            )") + kArrowOrder + R"(
            wait 400; expect log set_openstk,consume_freefun7,ad)"},
        {"TwoTapsOnOneSlotAreAWrongPair", arrowPuzzle(), arrowContent(true), R"(
            flag ph43 1
            tap m/puz/s2; tap m/puz/s1; expect faces m/puz/s 3 2 4
            tap m/puz/s2; tap m/puz/s2; expect faces m/puz/s 3 2 4
            tap m/puz/s2; tap m/puz/s3; expect faces m/puz/s 3 4 2
            wait 300; expect faces m/puz/s 3 2 4; wait 1000; expect ads 0)"},
        {"WithoutItsClueEveryPairIsWrong", arrowPuzzle(), arrowContent(true), R"(
            tap m/puz/s2; tap m/puz/s1; expect faces m/puz/s 3 2 4
            wait 300; expect faces m/puz/s 2 3 4)"},
        {"ATapDuringTheUndoRewritesTheCopyItApplies", arrowPuzzle(), arrowContent(true), R"(
            flag ph43 1
            tap m/puz/s1; tap m/puz/s2; expect faces m/puz/s 3 2 4
            wait 100; tap m/puz/s3; expect number myvar1 3; expect number myvar2 2
            wait 200; expect faces m/puz/s 3 2 4)"},
        {"AnUndoDueAfterThePuzzleLeftDoesNothing", arrowPuzzle(), arrowContent(true), R"(
            tap m/puz/s1; tap m/puz/s2; keep; scene s2; wait 300
            expect faces kept/puz/s 3 2 4; expect number myvar1 2)"},

        // The path boards.
        {"ThePathMovesSolveAndMayBeMadeAgain", firstPath(), boardContent(), R"(
            flag ph16 1; expect faces m/puz/s 1 1 1 2 1 1 1 1 1
            tap m/puz/s4; tap m/puz/s5; expect faces m/puz/s 1 1 1 1 2 1 1 1 1
            tap m/puz/s4; tap m/puz/s5; expect faces m/puz/s 1 1 1 2 1 1 1 1 1
            tap m/puz/s4; tap m/puz/s5; wait 300; expect faces m/puz/s 1 1 1 1 2 1 1 1 1
            expect log -
            tap m/puz/s5; tap m/puz/s2; expect faces m/puz/s 1 2 1 1 1 1 1 1 1; expect log ad
            expect listens m/puz/s1 0; expect hand m/puz/s9 0
            wait 299; expect log -
            wait 1; expect log set_openplace1,consume_freefun6,enter_s3)"},
        {"AMoveOffThePathShowsThenTheBoardGoesBackToItsStart", firstPath(), boardContent(), R"(
            flag ph16 1; tap m/puz/s4; tap m/puz/s5; tap m/puz/s5; tap m/puz/s6
            expect faces m/puz/s 1 1 1 1 1 2 1 1 1
            wait 299; expect faces m/puz/s 1 1 1 1 1 2 1 1 1
            wait 1; expect faces m/puz/s 1 1 1 2 1 1 1 1 1)"},
        {"CellsThatAreNotNeighboursAreNoInput", firstPath(), boardContent(), R"(
            flag ph16 1; tap m/puz/s4; tap m/puz/s6; tap m/puz/s4; tap m/puz/s4
            wait 300; expect faces m/puz/s 1 1 1 2 1 1 1 1 1
            tap m/puz/s4; tap m/puz/s5; tap m/puz/s5; tap m/puz/s9; wait 300
            expect faces m/puz/s 1 1 1 1 2 1 1 1 1
            tap m/puz/s5; tap m/puz/s2; expect log ad)"},
        {"TheLastMoveWithTheTileElsewhereTestsTheBoardAndFails", firstPath(), boardContent(),
         R"(
            flag ph16 1; tap m/puz/s5; tap m/puz/s2; expect faces m/puz/s 1 1 1 2 1 1 1 1 1
            expect log -
            tap m/puz/s4; tap m/puz/s5; tap m/puz/s5; tap m/puz/s2; expect log ad)"},
        {"WithoutItsClueEveryMoveIsWrong", firstPath(), boardContent(), R"(
            tap m/puz/s4; tap m/puz/s5; expect faces m/puz/s 1 1 1 1 2 1 1 1 1
            wait 300; expect faces m/puz/s 1 1 1 2 1 1 1 1 1)"},
        {"AcceptedMovesInAnyOrder", thirdPath(), boardContent(), R"(
            flag ph16 1; tap m/puz/s4; tap m/puz/s1; tap m/puz/s2; tap m/puz/s3
            expect faces m/puz/s 2 1 1 1 1 1 1 1 1; expect log -
            tap m/puz/s1; tap m/puz/s2; tap m/puz/s2; tap m/puz/s3
            expect faces m/puz/s 1 1 2 1 1 1 1 1 1; expect log ad
            wait 300; expect log set_openplace3,consume_freefun6,enter_s3)"},
        {"EachBoardHasItsOwnPath", secondPath(), boardContent(), R"(
            flag ph16 1; tap m/puz/s4; tap m/puz/s5; wait 300
            tap m/puz/s4; tap m/puz/s7; tap m/puz/s7; tap m/puz/s8; expect log ad
            wait 300; expect log set_openplace2,consume_freefun6,enter_s3)"},
    };
    return cases;
}

// GoogleTest finds this overload through the namespace of SequenceCase and prints the case's name
// in its messages, instead of a dump of the struct's bytes. It has to stay in the same namespace
// as the struct.
void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class SequenceLockMembers : public testing::TestWithParam<SequenceCase> {};

TEST_P(SequenceLockMembers, PlayTheScript) {
    const SequenceCase& c = GetParam();
    // Each case gets a world of its own, so flags, log, scene and virtual time never carry over
    // from one row to another.
    puzzletest::PuzzleWorld world(c.content, puzzletest::sequenceMember(c.member, c.reward));
    // There is no assertion here because the world itself reports each failed expectation together
    // with its command.
    world.run(c.script);
}

// The row's name becomes the last part of the test's name, so it must be unique in the table and
// hold only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, SequenceLockMembers, testing::ValuesIn(sequenceCases()),
                         [](const testing::TestParamInfo<SequenceCase>& info) {
                             return info.param.name;
                         });

// The order of a switch box is authored: every fault in it names the file, the control's clip
// path and its name.
struct OrderFault {
    std::string name;
    Content content;
    // How many controls the member's row claims, which may differ from what the content places: 7
    // against six springs is one of the faults.
    int controls;
    // Pieces of text that must all occur in the error message, in whatever order.
    std::vector<std::string> named;
};

class SequenceLockOrderFaults : public testing::TestWithParam<OrderFault> {};

TEST_P(SequenceLockOrderFaults, AreLoudContentErrors) {
    const OrderFault& f = GetParam();
    SequenceLockMember m = springBox();
    // Only the count varies between the faults; everything else stays the working spring box, so
    // the error can only come from the order or from the number of controls.
    m.controls.count = f.controls;
    puzzletest::PuzzleWorld world(f.content, puzzletest::sequenceMember(m));
    try {
        // The level is started directly rather than through a script, since what start throws is
        // passed on to the caller and can be caught here.
        world.start();
        // Reached only when the start went through, which means that the fault in the content was
        // accepted silently.
        ADD_FAILURE() << "no content error";
    } catch (const orv::ContentError& e) {
        std::string what = e.what();
        // Checks every piece even after one is missing, so that a single run shows everything the
        // message lacks.
        for (const std::string& part : f.named)
            EXPECT_NE(what.find(part), std::string::npos) << part << " not in: " << what;
    }
}

// The faults in turn: sp3 has no step beside sp1 and sp2 with 2 and 1; sp5 carries 1, which sp2
// already has, so both must be named; sp3 carries 7 where six controls allow 1 to 6; and a count
// of 7 asks for an sp7 that is not placed. That last one has no clip of its own to point at, so
// the message is expected to give the member's path and the name looked for.
INSTANTIATE_TEST_SUITE_P(
    Table, SequenceLockOrderFaults,
    testing::Values(OrderFault{"AControlWithoutAStepNumber",
                               {puzzletest::containerChild("springbox", "springbox"),
                                R"("springbox": {"frames": 2, "size": [10, 10], "children": [)" +
                                    puzzletest::orderClips("sp", {2, 1}, 1) + "," +
                                    R"({"name": "sp3", "symbol": "f2", "frames": 1}]})"},
                               3,
                               {"puzzle-test.json:", "level/m/springbox/sp3", "'sp3'",
                                "no step number"}},
                    OrderFault{"AStepCarriedTwice",
                               springContent({4, 1, 6, 2, 1, 3}),
                               6,
                               {"puzzle-test.json:", "level/m/springbox/sp5", "'sp5'", "'sp2'"}},
                    OrderFault{"AStepOutsideTheOrder",
                               springContent({4, 1, 7, 2, 5, 3}),
                               6,
                               {"puzzle-test.json:", "level/m/springbox/sp3", "step 7", "1 to 6"}},
                    OrderFault{"AControlTheContentDoesNotPlace",
                               springContent(),
                               7,
                               {"puzzle-test.json", "level/m", "springbox/sp7'"}}),
    [](const testing::TestParamInfo<OrderFault>& info) { return info.param.name; });

// An order flag stands for the step of one control, and a pair has two, so the combination must be
// refused. This is a fault in the member's row and not in the content, hence a different error
// type from the cases above.
TEST(SequenceLockMember, OrderFlagsNeedSingleControlInputs) {
    SequenceLockMember m = springBox();
    m.input = InputKind::Pair;
    // A bare clip is enough: the constructor is expected to throw, so neither a world nor any
    // controls are needed.
    orv::Clip puzzle;
    EXPECT_THROW(SequenceLock(puzzle, m), orv::PlatformError);
}

}  // namespace
