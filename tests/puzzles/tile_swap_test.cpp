// Tile swaps as tables of members (see dial_lock_test.cpp for the form of a row).

#include <gtest/gtest.h>

#include "member_content.h"
#include "puzzle_world.h"

using namespace puzzles;
using puzzletest::Content;

namespace {

// Gives the faces 1 to n in order, the target of a picture whose tile k must show face k:
// identity(3) is {1, 2, 3}, and zero gives an empty list.
std::vector<int> identity(int n) {
    std::vector<int> v;
    for (int k = 1; k <= n; ++k) v.push_back(k);
    return v;
}

// A panel picture from a fixed start, pressed, locked at detection.
TileSwapMember panelPicture() {
    // Entry k of the start and target lists is the face of tile k, counted from 1. Here p2 starts
    // with face 12 and p7 with face 2, so tapping p2 and then p7 puts face 2 home and moves 12 to
    // p7. The lock belongs to the detection steps: the tiles stop listening at once, while the
    // flag, frame and position changes wait out the 100 ms.
    return {.stages = {{.tiles = {"", "p", 16},
                        .start = StartFaces::fixed(
                            {1, 12, 3, 14, 5, 8, 2, 13, 4, 15, 6, 16, 7, 11, 9, 10}),
                        .target = identity(16),
                        .handOff = {.atDetection = {step::lock(), step::interstitial()},
                                    .delayMs = 100,
                                    .delayed = {step::hide("stop_mc"), step::setFlag("a1"),
                                                step::toFrame("opener", 3),
                                                step::place("panel", 581.25, 1329.4)}}}}};
}

// A scene picture shuffled at every creation, clicked, without a lock.
TileSwapMember scenePicture() {
    // With no start list the faces come from a shuffle. With no lock step the tiles still listen
    // during the 500 ms delay, so the picture can be disturbed after it was solved; the script
    // expects one ad and one hand-off all the same.
    return {.stages = {{.tiles = {"pu", "p", 16},
                        .target = identity(16),
                        .handOff = {.atDetection = {step::interstitial()},
                                    .delayMs = 500,
                                    .delayed = {step::setFlag("a1"), step::toFrame("m", 2)}}}},
            .tap = TapEvent::Click};
}

// A shuffled picture guarded by a flag its own hand-off sets.
TileSwapMember guardedPicture() {
    // The guard flag "dea" is also one of the delayed steps, so solving the picture closes it for
    // the next visit: the scene is rebuilt, but no shuffle is drawn and no tile listens. Until the
    // flag is set, each visit draws a new order.
    return {.stages = {{.tiles = {"puzz", "pp", 16},
                        .target = identity(16),
                        .handOff = {.atDetection = {step::interstitial()},
                                    .delayMs = 500,
                                    .delayed = {step::setFlag("open1"), step::setFlag("dea"),
                                                step::toFrame("m", 2)}}}},
            .initGuard = "dea",
            .tap = TapEvent::Click};
}

// Eight tiles armed after a 0 ms delay, gated with the taps.
TileSwapMember gatedEight() {
    // A delay of 0 ms is still a delay: right after the start z1 does not listen, and it does
    // after a wait of 0. The script deals the target order at once, yet two taps report nothing
    // while "ph9" is unset. Setting the flag reports nothing by itself either; the next tap finds
    // the picture solved.
    return {.stages = {{.tiles = {"", "z", 8},
                        .target = {8, 3, 2, 4, 5, 1, 6, 7},
                        .gate = {{"ph9"}},
                        .handOff = {.atDetection = {step::lock(), step::interstitial()},
                                    .delayMs = 300,
                                    .delayed = {step::setFlag("open7"), step::consume("freefun2"),
                                                step::scene("s2")}}}},
            .armingDelayMs = 0};
}

// Two stages: the first glows when solved and then shows the second's answer as its clue.
TileSwapMember twoStages() {
    // The first stage's clue and the second stage's target must stay the same list, since the
    // solved s tiles turn into the answer for the z tiles. The first hand-off sets "ph22", the
    // second stage's gate, and the z tiles listen as soon as it has run, without another arming
    // delay. If the scene is left in between, the delayed flag is still set, but the clue is not
    // shown and the second stage is neither shuffled nor armed.
    return {.stages = {{.tiles = {"", "s", 8},
                        .target = {8, 4, 3, 2, 1, 7, 6, 5},
                        .gate = {{"use4"}},
                        .highlight = true,
                        .clue = {4, 6, 1, 5, 2, 8, 7, 3},
                        .handOff = {.atDetection = {step::lock()},
                                    .delayMs = 300,
                                    .delayed = {step::setFlag("ph22")}}},
                       {.tiles = {"", "z", 8},
                        .target = {4, 6, 1, 5, 2, 8, 7, 3},
                        .gate = {{"ph22"}},
                        .handOff = {.atDetection = {step::lock(), step::interstitial()},
                                    .delayMs = 300,
                                    .delayed = {step::setFlag("openrandom"), step::scene("s3")}}}},
            .armingDelayMs = 300};
}

// One row of the table: the member under test, the content it is built on and the script that
// plays it. A row with a reward expects its pickup in the log after the delayed steps, as in
// "set_a1,pickup_thing"; rows without one leave the field out, which is why it comes last and has
// a default.
struct TileCase {
    std::string name;
    TileSwapMember member;
    Content content;
    std::string script;
    std::string reward = "";
};

// Puts the tiles inside a named child, so scripts reach them one level deeper: container "pu" with
// prefix "p" gives m/pu/p5, where loose tiles are m/p5. The name must match the container in the
// member's tiles entry.
Content inContainer(const std::string& name, const std::string& prefix, int n, int faces) {
    return {puzzletest::containerChild(name, "tiles"),
            puzzletest::containerSymbol("tiles", puzzletest::family(prefix, n, faces)), false};
}

const std::vector<TileCase>& tileCases() {
    static const std::vector<TileCase> cases = {
        {"PairsExchangeFacesAndTwoTapsOnOneTileChangeNothing",
         panelPicture(),
         {puzzletest::family("p", 16, 16), "", true},
         R"(
            expect faces m/p 1 12 3 14 5 8 2 13
            tap m/p4; expect faces m/p 1 12 3 14; tap m/p4; expect faces m/p 1 12 3 14
            tap m/p2; expect faces m/p 1 12 3 14 5 8 2
            tap m/p7; expect faces m/p 1 2 3 14 5 8 12; expect log -)"},
        {"SolvedByTheLastExchangeThenLocked",
         panelPicture(),
         {puzzletest::family("p", 16, 16), "", true},
         R"(
            tap m/p2; tap m/p7; tap m/p4; tap m/p9; tap m/p6; tap m/p11; tap m/p7; tap m/p13
            tap m/p8; tap m/p11; tap m/p9; tap m/p15; tap m/p10; tap m/p16; tap m/p11; tap m/p14
            tap m/p12; tap m/p13; tap m/p13; tap m/p14; tap m/p14; tap m/p15; tap m/p15
            expect log -
            tap m/p16; expect log ad; expect faces m/p 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16
            expect listens m/p1 0; expect hand m/p1 0
            tap m/p1; tap m/p2; expect faces m/p 1 2
            wait 100; expect log set_a1; expect visible stop_mc 0; expect frame opener 3
            expect at panel 581.25 1329.4)"},
        {"AShuffleAlreadySolvedIsReportedByTheFirstTapAndTapsGoOnDuringTheDelay", scenePicture(),
         inContainer("pu", "p", 16, 16), R"(
            shuffle 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16; start
            expect shuffled 1 16; expect shuffles 1
            tap m/pu/p5; expect log ad; expect listens m/pu/p5 1
            tap m/pu/p5; tap m/pu/p1; tap m/pu/p2; expect faces m/pu/p 2 1 3; expect ads 1
            wait 500; expect log set_a1,pickup_thing; expect frame m 2)",
         "thing"},
        {"ShuffleFromTheRunsRandomSourceAndANewOneEachVisit", guardedPicture(),
         inContainer("puzz", "pp", 16, 16), R"(
            random 0.5,0,0.99,0.25; start
            expect faces m/puzz/pp 9 1 16 5 6 7 4 8 10 11 3 12 13 14 2 15
            scene s2; scene s1
            expect faces m/puzz/pp 5 6 4 7 8 9 3 10 11 12 2 13 14 15 1 16; expect shuffles 2)"},
        {"InitGuardDrawsNothingAndArmsNothing", guardedPicture(), inContainer("puzz", "pp", 16, 16),
         R"(
            flag dea 1; start; expect shuffles 0
            expect faces m/puzz/pp 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1; expect listens m/puzz/pp1 0)"},
        {"TheHandOffSetsTheGuardForTheNextVisit", guardedPicture(),
         inContainer("puzz", "pp", 16, 16), R"(
            shuffle 2,1,3,4,5,6,7,8,9,10,11,12,13,14,15,16; start
            tap m/puzz/pp1; expect log -; tap m/puzz/pp2; expect log ad
            wait 500; expect log set_open1,set_dea,pickup_thing; expect frame m 2
            scene s2; scene s1; expect shuffles 1; expect listens m/puzz/pp1 0)",
         "thing"},
        {"ArmedAfterAZeroDelayAndGatedWithTheTaps",
         gatedEight(),
         {puzzletest::family("z", 8, 8), "", false},
         R"(
            shuffle 8,3,2,4,5,1,6,7; start; expect listens m/z1 0
            wait 0; expect listens m/z1 1
            tap m/z1; tap m/z1; expect log -
            flag ph9 1; tap m/z3; expect log ad; expect faces m/z 8 3 2 4 5 1 6 7
            wait 300; expect log set_open7,consume_freefun2,enter_s2)"},
        {"TwoStagesWithHighlightAndClue",
         twoStages(),
         {puzzletest::family("s", 8, 8) + "," + puzzletest::family("z", 8, 8, 0, 100), "", false},
         R"(
            shuffle 8,4,3,2,1,7,6,5; flag use4 1; wait 300
            expect listens m/s1 1; expect listens m/z1 0
            tap m/s1; expect log -; expect glow m/s8 1; expect listens m/s1 0; expect hand m/s1 0
            wait 300; expect log set_ph22; expect faces m/s 4 6 1 5 2 8 7 3
            expect faces m/z 8 4 3 2 1 7 6 5; expect listens m/z1 1; expect shuffles 2
            tap m/z1; tap m/z2; tap m/z2; tap m/z7; tap m/z3; tap m/z5; tap m/z4; tap m/z8
            tap m/z5; expect log -; tap m/z8; tap m/z6; tap m/z7
            expect log ad; expect faces m/z 4 6 1 5 2 8 7 3
            wait 300; expect log set_openrandom,enter_s3)"},
        {"LeavingBetweenStagesArmsNoSecondStage",
         twoStages(),
         {puzzletest::family("s", 8, 8) + "," + puzzletest::family("z", 8, 8, 0, 100), "", false},
         R"(
            shuffle 8,4,3,2,1,7,6,5; flag use4 1; wait 300
            tap m/s1; keep; scene s2; wait 300; expect log enter_s2,set_ph22
            expect faces kept/s 8 4 3 2 1 7 6 5; expect listens kept/z1 0; expect shuffles 1)"},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TileCase. Without it, a failing row would be printed as the raw bytes of the struct.
void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.name;
}

class TileSwapMembers : public testing::TestWithParam<TileCase> {};

// The world is built anew for each row, so flags, shuffles and log entries cannot leak from one
// script into the next.
TEST_P(TileSwapMembers, PlayTheScript) {
    const TileCase& c = GetParam();
    puzzletest::PuzzleWorld world(c.content, puzzletest::tileMember(c.member, c.reward));
    world.run(c.script);
}

INSTANTIATE_TEST_SUITE_P(Table, TileSwapMembers, testing::ValuesIn(tileCases()),
                         [](const testing::TestParamInfo<TileCase>& info) {
                             // The row's name becomes part of the test name, so it must be unique
                             // in the table and hold only letters, digits and underscores.
                             return info.param.name;
                         });

}  // namespace
