// The success hand-off shared by the families: every kind of step in order, one hand-off per
// solution, and what happens when the puzzle or the level leaves the stage during a delay.

#include <gtest/gtest.h>

#include "member_content.h"
#include "puzzle_world.h"

using namespace puzzles;
using puzzletest::Content;

namespace {

// The member sits on the first scene alone, so `scene s2` in a script takes the puzzle off the
// stage while the level stays on it.
Content threeWheels() {
    return {puzzletest::family("n", 3, 3), "", false};
}

// Three wheels to 2, 2, 2; the given hand-off.
DialLockMember wheels(HandOff handOff) {
    return {.rows = {{.dials = {"", "n", 3}, .faces = {3}, .target = {2, 2, 2}}},
            .handOff = std::move(handOff)};
}

// One tap each is enough because a tap turns a wheel by one face: 1, 1, 1 becomes 2, 2, 2 on the
// third tap, and that tap is the moment of detection.
const char* solve = "tap m/n1; tap m/n2; tap m/n3";

// The lock and the ad run within the solving tap, the rest 300 ms later. The delayed part mixes
// level steps with one aimed at the puzzle itself, so a scene change in between has to drop
// `toFrame("m", 2)` and still run the others.
DialLockMember lockedAtDetection() {
    return wheels({.atDetection = {step::lock(), step::interstitial()},
                   .delayMs = 300,
                   .delayed = {step::setFlag("open5"), step::consume("freefun1"),
                               step::toFrame("m", 2), step::scene("s3")}});
}

// Nothing happens at detection, so the wheels keep listening until the lock runs at 300 ms. A
// puzzle that has left by then is expected to keep its listeners and its hand.
DialLockMember lockedWhenDelayed() {
    return wheels({.delayMs = 300,
                   .delayed = {step::lock(), step::interstitial(), step::setFlag("open5"),
                               step::toFrame("m", 2)}});
}

// The wait splits the delayed steps: lock and ad at 100 ms after the solution, flag and opener at
// 200 ms. A script can change scene before the first part or between the two.
DialLockMember twoDelayedParts() {
    return wheels({.delayMs = 100,
                   .delayed = {step::lock(), step::interstitial(), step::wait(100),
                               step::setFlag("a5"), step::toFrame("opener", 3)}});
}

// The dial uses two faces although its clip has three frames. Without a lock, taps during the
// delay still turn it: 2 on the solving tap, then 1, then 2 again, and that second arrival must
// not start another hand-off.
DialLockMember withoutLock() {
    return {.rows = {{.dials = {"", "n", 1}, .faces = {2}, .target = {2}}},
            .handOff = {.atDetection = {step::interstitial()},
                        .delayMs = 200,
                        .delayed = {step::setFlag("open1"), step::consume("freefun1")}}};
}

// No clip is called `nowhere`; the steps after it are still expected to run.
DialLockMember everyStepKind() {
    return wheels(
        {.atDetection = {step::setFlag("a3")},
         .delayMs = 50,
         .delayed = {step::setFlag("a1"), step::setFlag("a2", false), step::consume("freefun2"),
                     step::removeItem(7), step::toFrame("opener", 3), step::toFrame("panel/box", 2),
                     step::toFrame("nowhere", 2), step::hide("stop_mc"),
                     step::place("panel", 581.25, 1329.4),
                     step::extra([](PuzzleHost& level) { level.setFlag("a10", true); }),
                     step::interstitial(), step::scene("s3")}});
}

struct HandOffCase {
    std::string name;
    DialLockMember member;
    std::string script;
};

const std::vector<HandOffCase>& handOffCases() {
    // Underscores in an expected log stand for spaces, so `set_a3` matches the entry `set a3`.
    // Times such as `0,200` are exact because the waits alone move the clock.
    static const std::vector<HandOffCase> cases = {
        {"EveryStepKindInOrder", everyStepKind(), std::string("flag a2 1; ") + solve + R"(
            expect log set_a3; wait 49; expect log -
            wait 1; expect log set_a1,clear_a2,consume_freefun2,remove_7,set_a10,ad,enter_s3
            expect frame opener 3; expect frame panel/box 2; expect visible stop_mc 0
            expect at panel 581.25 1329.4; expect adtimes 50)"},
        {"OneHandOffPerSolutionWhateverTheTapsDuringTheDelay", withoutLock(), R"(
            tap m/n1; expect log ad; tap m/n1; tap m/n1; expect log -; expect faces m/n 2
            wait 200; expect log set_open1,consume_freefun1
            tap m/n1; tap m/n1; expect log ad; wait 200; expect log set_open1,consume_freefun1
            expect adtimes 0,200)"},
        {"PuzzleLeftTheLevelPartStillRunsWhole", lockedAtDetection(), std::string(solve) + R"(
            expect log ad; wait 100; scene s2; expect exists m 0
            wait 200; expect log enter_s2,set_open5,consume_freefun1,enter_s3)"},
        {"PuzzleLeftIsNeverTouched", lockedWhenDelayed(), std::string(solve) + R"(
            keep; scene s2; wait 300; expect log enter_s2,ad,set_open5
            expect frame kept 1; expect listens kept/n1 1; expect hand kept/n1 1)"},
        {"BackOnTheSceneTheNewInstanceGetsTheResult", lockedWhenDelayed(), std::string(solve) + R"(
            scene s2; scene s1; wait 300; expect log enter_s2,enter_s1,ad,set_open5,pickup_thing
            expect frame m 2; expect listens m/n1 1)"},
        {"LevelLeftNothingMoreRuns", lockedAtDetection(), std::string(solve) + R"(
            expect log ad; detach; wait 1000; expect log -; expect flag open5 0)"},
        {"PuzzleLeftBetweenTwoDelayedParts", twoDelayedParts(), std::string(solve) + R"(
            wait 100; expect log ad; expect listens m/n1 0
            wait 50; scene s2; wait 50; expect log enter_s2,set_a5; expect frame opener 3)"},
        {"PuzzleLeftBeforeTheFirstDelayedPart", twoDelayedParts(), std::string(solve) + R"(
            keep; scene s2; wait 200; expect log enter_s2,ad,set_a5; expect listens kept/n1 1)"},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; otherwise a failure prints the raw bytes of the case.
void PrintTo(const HandOffCase& c, std::ostream* os) {
    *os << c.name;
}

class HandOffs : public testing::TestWithParam<HandOffCase> {};

TEST_P(HandOffs, PlayTheScript) {
    const HandOffCase& c = GetParam();
    puzzletest::PuzzleWorld world(threeWheels(), puzzletest::dialMember(c.member, "thing"));
    world.run(c.script);
}

// The case name becomes the last part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, HandOffs, testing::ValuesIn(handOffCases()),
                         [](const testing::TestParamInfo<HandOffCase>& info) {
                             return info.param.name;
                         });

}  // namespace
