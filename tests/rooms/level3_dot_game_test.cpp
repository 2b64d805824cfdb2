// Room 3's dot game on a small test level: where its dots appear for the order it draws, what a
// press on the newest or on an older dot does, and its win.
#include <gtest/gtest.h>

#include <memory>

#include "../puzzles/puzzle_world.h"
#include "rooms/level3/lev3_puzzle7.h"

namespace {

// The game as the tablet's screen holds it; the test level stands for the screen, so a lost
// game shows as the level moving to its frame 3.
puzzletest::Content dotGame() {
    puzzletest::Content c;
    c.children = R"({"name": "white_mc", "symbol": "f2", "at": [300, 200]})";
    c.symbols = R"("red_dot": {"size": [-8, -8, 16, 16]})";
    c.memberFrames = 1;
    return c;
}

std::function<orv::DisplayPtr()> member() {
    return [] { return std::make_shared<lev3_puzzle7>(); };
}

// The order drawn: places 4, 9, 1, then the others.
const char* const kOrder = "shuffle 4,9,1,2,3,5,6,7,8,10,11,12,13,14,15";

TEST(DotGame, DotsComeOneAtATimeAtThePlacesOfTheDrawnOrder) {
    puzzletest::PuzzleWorld w(dotGame(), member());
    w.run(std::string(kOrder) + R"(
        wait 99; expect exists m/1 0
        wait 1; expect shuffled 1 15; expect shuffles 1
        expect at m/1 -180 90; expect hand m/1 1; expect listens m/1 1; expect exists m/2 0
        tap m/1; expect frame m/white_mc 2
        wait 199; expect exists m/2 0
        wait 1; expect at m/2 120 80
        tap m/2; wait 200; expect at m/3 -50 50; expect log -)");
}

TEST(DotGame, ASecondPressOnTheNewestDotCountsAndAnOlderDotLosesTheGame) {
    puzzletest::PuzzleWorld w(dotGame(), member());
    w.run(std::string(kOrder) + R"(
        wait 100; tap m/1; tap m/1
        wait 200; expect exists m/3 1; expect exists m/4 0
        tap m/2; wait 99; expect log -
        wait 1; expect log enter_s3)");
}

TEST(DotGame, TheEleventhCorrectPressWinsOnceAndNothingChangesAfterIt) {
    puzzletest::PuzzleWorld w(dotGame(), member());
    w.run(std::string(kOrder) + R"(
        wait 100
        tap m/1; wait 200; tap m/2; wait 200; tap m/3; wait 200; tap m/4; wait 200
        tap m/5; wait 200; tap m/6; wait 200; tap m/7; wait 200; tap m/8; wait 200
        tap m/9; wait 200; tap m/10; wait 200
        expect log -
        tap m/11; expect log ad
        tap m/11; tap m/3; wait 499; expect log -
        wait 1; expect log set_open4; expect flag open4 1
        wait 1000; expect exists m/12 0; expect ads 1; expect log -)");
}

}  // namespace
