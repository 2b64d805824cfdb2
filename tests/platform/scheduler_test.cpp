/*
 * Checks in what order the run's clock fires timers, frame ticks and the poll. Time moves only
 * when a test advances the clock, so nothing waits for real time. Callbacks append to a log, often
 * with the time they ran at, and the test compares the log with the expected order. Timers are set
 * with a null owner here, so no object's removal ends them.
 */
#include <gtest/gtest.h>

#include "world.h"

namespace orv::test {
namespace {

struct Timers : ::testing::Test {
    World w;  // 10 frames a second: ticks at 100, 200, ...
    std::vector<std::string> log;
    Scheduler& clock() { return w.clock(); }
    std::function<void()> note(const std::string& what) {
        // The time is read when the callback runs, so the entry shows when the timer fired. The
        // text is captured by copy because the argument may be gone by then.
        return [this, what] { log.push_back(what + "@" + std::to_string(clock().now())); };
    }
    void logTicks() {
        w.stage().addEventListener(EventType::EnterFrame, Handler(this, "tick", [this](Event&) {
                                       log.push_back("tick@" + std::to_string(clock().now()));
                                   }));
    }
};

TEST_F(Timers, IdsStartAtOneAndAreSharedByDelaysAndIntervals) {
    EXPECT_EQ(setTimeout(nullptr, 10, [] {}), 1);
    EXPECT_EQ(setInterval(nullptr, 10, [] {}), 2);
    EXPECT_EQ(setTimeout(nullptr, 0, [] {}), 3);
    EXPECT_EQ(clock().activeCount(), 3u);
}

TEST_F(Timers, ClearingZeroAnUnknownOrAnOldIdDoesNothing) {
    int a = setTimeout(nullptr, 100, note("a"));
    setTimeout(nullptr, 100, note("b"));
    // Neither zero, an id that was not handed out, nor a second clear of a may disturb b.
    clearTimer(0);
    clearTimer(77);
    clearTimer(a);
    clearTimer(a);
    clock().advance(100);
    EXPECT_EQ(log, std::vector<std::string>{"b@100"});
    EXPECT_FALSE(clock().isActive(a));
}

TEST_F(Timers, DueTimersFireInDueOrderAndTiesInTheOrderSet) {
    setTimeout(nullptr, 300, note("c"));
    setTimeout(nullptr, 100, note("a"));
    setTimeout(nullptr, 200, note("b1"));
    setInterval(nullptr, 150, note("i"));
    setTimeout(nullptr, 200, note("b2"));
    // The end of an advance is included: the interval still fires at 450.
    clock().advance(450);
    // The interval is set again when it fires at 150, after c was set: c goes first at 300.
    std::vector<std::string> want = {"a@100", "i@150", "b1@200", "b2@200",
                                     "c@300", "i@300", "i@450"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(clock().now(), 450);
}

TEST_F(Timers, TimerClearedByAnEarlierOneDueAtTheSameTimeDoesNotFire) {
    int second = 0;
    // Captured by reference, because the second timer gets its id only after this one is set.
    setTimeout(nullptr, 100, [&] { clearTimer(second); });
    second = setTimeout(nullptr, 100, note("second"));
    clock().advance(100);
    EXPECT_TRUE(log.empty());
}

TEST_F(Timers, ZeroDelayRunsAfterTheCurrentCallbackNeverInsideIt) {
    setTimeout(nullptr, 50, [&] {
        log.push_back("outer begins");
        setTimeout(nullptr, 0, [&] {
            log.push_back("zero");
            setTimeout(nullptr, 0, note("zero again"));
            log.push_back("zero ends");
        });
        log.push_back("outer ends");
    });
    // A zero delay set at 50 is due at 50 as well, so the whole chain runs within this one
    // advance.
    clock().advance(50);
    std::vector<std::string> want = {"outer begins", "outer ends", "zero", "zero ends",
                                     "zero again@50"};
    EXPECT_EQ(log, want);
}

TEST_F(Timers, ZeroDelaySetOutsideACallbackWaitsForTheClock) {
    setTimeout(nullptr, 0, note("zero"));
    EXPECT_TRUE(log.empty());
    // Fires what is due at the present time without moving the clock.
    clock().runDue();
    EXPECT_EQ(log, std::vector<std::string>{"zero@0"});
    EXPECT_EQ(clock().now(), 0);
}

TEST_F(Timers, ZeroDelayFromAFrameRunsAfterTheFrame) {
    w.stage().addEventListener(EventType::EnterFrame, Handler(this, "once", [this](Event&) {
                                   log.push_back("frame");
                                   // The count is already raised when the listeners of a frame
                                   // run, so the first frame sees 1.
                                   if (clock().framesTicked() == 1)
                                       setTimeout(nullptr, 0, note("zero"));
                               }));
    setTimeout(nullptr, 100, note("timer"));
    clock().advance(150);
    // All at 100: the timer goes before the tick, and the zero delay set during the tick follows
    // it.
    EXPECT_EQ(log, (std::vector<std::string>{"timer@100", "frame", "zero@100"}));
}

TEST_F(Timers, FrameTicksInterleaveWithTimersTimerFirstOnATie) {
    logTicks();
    setTimeout(nullptr, 100, note("t"));
    setTimeout(nullptr, 150, note("u"));
    setInterval(nullptr, 200, note("i"));
    clock().advance(250);
    std::vector<std::string> want = {"t@100", "tick@100", "u@150", "i@200", "tick@200"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(clock().framesTicked(), 2u);
}

TEST(Scheduler, FrameTickKFallsAtTheFloorOfKThousandthsOfTheRate) {
    World w(400, 300, 30);
    std::vector<int64_t> at;
    // At 30 frames a second tick k falls at floor(k * 1000 / 30). Adding a rounded 33 each time
    // would drift and put the third tick at 99 instead of 100.
    w.clock().setFrameCallback([&] { at.push_back(w.clock().now()); });
    w.clock().advance(134);
    EXPECT_EQ(at, (std::vector<int64_t>{33, 66, 100, 133}));
}

TEST_F(Timers, AdvanceFramesLandsOnTheTickAndAdvanceLeavesTheClockAtTheTarget) {
    clock().advance(30);
    // Starting from 30, the next three ticks are 100, 200 and 300, so the clock ends on 300 and
    // not 330.
    clock().advanceFrames(3);
    EXPECT_EQ(clock().now(), 300);
    EXPECT_EQ(clock().framesTicked(), 3u);
    clock().advance(7);
    EXPECT_EQ(clock().now(), 307);
    EXPECT_EQ(clock().nextFrameTime(), 400);
}

TEST_F(Timers, IntervalRepeatsUntilClearedFromInsideItsCallback) {
    int n = 0;
    int id = 0;
    id = setInterval(nullptr, 40, [&] {
        // Clearing the timer while it runs must also keep it from being set again; the third run
        // is at 120, long before the advance ends.
        if (++n == 3) clearTimer(id);
    });
    clock().advance(1000);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(clock().isActive(id));
    EXPECT_EQ(clock().activeCount(), 0u);
}

TEST_F(Timers, OneShotDelayIsGoneOnceItFired) {
    int id = setTimeout(nullptr, 10, note("once"));
    EXPECT_TRUE(clock().isActive(id));
    // Runs far past the due time, so a delay that repeated would leave more than one entry.
    clock().advance(1000);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(clock().isActive(id));
}

TEST_F(Timers, PollRunsBeforeEveryTimerAndFrame) {
    int polls = 0;
    // The number of calls follows the events met on the way, not the time that passes.
    clock().setPoll([&] { ++polls; });
    setTimeout(nullptr, 50, [] {});
    clock().advance(100);  // the timer, the tick, and the final look
    EXPECT_EQ(polls, 3);
}

}  // namespace
}  // namespace orv::test
