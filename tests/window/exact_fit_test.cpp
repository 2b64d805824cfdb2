/*
 * Checks the arithmetic that maps window points and finger fractions onto the 1280 by 720 stage
 * and back, and the clock that turns timestamps into whole-number steps. Width and height scale
 * separately, so a window of another shape stretches the stage.
 */
#include "platform/sdl/exact_fit.h"

#include <gtest/gtest.h>

#include "platform/sdl/frame_clock.h"

namespace {

struct FitCase {
    double windowW, windowH;
    orv::Point window;
    orv::Point stage;
};

TEST(ExactFit, WindowPointsMapToStagePointsInBothDirections) {
    // In the 1000 by 500 window, x is 250 * 1280 / 1000 = 320 and y is 125 * 720 / 500 = 180.
    const FitCase cases[] = {
        {1280, 720, {640, 360}, {640, 360}},    // the stage's own size
        {640, 360, {320, 180}, {640, 360}},     // half size
        {1920, 720, {1920, 720}, {1280, 720}},  // wider only: stretched sideways
        {1280, 1440, {100, 1440}, {100, 720}},  // taller only
        {1000, 500, {250, 125}, {320, 180}},    // other aspect
        {1280, 720, {0, 0}, {0, 0}},
    };
    for (const FitCase& c : cases) {
        orv::ExactFit fit{1280, 720, c.windowW, c.windowH};
        orv::Point s = fit.toStage(c.window);
        EXPECT_DOUBLE_EQ(s.x, c.stage.x) << c.windowW << "x" << c.windowH;
        EXPECT_DOUBLE_EQ(s.y, c.stage.y) << c.windowW << "x" << c.windowH;
        orv::Point back = fit.toWindow(s);
        EXPECT_DOUBLE_EQ(back.x, c.window.x);
        EXPECT_DOUBLE_EQ(back.y, c.window.y);
    }
}

TEST(ExactFit, FingerFractionsCoverTheStage) {
    // Fractions do not depend on the window's size: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    orv::ExactFit fit{1280, 720, 777, 333};
    orv::Point p = fit.fractionToStage(0.5, 0.25);
    EXPECT_DOUBLE_EQ(p.x, 640);
    EXPECT_DOUBLE_EQ(p.y, 180);
}

TEST(ExactFit, MinimisedWindowDoesNotDivideByZero) {
    orv::ExactFit fit{1280, 720, 0, 0};
    orv::Point p = fit.toStage({10, 10});
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

TEST(FrameClock, StepsAddUpToRealTimeWithFractionsCarried) {
    orv::FrameClock clock;
    clock.start(1000);
    int64_t total = 0;
    // Each frame lasts 33.33, so dropping the fraction every time would give 30 * 33 = 990.
    for (int i = 1; i <= 30; ++i) total += clock.step(1000 + i * (1000.0 / 30));
    EXPECT_EQ(total, 1000);
}

TEST(FrameClock, StallIsCappedAndClockGoingBackIsNoStep) {
    orv::FrameClock clock(250);
    clock.start(0);
    EXPECT_EQ(clock.step(5000), 250);
    EXPECT_EQ(clock.step(4990), 0);
    // The step back to 4990 still moved the clock, so this counts 5010 - 4990 = 20, not 10 from
    // 5000.
    EXPECT_EQ(clock.step(5010), 20);
}

}  // namespace
