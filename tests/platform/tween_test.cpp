/*
 * Drives tweenTo on box clips in a World whose scheduler is stepped by hand, so values are read at
 * known points in time. A test starts tweens, advances the clock, then reads the object's
 * properties, the completion counters or the runtime's list of tweens. Together the tests fix
 * three rules: a tween lands exactly on its target at its own end, its completion runs once, and a
 * newer tween takes over only the properties it names.
 */
#include <gtest/gtest.h>

#include "world.h"

namespace orv::test {
namespace {

// The order of the members matters: w is constructed first because obj's initializer adds the box
// to its stage.
struct Tweening : ::testing::Test {
    World w;  // a frame tick every 100 ms
    std::shared_ptr<Clip> obj = w.box("obj", {0, 0, 10, 10});
};

// The pointer to member lets one test body set and read whichever property the row's TweenTo
// names.
struct PropRow {
    const char* name;
    double DisplayObject::*field;
    TweenTo to;
};

void PrintTo(const PropRow& r, std::ostream* os) {
    *os << r.name;
}

class TweenedProperty : public ::testing::TestWithParam<PropRow> {};

TEST_P(TweenedProperty, MovesLinearlyOverSecondsThenCompletesOnce) {
    World w;
    auto obj = w.box("obj", {0, 0, 10, 10});
    auto field = GetParam().field;
    // Starting at 2 makes the midpoint 6; a tween that ran from 0 would give 5.
    obj.get()->*field = 2;
    int done = 0;
    tweenTo(obj.get(), 1, GetParam().to, [&] { ++done; });
    w.clock().advance(500);
    EXPECT_DOUBLE_EQ(obj.get()->*field, 6);  // halfway from 2 to 10
    EXPECT_EQ(done, 0);
    w.clock().advance(500);
    EXPECT_EQ(obj.get()->*field, 10);
    EXPECT_EQ(done, 1);
    w.clock().advance(1000);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(w.rt.tweens().isTweening(obj.get()));
}

const PropRow kProps[] = {
    {"X", &DisplayObject::x, {.x = 10}},
    {"Y", &DisplayObject::y, {.y = 10}},
    {"Alpha", &DisplayObject::alpha, {.alpha = 10}},
    {"ScaleX", &DisplayObject::scaleX, {.scaleX = 10}},
    {"ScaleY", &DisplayObject::scaleY, {.scaleY = 10}},
};

INSTANTIATE_TEST_SUITE_P(Rows, TweenedProperty, ::testing::ValuesIn(kProps),
                         [](const ::testing::TestParamInfo<PropRow>& i) { return i.param.name; });

TEST_F(Tweening, ZeroSecondsSetsTheValuesAndCompletesAtOnce) {
    int done = 0;
    tweenTo(obj.get(), 0, {.x = 5, .alpha = 0.25}, [&] { ++done; });
    EXPECT_EQ(obj->x, 5);
    EXPECT_EQ(obj->alpha, 0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.rt.tweens().count(), 0u);
}

TEST_F(Tweening, UnsetPropertiesAreLeftAlone) {
    // A tween that also wrote back the y it found at its start would put 3 over the later 4.
    obj->y = 3;
    tweenTo(obj.get(), 0.5, {.x = 5});
    obj->y = 4;  // code may move other properties meanwhile
    w.clock().advance(1000);
    EXPECT_EQ(obj->x, 5);
    EXPECT_EQ(obj->y, 4);
}

struct LandingRow {
    double from;
    double to;
    double seconds;
    double fps;
};

class TweenLanding : public ::testing::TestWithParam<LandingRow> {};

TEST_P(TweenLanding, EndsExactlyOnItsTarget) {
    const LandingRow& r = GetParam();
    World w(400, 300, r.fps);
    auto obj = w.box("obj", {0, 0, 10, 10});
    obj->x = r.from;
    obj->y = -r.from;
    bool done = false;
    // The check inside the callback needs the final values to be written before the completion
    // runs.
    tweenTo(obj.get(), r.seconds, {.x = r.to, .y = -r.to}, [&] {
        done = true;
        EXPECT_TRUE(obj->x == r.to);  // code compares positions with ==
    });
    while (!done) w.clock().advanceFrames(1);
    EXPECT_TRUE(obj->x == r.to);
    EXPECT_TRUE(obj->y == -r.to);
}

// For 640 to 1e-9, start plus (target minus start) rounds away low bits of 1e-9, so that sum would
// fail the == test. In the last row the whole tween, 1 ms, is shorter than one frame.
INSTANTIATE_TEST_SUITE_P(Rows, TweenLanding,
                         ::testing::Values(LandingRow{0.1, 0.7, 0.7, 30},
                                           LandingRow{13.37, 291.3, 0.35, 24},
                                           LandingRow{640, 1e-9, 1.0 / 3, 60},
                                           LandingRow{-5, 5, 0.001, 30}));

TEST_F(Tweening, StartedBetweenFrameTicksLandsAtItsOwnEnd) {
    // Ticks fall every 100 ms; the tween starts at 30 ms and its 0.5 s are up at 530 ms, not
    // at the tick of 600 ms.
    w.clock().advance(30);
    int done = 0;
    tweenTo(obj.get(), 0.5, {.y = 100}, [&] { ++done; });
    // Now at 529 ms: past the tick at 500 ms and 1 ms before the end.
    w.clock().advance(499);
    EXPECT_LT(obj->y, 100);
    EXPECT_EQ(done, 0);
    w.clock().advance(1);
    EXPECT_EQ(obj->y, 100);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(w.rt.tweens().isTweening(obj.get()));
    w.clock().advance(1000);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweening, AReplacedTweenDoesNotLandAtItsOldEnd) {
    w.clock().advance(30);
    tweenTo(obj.get(), 0.5, {.x = 100});
    w.clock().advance(200);
    // Starts at 230 ms, so this one ends at 1230 ms.
    tweenTo(obj.get(), 1, {.x = 0});
    w.clock().advance(300);  // the first tween's end: it no longer pulls
    EXPECT_GT(obj->x, 0);
    EXPECT_LT(obj->x, 100);
    w.clock().advance(700);
    EXPECT_EQ(obj->x, 0);
}

TEST_F(Tweening, NewTweenOfThePropertyReplacesTheRunningOne) {
    int first = 0, second = 0;
    tweenTo(obj.get(), 1, {.x = 100}, [&] { ++first; });
    w.clock().advance(500);
    EXPECT_EQ(obj->x, 50);
    tweenTo(obj.get(), 1, {.x = 0}, [&] { ++second; });
    w.clock().advance(500);
    EXPECT_EQ(obj->x, 25);  // from 50 to 0, halfway; the old tween no longer pulls
    w.clock().advance(1000);
    EXPECT_EQ(obj->x, 0);
    EXPECT_EQ(first, 0);  // left with no property: dropped without its completion
    EXPECT_EQ(second, 1);
    EXPECT_EQ(w.rt.tweens().count(), 0u);
}

TEST_F(Tweening, ReplacingOnePropertyLeavesTheOthersToTheOldTween) {
    int first = 0;
    tweenTo(obj.get(), 1, {.x = 100, .y = 100}, [&] { ++first; });
    // Takes x only. The first tween keeps y and so still completes, but it must not drag x towards
    // 100 between 500 and 1000 ms.
    tweenTo(obj.get(), 0.5, {.x = -10});
    w.clock().advance(1000);
    EXPECT_EQ(obj->x, -10);
    EXPECT_EQ(obj->y, 100);
    EXPECT_EQ(first, 1);
}

TEST_F(Tweening, ZeroSecondTweenSnapsAPropertyAwayFromARunningTween) {
    tweenTo(obj.get(), 1, {.x = 100});
    w.clock().advance(300);
    // The running tween loses its only property here with 700 ms left, so nothing remains to
    // count.
    tweenTo(obj.get(), 0, {.x = -1});
    w.clock().advance(1000);
    EXPECT_EQ(obj->x, -1);
    EXPECT_EQ(w.rt.tweens().count(), 0u);
}

TEST_F(Tweening, OtherObjectsTweenIndependently) {
    auto other = w.box("other", {0, 0, 10, 10});
    tweenTo(obj.get(), 1, {.x = 100});
    tweenTo(other.get(), 1, {.x = 200});
    EXPECT_TRUE(w.rt.tweens().isTweening(other.get()));
    w.clock().advance(1000);
    EXPECT_EQ(obj->x, 100);
    EXPECT_EQ(other->x, 200);
}

TEST_F(Tweening, CompletionCanStartTheNextTween) {
    // The second tween starts inside the first one's completion, on the same object and property,
    // so ending the first must not remove it.
    tweenTo(obj.get(), 0.2, {.x = 10}, [&] { tweenTo(obj.get(), 0.2, {.x = 0}); });
    w.clock().advance(200);
    EXPECT_EQ(obj->x, 10);
    EXPECT_TRUE(w.rt.tweens().isTweening(obj.get()));
    w.clock().advance(200);
    EXPECT_EQ(obj->x, 0);
}

}  // namespace
}  // namespace orv::test
