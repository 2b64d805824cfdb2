// Dial locks as tables of members: each row is a member description, the content it sits in,
// and a script of taps, flag changes and waits with what the level must show.

#include <gtest/gtest.h>

#include "member_content.h"
#include "platform/errors.h"
#include "puzzle_world.h"
#include "puzzles/reward_frame.h"

using namespace puzzles;
using puzzletest::Content;

namespace {

// Parentheses pick the vector's count-and-value constructor; in braces the two numbers would be
// taken as a list of two elements.
std::vector<int> all(int n, int face) {
    return std::vector<int>(static_cast<size_t>(n), face);
}

// The drawer lock: three 3-face wheels on a scene, gate read only at the hand-off.
DialLockMember drawer() {
    // The wheels stand at 1 1 1, so two taps on n1 and one on n3 reach 3 1 2. Because the gate is
    // read only at the hand-off, that last tap locks the wheels and makes the request even while
    // a29 is unset; 100 ms later the delayed steps are then dropped. With a29 set, nothing more is
    // logged at 99 ms, and the flag and the scene change follow at 100 ms.
    return {.rows = {{.dials = {"", "n", 3}, .faces = {3}, .target = {3, 1, 2}}},
            .tap = TapEvent::Click,
            .gate = {{"a29"}, GateTest::AtHandOff},
            .handOff = {.atDetection = {step::lock(), step::interstitial()},
                        .delayMs = 100,
                        .delayed = {step::setFlag("a6"), step::scene("s2")}}};
}

// The nine-wheel box lock: columns coupled, only the top row tested, gate with taps and again
// at the hand-off, the item spent from the strip directly.
DialLockMember boxLock() {
    // The coupled lists hold dial numbers counted from 1, so a tap on p7 also turns p1 and p4.
    // Three target entries test p1 to p3 only, which is enough because each column moves as one.
    // Five taps on p1 and eight on p3 give 6 1 9 in every row. With GateTest::Both, clearing
    // temp13 during the 100 ms wait drops the delayed steps although the lock and the request have
    // already happened.
    return {.rows = {{.dials = {"", "p", 9},
                      .faces = {10},
                      .coupled = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}},
                      .target = {6, 1, 9}}},
            .gate = {{"temp13"}, GateTest::Both},
            .handOff = {.atDetection = {step::lock(), step::interstitial()},
                        .delayMs = 100,
                        .delayed = {step::removeItem(13), step::setFlag("a15"),
                                    step::toFrame("panel/box", 3)}}};
}

// A panel grid: every tile to face 1 from a fixed start, clicked.
DialLockMember faceOneGrid() {
    // A tile reaches face 1 by wrapping past face 4: from 2 it takes three taps, from 3 two and
    // from 4 one. Tiles 1, 7 and 16 start on face 1 already, and a tap on one of them costs three
    // more to bring it back. The start list needs one entry for each of the 16 tiles, in dial
    // order.
    return {.rows = {{.dials = {"", "p", 16},
                      .faces = {4},
                      .start = StartFaces::fixed({1, 3, 2, 4, 2, 4, 1, 3, 4, 3, 2, 3, 4, 3, 2, 1}),
                      .target = all(16, 1)}},
            .tap = TapEvent::Click,
            .handOff = {.atDetection = {step::lock(), step::interstitial()},
                        .delayMs = 100,
                        .delayed = {step::setFlag("a2"), step::toFrame("opener", 3),
                                    step::hide("stop_mc"), step::place("panel", 581.25, 1329.4)}}};
}

// A panel grid solved by any common face; lock and request after 100 ms, the rest 100 ms on.
DialLockMember commonFaceGrid() {
    // AllEqual compares the tiles with each other, so the row has no target. With nothing listed
    // at detection, the tiles stay live for the first 100 ms: a tap may break the pattern or solve
    // it again, yet neither cancels the pending hand-off nor adds a second one. The lock and the
    // request come at 100 ms, and the inner wait puts the flag, the hiding and the frame change at
    // 200 ms.
    return {.rows = {{.dials = {"", "p", 16},
                      .faces = {3},
                      .start = StartFaces::fixed({1, 3, 2, 3, 2, 1, 1, 3, 2, 3, 2, 2, 1, 2, 1, 3}),
                      .test = SolvedTest::AllEqual}},
            .tap = TapEvent::Click,
            .handOff = {.delayMs = 100,
                        .delayed = {step::lock(), step::interstitial(), step::wait(100),
                                    step::setFlag("a5"), step::hide("stop_mc"),
                                    step::toFrame("opener", 3)}}};
}

// The clock lock: wheels driven by buttons with look children, no lock, hand-off at once,
// the request last, the reward on the puzzle's own frame 2.
DialLockMember clockLock() {
    // With drivers, the wheels s1 to s4 ignore taps themselves: a tap on b1 turns s1 and moves bu1
    // to its second frame. Having no delay, the steps run within the solving tap. Having no lock,
    // the code can be reached again: ten more taps on b4 bring its wheel round to 3 and repeat the
    // flag, the consume and the request. The reward is not picked up twice, since m is on frame 2
    // by then.
    return {.rows = {{.dials = {"", "s", 4},
                      .faces = {10},
                      .drivers = Drivers{},
                      .target = {6, 3, 2, 3}}},
            .gate = {{"a7"}},
            .handOff = {.delayed = {step::setFlag("e1"), step::consume("freefun4"),
                                    step::toFrame("m", 2), step::interstitial()}}};
}

// A grid in a container with a face count per tile, started from a list the level holds
// 1 ms after creation, guarded by its own open flag set at detection.
DialLockMember levelListGrid() {
    // The list is read when the 1 ms arming delay ends; until then the tiles show face 1 and
    // ignore taps. A list value above a tile's own face count is held to that count: tile 14 has
    // two faces, so a 3 in the list shows as 2. If a4 is set before creation, the list is not
    // applied and taps do nothing. Setting a4 at detection does not stop this member's own
    // hand-off 200 ms later.
    return {.rows = {{.dials = {"pu", "p", 16},
                      .faces = {3, 4, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 4, 3},
                      .start = StartFaces::fromLevel("ranArray1"),
                      .target = all(16, 1)}},
            .initGuard = "a4",
            .armingDelayMs = 1,
            .handOff = {.atDetection = {step::setFlag("a4"), step::interstitial()},
                        .delayMs = 200,
                        .delayed = {step::toFrame("m", 2)}}};
}

std::string levelListGridChildren() {
    // These counts must match the faces in levelListGrid entry for entry, because here they become
    // the frame counts of the clips that the member turns.
    const int faces[16] = {3, 4, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 4, 3};
    std::string c;
    // Lays the tiles out eight to a row, 50 apart. Tile 8 lands at (350, 0) and tile 9 at (0, 50),
    // since (k - 1) / 8 is an integer division. The comma goes before every clip but the first, so
    // the result can be joined into a JSON list.
    for (int k = 1; k <= 16; ++k)
        c += (k > 1 ? "," : "") + puzzletest::clipAt("p" + std::to_string(k), faces[k - 1],
                                                     50.0 * ((k - 1) % 8), 50.0 * ((k - 1) / 8));
    return c;
}

// Six dials gated with every tap, no lock.
DialLockMember sixDials() {
    // No tap event is given, and the script shows the default: a dial turns on the press and not
    // again on the release. The gate is read with the tap that completes the code, so setting a9
    // while 1 2 3 4 5 6 already stands opens nothing until a dial leaves its face and returns.
    // Without a lock, a dial may still be turned during the 200 ms, and the hand-off goes ahead
    // regardless.
    return {.rows = {{.dials = {"", "p", 6}, .faces = {6}, .target = {1, 2, 3, 4, 5, 6}}},
            .gate = {{"a9"}},
            .handOff = {.atDetection = {step::interstitial()},
                        .delayMs = 200,
                        .delayed = {step::setFlag("open1"), step::consume("freefun1"),
                                    step::toFrame("m", 2)}}};
}

// Four wheels in a container, armed 100 ms after creation, the level moved on success.
DialLockMember delayedWheels() {
    // Before the 100 ms are up the wheels neither turn nor show a hand cursor, so a tap at 99 ms
    // is lost rather than kept for later. From face 1, the target takes 3, 2, 9 and 1 taps.
    return {.rows = {{.dials = {"num", "n", 4}, .faces = {10}, .target = {4, 3, 10, 2}}},
            .armingDelayMs = 100,
            .gate = {{"open4"}},
            .handOff = {
                .atDetection = {step::interstitial()},
                .delayMs = 200,
                .delayed = {step::setFlag("open2"), step::consume("freefun3"), step::scene("s3")}}};
}

// A grid with one untested tile, guarded by a flag its own hand-off sets, no lock, 500 ms.
DialLockMember guardedGrid() {
    std::vector<int> target = all(16, 1);
    // Index 1 is tile p2. A target of 0 marks a tile as untested; faces count from 1, so no tile
    // could ever match it. The script solves the grid with p2 still on its starting face 3.
    target[1] = 0;
    // The guard dea1 is read at creation and set by the delayed steps, so it takes effect on the
    // next visit: the tiles then keep their placed face 1 and have no listeners. During the 500 ms
    // wait they still turn, and moving p1 off its target does not stop the hand-off.
    return {.rows = {{.dials = {"puz", "p", 16},
                      .faces = {4},
                      .start = StartFaces::fixed({2, 3, 4, 1, 4, 3, 2, 1, 3, 4, 2, 1, 4, 2, 2, 3}),
                      .target = target}},
            .initGuard = "dea1",
            .handOff = {
                .atDetection = {step::interstitial()},
                .delayMs = 500,
                .delayed = {step::setFlag("open2"), step::setFlag("dea1"), step::toFrame("m", 2)}}};
}

// Eleven-face wheels locked at detection with the hand cursor off.
DialLockMember elevenFaceWheels() {
    // Ten taps take s1 from face 1 to face 11, and the next one wraps it to 1. The faces entry has
    // to equal the frame count of the placed wheels, 11 here, for the wrap to fall after the last
    // face. The lock step takes away both the listeners and the hand cursor, unlike
    // lockKeepingHandCursor.
    return {.rows = {{.dials = {"kl", "s", 4}, .faces = {11}, .target = {3, 2, 10, 4}}},
            .gate = {{"use9"}},
            .handOff = {
                .atDetection = {step::lock(), step::interstitial()},
                .delayMs = 300,
                .delayed = {step::setFlag("open4"), step::consume("freefun1"), step::scene("s2")}}};
}

// Four clue flags gate the code.
DialLockMember fourClues() {
    // All four flags must be set when the completing tap comes. With only three set, reaching 4 1
    // 3 2 does nothing; once the fourth is set, four taps on d2 carry it round to face 1 again and
    // the code is accepted.
    return {.rows = {{.dials = {"hj", "d", 4}, .faces = {4}, .target = {4, 1, 3, 2}}},
            .gate = {{"cl1", "cl2", "cl3", "cl4"}},
            .handOff = {.atDetection = {step::lock(), step::interstitial()},
                        .delayMs = 300,
                        .delayed = {step::setFlag("open5"), step::scene("s3")}}};
}

// The form of the later rooms: armed 300 ms after creation, faces from the dials' frame
// counts, listeners off but the hand cursor kept, the request made last.
DialLockMember laterRoomTemplate() {
    // Without a faces entry the wrap point comes from the placed dials, which have five frames in
    // the scripts. The request is the last delayed step, so it is logged after the scene change.
    // After the solving tap the dials no longer listen but still show the hand cursor.
    return {
        .rows = {{.dials = {"", "z", 4}, .target = {2, 4, 5, 3}}},
        .armingDelayMs = 300,
        .gate = {{"ph6", "ph7", "ph8", "ph9"}},
        .handOff = {.atDetection = {step::lockKeepingHandCursor()},
                    .delayMs = 300,
                    .delayed = {step::setFlag("open6"), step::scene("s2"), step::interstitial()}}};
}

// Two rows, each with its own test and lock; the hand-off runs once both are solved.
DialLockMember twoRows() {
    // The steps at detection run for the row that was just solved, so its dials lock while the
    // other row stays live. Each solved row starts its own 300 ms wait, and the hand-off runs at
    // the end of a wait that finds both rows solved, once only. If s is solved at 100 ms and z at
    // 200 ms, it runs at 400 ms and nothing follows at 500 ms. The request is among the delayed
    // steps, so it is made once and not per row.
    return {.rows = {{.dials = {"", "s", 6}, .faces = {6}, .target = {6, 5, 4, 1, 3, 2}},
                     {.dials = {"", "z", 8}, .faces = {8}, .target = {8, 7, 2, 1, 6, 3, 5, 4}}},
            .armingDelayMs = 100,
            .gate = {{"ph10"}},
            .handOff = {.atDetection = {step::lock()},
                        .delayMs = 300,
                        .delayed = {step::setFlag("diamond"), step::consume("freefun1"),
                                    step::scene("s2"), step::interstitial()}}};
}

// Twenty tiles of which the first seventeen are tested.
DialLockMember testedSubset() {
    // A target shorter than the dial count leaves the remaining tiles, s18 to s20, untested. A tap
    // on one of them still runs the test, though: with the code standing and ph15 newly set,
    // turning s18 is what opens the lock.
    return {.rows = {{.dials = {"", "s", 20},
                      .faces = {6},
                      .target = {2, 5, 1, 3, 6, 4, 5, 4, 5, 1, 4, 5, 1, 6, 1, 1, 4}}},
            .armingDelayMs = 300,
            .gate = {{"ph15"}},
            .handOff = {
                .atDetection = {step::lockKeepingHandCursor(), step::interstitial()},
                .delayMs = 300,
                .delayed = {step::setFlag("open3"), step::consume("freefun3"), step::scene("s3")}}};
}

// Dials two containers deep; the result is the container's open frame, which the dials leave.
DialLockMember nestedContainer() {
    // The two paths start at different places: the dials are found from the member itself, while
    // toFrame takes a path that begins with the member's own name, m. Moving cup3 to frame 2
    // removes puz3 together with all four dials, so the dials must not be needed after that last
    // step.
    return {.rows = {{.dials = {"cup3/puz3", "n", 4}, .faces = {3}, .target = {2, 2, 1, 2}}},
            .gate = {{"open2"}},
            .handOff = {.atDetection = {step::lock(), step::interstitial()},
                        .delayMs = 300,
                        .delayed = {step::setFlag("open8"), step::consume("freefun2"),
                                    step::toFrame("m/cup3", 2)}}};
}

std::string nestedSymbols() {
    // The frames entry on the puz3 child keeps it on the first frame of the two-frame cup, so
    // going to frame 2 makes it disappear. The name puz3 and the dial prefix n have to agree with
    // the path and the prefix in nestedContainer.
    return R"("cup": {"frames": 2, "size": [10, 10], "children": [
               {"name": "puz3", "symbol": "lockface", "frames": 1}]},
             "lockface": {"size": [10, 10], "children": [)" +
           puzzletest::family("n", 4, 3) + "]}";
}

// Three wheels that start on their code, and one shuffled start.
DialLockMember startsSolved() {
    // The placed faces already equal the target, but the test runs only after a tap, so waiting
    // opens nothing. Three taps on n2 go through 2 and 3 back to 1, and the third one opens the
    // lock.
    return {.rows = {{.dials = {"", "n", 3}, .faces = {3}, .target = {1, 1, 1}}},
            .handOff = {.atDetection = {step::lock(), step::interstitial()}}};
}

DialLockMember shuffledDials() {
    // The script fixes the shuffled order to 3 1 2, from where one tap on each dial gives 1 2 3.
    // The shuffle is asked for once, over the values 1 to 3. No lock step is listed, so the dials
    // stay live after the request.
    return {.rows = {{.dials = {"", "n", 3},
                      .faces = {3},
                      .start = StartFaces::shuffle(),
                      .target = {1, 2, 3}}},
            .handOff = {.atDetection = {step::interstitial()}}};
}

DialLockMember threeEqual() {
    // From 1 2 3, two taps on n1 give 3 2 3, which is not yet equal; one on n2 then gives 3 3 3.
    // This covers agreement on the last face, where the other all-equal grid is solved on face 2.
    return {.rows = {{.dials = {"", "n", 3},
                      .faces = {3},
                      .start = StartFaces::fixed({1, 2, 3}),
                      .test = SolvedTest::AllEqual}},
            .handOff = {.atDetection = {step::lock(), step::interstitial()}}};
}

// Rows are written as aggregates, so the fields must stay in this order. The default for reward
// lets a row without a reward clip leave it out. The name also becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct DialCase {
    std::string name;
    DialLockMember member;
    Content content;
    std::string script;
    std::string reward = "";
};

// Both helpers build the same Content and differ only in the last flag, false here and true in
// onEveryScene.
Content onScene(std::string children, std::string symbols = "") {
    return {std::move(children), std::move(symbols), false};
}
Content onEveryScene(std::string children, std::string symbols = "") {
    return {std::move(children), std::move(symbols), true};
}

// A function-local static is built on first use, so the table is ready when the suite is
// registered during static initialization. In the scripts, a number after a tap repeats it, and a
// list of faces may be shorter than the row, in which case only the leading dials are compared.
// Checking the log also empties it: after "expect log ad", "expect log -" means nothing new has
// been logged. Thus each log check covers only what happened since the one before it.
const std::vector<DialCase>& dialCases() {
    static const std::vector<DialCase> cases = {
        {"GateOnlyAtHandOffLocksAndRequestsButOpensNothing", drawer(),
         onScene(puzzletest::family("n", 3, 3)), R"(
            tap m/n1 2; expect faces m/n 3 1 1
            tap m/n3; expect faces m/n 3 1 2
            expect log ad; expect listens m/n1 0; expect hand m/n2 0
            wait 100; expect log -; expect flag a6 0
            tap m/n1; expect faces m/n 3 1 2
            # a fresh lock on the next visit, solved with the gate set
            scene s2; flag a29 1; scene s1; expect faces m/n 1 1 1; expect listens m/n1 1
            expect log enter_s2,enter_s1
            tap m/n1 2; tap m/n3; expect log ad; wait 99; expect log -
            wait 1; expect log set_a6,enter_s2; expect adtimes 0,100)"},
        {"ClickTurnsOnReleaseNotOnPress", drawer(), onScene(puzzletest::family("n", 3, 3)), R"(
            down m/n2; expect faces m/n 1 1 1
            up m/n2; expect faces m/n 1 2 1)"},
        {"PressTurnsOnPressAndNotAgainOnRelease", sixDials(),
         onScene(puzzletest::family("p", 6, 6)), R"(
            down m/p1; expect faces m/p 2 1; up m/p1; expect faces m/p 2 1)"},
        {"CoupledColumnsWrapTogether", boxLock(), onEveryScene(puzzletest::family("p", 9, 10)),
         R"(
            tap m/p7 9; expect faces m/p 10 1 1 10 1 1 10 1 1
            tap m/p7; expect faces m/p 1 1 1 1 1 1 1 1 1
            tap m/p5 3; expect faces m/p 1 4 1 1 4 1 1 4 1)"},
        {"CodeReachedBeforeTheGateMustBeLeftAndReachedAgain", boxLock(),
         onEveryScene(puzzletest::family("p", 9, 10)), R"(
            tap m/p1 5; tap m/p3 8; expect faces m/p 6 1 9 6 1 9 6 1 9
            expect log -
            flag temp13 1; wait 500; expect log -
            tap m/p3 9; expect log -
            tap m/p3; expect log ad; expect listens m/p9 0; expect hand m/p9 0
            wait 100; expect log remove_13,set_a15; expect frame panel/box 3)"},
        {"GateTestedAgainAtHandOff", boxLock(), onEveryScene(puzzletest::family("p", 9, 10)), R"(
            flag temp13 1; tap m/p1 5; tap m/p3 8; expect log ad
            flag temp13 0; wait 100; expect log -; expect flag a15 0; expect frame panel/box 1)"},
        {"EveryTileToFaceOne", faceOneGrid(), onEveryScene(puzzletest::family("p", 16, 4)), R"(
            expect faces m/p 1 3 2 4 2 4 1 3 4 3 2 3 4 3 2 1
            tap m/p1; expect faces m/p 2 3 2 4; tap m/p1 3; expect faces m/p 1
            tap m/p2 2; tap m/p3 3; tap m/p4; tap m/p5 3; tap m/p6; tap m/p8 2; tap m/p9
            tap m/p10 2; tap m/p11 3; tap m/p12 2; tap m/p13; tap m/p14 2; expect log -
            tap m/p15 3; expect log ad; expect listens m/p1 0
            wait 100; expect log set_a2
            expect frame opener 3; expect visible stop_mc 0; expect at panel 581.25 1329.4)"},
        {"AllEqualOnAnyFaceOneHandOffWhateverTheTapsDuringTheWait", commonFaceGrid(),
         onEveryScene(puzzletest::family("p", 16, 3)), R"(
            tap m/p1; tap m/p2 2; tap m/p4 2; tap m/p6; tap m/p7; tap m/p8 2; tap m/p10 2
            tap m/p13; tap m/p15; expect log -
            tap m/p16 2; expect faces m/p 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2; expect log -
            # taps in the first 100 ms still turn tiles and solve again: no second hand-off
            wait 40; tap m/p5 3; expect faces m/p 2 2 2 2 2; tap m/p5; expect faces m/p 2 2 2 2 3
            wait 60; expect log ad; expect adtimes 100; tap m/p5; expect faces m/p 2 2 2 2 3
            expect listens m/p5 0
            wait 100; expect log set_a5; expect visible stop_mc 0; expect frame opener 3
            wait 1000; expect ads 1)"},
        {"AllEqualOnTheLastFace", threeEqual(), onScene(puzzletest::family("n", 3, 3)), R"(
            tap m/n1 2; expect faces m/n 3 2 3; expect ads 0
            tap m/n2; expect faces m/n 3 3 3; expect ads 1)"},
        {"DriverButtonsStepTheirWheelsAndRepeatTheHandOff", clockLock(),
         onScene(puzzletest::family("s", 4, 10) + "," + puzzletest::family("b", 4, 2, 0, 100) +
                 "," + puzzletest::family("bu", 4, 2, 0, 200)),
         R"(
            tap m/s1; expect faces m/s 1 1 1 1
            tap m/b1 5; tap m/b2 2; tap m/b3; expect faces m/bu 2 2 2 1
            tap m/b4 2; expect faces m/s 6 3 2 3; expect log -
            flag a7 1; tap m/b4 9; expect log -
            tap m/b4; expect log set_e1,consume_freefun4,pickup_thing,ad; expect frame m 2
            expect hand m/thing 1
            tap m/b4 10; expect log set_e1,consume_freefun4,ad; expect adtimes 0,0)",
         "thing"},
        {"StartFromALevelListAfterOneMsWithTheGuardSetAtDetection", levelListGrid(),
         onScene(puzzletest::containerChild("pu", "grid"),
                 puzzletest::containerSymbol("grid", levelListGridChildren())),
         R"(
            list ranArray1 3,2,1,2,3,1,2,3,1,2,3,1,2,3,2,1
            start; expect faces m/pu/p 1 1 1 1; tap m/pu/p1; expect faces m/pu/p 1
            wait 1; expect faces m/pu/p 3 2 1 2 3 1 2 3 1 2 3 1 2 2 2 1
            tap m/pu/p1; tap m/pu/p2 3; tap m/pu/p4 2; tap m/pu/p5; tap m/pu/p7 2; tap m/pu/p8
            tap m/pu/p10 2; tap m/pu/p11; tap m/pu/p13 2; tap m/pu/p14; expect log -
            tap m/pu/p15 3; expect log set_a4,ad
            wait 200; expect log pickup_thing; expect frame m 2)",
         "thing"},
        {"InitGuardSetKeepsThePlacedFacesAndIgnoresTaps", levelListGrid(),
         onScene(puzzletest::containerChild("pu", "grid"),
                 puzzletest::containerSymbol("grid", levelListGridChildren())),
         R"(
            list ranArray1 3,2,1,2,3,1,2,3,1,2,3,1,2,3,2,1; flag a4 1
            wait 1; expect faces m/pu/p 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1
            expect hand m/pu/p3 0; tap m/pu/p3; expect faces m/pu/p 1 1 1; expect log -)"},
        {"GateWithTapsAndNoLock", sixDials(), onScene(puzzletest::family("p", 6, 6)), R"(
            tap m/p2; tap m/p3 2; tap m/p4 3; tap m/p5 4; tap m/p6 5
            expect faces m/p 1 2 3 4 5 6; expect log -
            flag a9 1; expect log -
            tap m/p6 5; expect log -
            tap m/p6; expect log ad
            tap m/p1; expect faces m/p 2; expect listens m/p1 1
            wait 200; expect log set_open1,consume_freefun1,pickup_thing; expect frame m 2)",
         "thing"},
        {"ArmedAfterTheDelayAndMovesTheLevel", delayedWheels(),
         onScene(puzzletest::containerChild("num", "wheels"),
                 puzzletest::containerSymbol("wheels", puzzletest::family("n", 4, 10))),
         R"(
            flag open4 1; wait 99; tap m/num/n1; expect faces m/num/n 1 1 1 1
            expect hand m/num/n1 0
            wait 1; expect hand m/num/n1 1
            tap m/num/n1 3; tap m/num/n2 2; tap m/num/n3 9; tap m/num/n4; expect log ad
            wait 200; expect log set_open2,consume_freefun3,enter_s3)"},
        {"UntestedTileAndTapsDuringTheDelay", guardedGrid(),
         onScene(puzzletest::containerChild("puz", "grid"),
                 puzzletest::containerSymbol("grid", puzzletest::family("p", 16, 4))),
         R"(
            tap m/puz/p1 3; tap m/puz/p3; tap m/puz/p5; tap m/puz/p6 2; tap m/puz/p7 3
            tap m/puz/p9 2; tap m/puz/p10; tap m/puz/p11 3; tap m/puz/p13; tap m/puz/p14 3
            tap m/puz/p15 3; expect log -
            tap m/puz/p16 2; expect log ad; expect faces m/puz/p 1 3 1
            tap m/puz/p1; tap m/puz/p2; expect faces m/puz/p 2 4 1
            wait 500; expect log set_open2,set_dea1,pickup_thing; expect frame m 2
            scene s2; scene s1; expect log enter_s2,enter_s1
            expect faces m/puz/p 1 1 1 1; expect listens m/puz/p1 0)",
         "thing"},
        {"ElevenFacesWrapAndTheHandCursorGoes", elevenFaceWheels(),
         onScene(puzzletest::containerChild("kl", "wheels"),
                 puzzletest::containerSymbol("wheels", puzzletest::family("s", 4, 11))),
         R"(
            tap m/kl/s1 10; expect faces m/kl/s 11; tap m/kl/s1; expect faces m/kl/s 1
            flag use9 1; tap m/kl/s1 2; tap m/kl/s2; tap m/kl/s3 9; tap m/kl/s4 3
            expect log ad; expect hand m/kl/s1 0; expect listens m/kl/s4 0
            wait 300; expect log set_open4,consume_freefun1,enter_s2)"},
        {"EveryGateFlagIsNeeded", fourClues(),
         onScene(puzzletest::containerChild("hj", "dials"),
                 puzzletest::containerSymbol("dials", puzzletest::family("d", 4, 4))),
         R"(
            flag cl1 1; flag cl2 1; flag cl3 1
            tap m/hj/d1 3; tap m/hj/d3 2; tap m/hj/d4; expect faces m/hj/d 4 1 3 2
            expect log -
            flag cl4 1; tap m/hj/d2 4; expect log ad
            wait 300; expect log set_open5,enter_s3)"},
        {"LaterRoomFormKeepsTheHandCursorAndRequestsLast", laterRoomTemplate(),
         onScene(puzzletest::family("z", 4, 5)), R"(
            flag ph6 1; flag ph7 1; flag ph8 1; flag ph9 1
            tap m/z1; wait 299; expect faces m/z 1; expect hand m/z1 0
            wait 1; tap m/z1; tap m/z2 3; tap m/z3 4; tap m/z4 2; expect log -
            expect hand m/z1 1; expect listens m/z1 0
            wait 300; expect log set_open6,enter_s2,ad)"},
        {"MissingGateFlagOpensNothing", laterRoomTemplate(), onScene(puzzletest::family("z", 4, 5)),
         R"(
            flag ph6 1; flag ph7 1; flag ph8 1
            wait 300; tap m/z1; tap m/z2 3; tap m/z3 4; tap m/z4 2; wait 1000; expect log -)"},
        {"RowsLockSeparatelyAndHandOffOnceBothAreSolved", twoRows(),
         onScene(puzzletest::family("s", 6, 6) + "," + puzzletest::family("z", 8, 8, 0, 100)),
         R"(
            flag ph10 1; wait 100
            tap m/s1 5; tap m/s2 4; tap m/s3 3; tap m/s5 2; tap m/s6
            expect listens m/s1 0; expect hand m/s1 0; expect listens m/z1 1
            wait 300; expect log -
            tap m/z1 7; tap m/z2 6; tap m/z3; tap m/z5 5; tap m/z6 2; tap m/z7 4; tap m/z8 3
            expect listens m/z1 0; wait 299; expect log -
            wait 1; expect log set_diamond,consume_freefun1,enter_s2,ad)"},
        {"RowsSolvedWithinOneDelayHandOffOnce", twoRows(),
         onScene(puzzletest::family("s", 6, 6) + "," + puzzletest::family("z", 8, 8, 0, 100)),
         R"(
            flag ph10 1; wait 100
            tap m/s1 5; tap m/s2 4; tap m/s3 3; tap m/s5 2; tap m/s6
            wait 100
            tap m/z1 7; tap m/z2 6; tap m/z3; tap m/z5 5; tap m/z6 2; tap m/z7 4; tap m/z8 3
            wait 200; expect log set_diamond,consume_freefun1,enter_s2,ad
            wait 1000; expect log -)"},
        {"UntestedTilesNeverBlockAndMaySolve", testedSubset(),
         onScene(puzzletest::family("s", 20, 6)), R"(
            wait 300
            tap m/s1; tap m/s2 4; tap m/s4 2; tap m/s5 5; tap m/s6 3; tap m/s7 4; tap m/s8 3
            tap m/s9 4; tap m/s11 3; tap m/s12 4; tap m/s14 5; tap m/s17 3
            tap m/s19 4; expect log -
            flag ph15 1; tap m/s18; expect log ad
            wait 300; expect log set_open3,consume_freefun3,enter_s3)"},
        {"DialsInANestedContainerThatTheResultReplaces", nestedContainer(),
         onScene(puzzletest::containerChild("cup3", "cup"), nestedSymbols()), R"(
            flag open2 1; tap m/cup3/puz3/n1; tap m/cup3/puz3/n2; expect log -
            tap m/cup3/puz3/n4; expect log ad
            wait 300; expect log set_open8,consume_freefun2; expect frame m/cup3 2
            expect exists m/cup3/puz3 0)"},
        {"AStartOnTheCodeOpensOnlyAfterATap", startsSolved(),
         onScene(puzzletest::family("n", 3, 3)), R"(
            wait 100; expect log -
            tap m/n2; expect log -; tap m/n2; expect log -; tap m/n2; expect log ad)"},
        {"ShuffledStart", shuffledDials(), onScene(puzzletest::family("n", 3, 3)), R"(
            shuffle 3,1,2; start; expect faces m/n 3 1 2; expect shuffled 1 3; expect shuffles 1
            tap m/n1; tap m/n2; expect log -; tap m/n3 1; expect log ad)"},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DialCase. Without it, a failing row would be printed as raw bytes.
void PrintTo(const DialCase& c, std::ostream* os) {
    *os << c.name;
}

class DialLockMembers : public testing::TestWithParam<DialCase> {};

// Each row gets a world of its own, so flags, logs and clock time do not carry over to the next. A
// script that feeds a list or a shuffle to the member gives it before its start command, because
// the starting faces are taken from it when the member is set up.
TEST_P(DialLockMembers, PlayTheScript) {
    const DialCase& c = GetParam();
    puzzletest::PuzzleWorld world(c.content, puzzletest::dialMember(c.member, c.reward));
    world.run(c.script);
}

INSTANTIATE_TEST_SUITE_P(Table, DialLockMembers, testing::ValuesIn(dialCases()),
                         [](const testing::TestParamInfo<DialCase>& info) {
                             return info.param.name;
                         });

// A member written as a room writes one: a class bound to its symbol, configured in its
// constructor, with its reward frame.
class ExampleDrawerLock : public DialLockClip {
  public:
    // The configuration is handed to the base class whole, so it is in place before this body
    // runs. Unlike drawer, whose hand-off leaves for scene s2, this one ends on frame 2 of the
    // member itself, where its reward is shown.
    ExampleDrawerLock()
        : DialLockClip({.rows = {{.dials = {"", "n", 3}, .faces = {3}, .target = {3, 1, 2}}},
                        .tap = TapEvent::Click,
                        .gate = {{"a29"}, GateTest::AtHandOff},
                        .handOff = {.atDetection = {step::lock(), step::interstitial()},
                                    .delayMs = 100,
                                    .delayed = {step::setFlag("a6"), step::toFrame("m", 2)}}}) {
        // Needs the base part to be constructed, since it is given *this. The reward is logged
        // after set_a6 because the frame change is the later of the two delayed steps.
        armRewardFrame(*this, "thing");
    }
};

TEST(DialLockMemberClass, BoundToItsSymbolAndConfiguredInItsConstructor) {
    // The factory makes the derived class itself instead of going through dialMember, so this run
    // depends on the constructor for both the lock and the reward.
    puzzletest::PuzzleWorld world(onScene(puzzletest::family("n", 3, 3)),
                                  [] { return std::make_shared<ExampleDrawerLock>(); });
    world.run(R"(
        flag a29 1; tap m/n1 2; tap m/n3; expect log ad
        wait 100; expect log set_a6,pickup_thing; expect frame m 2; expect hand m/thing 1)");
}

TEST(DialLockContent, AMissingDialIsALoudContentErrorNamingIt) {
    // drawer returns by value, so changing the count here leaves the other tests' drawer lock as
    // it was.
    DialLockMember m = drawer();
    m.rows[0].dials.count = 4;  // the content places n1 .. n3 only
    puzzletest::PuzzleWorld world(onScene(puzzletest::family("n", 3, 3)),
                                  puzzletest::dialMember(m));
    try {
        // The dials are looked up while the level starts, so the error comes before any tap.
        world.start();
        // Reached only if start returns normally; without it, the test would pass when no error is
        // thrown.
        ADD_FAILURE() << "no content error";
    } catch (const orv::ContentError& e) {
        // The quotes are part of the search, so a longer name such as n40 would not match. The
        // next check wants the path of the clip that lacks the dial, which tells two members with
        // the same dial names apart.
        EXPECT_NE(std::string(e.what()).find("'n4'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("level/m"), std::string::npos) << e.what();
    }
}

}  // namespace
