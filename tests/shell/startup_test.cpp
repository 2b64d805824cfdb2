// Construction of the main timeline, the display set-up and the loading page.
#include <gtest/gtest.h>

#include "shell/preloader_class.h"
#include "tests/shell/shell_harness.h"

namespace {

// The settings are filled in before create(), because the constructor already requests the banner
// and builds the level addresses from them. The timeline is not on the stage here, which is why
// the full-screen call is still missing.
TEST(Startup, ConstructionSetsUpTheRunBeforeTheStage) {
    ShellHarness h;
    h.settings.bannerId = "banner-unit";
    h.settings.levelServer = "https://levels.example/";
    Mainclass& m = h.create();
    EXPECT_EQ(h.ads.count("banner"), 1);
    EXPECT_EQ(h.ads.bannerUnit(), "banner-unit");
    EXPECT_FALSE(h.at("stopPanel").visible);
    EXPECT_EQ(h.app.awakeCalls, 1);
    EXPECT_EQ(h.app.fullScreenCalls, 0);  // not on the display yet
    EXPECT_EQ(m.lev, 13);
    EXPECT_EQ(m.selectCnt, 15);
    EXPECT_EQ(m.videoCnt, 1);
    EXPECT_FALSE(m.pauseSoundVar);
    ASSERT_NE(m.bgClip(), nullptr);
    EXPECT_EQ(m.bgClip()->numChildren(), 0);
    EXPECT_EQ(m.URLArray.size(), 6u);
    EXPECT_EQ(m.URLArray.at(10).rfind("https://levels.example/games/orvanel/level10", 0), 0u);
    // The global accessor already leads to this timeline once construction is over.
    EXPECT_EQ(&theShell(), &m);
    // Nothing plays before the title page.
    EXPECT_EQ(h.soundsStarted(), 0);
}

// Leaving the stage and coming back must not repeat the full-screen request, so the count stays at
// 1 after the second addChild.
TEST(Startup, DisplaySetUpRunsOnce) {
    ShellHarness h;
    h.start();
    EXPECT_EQ(h.app.fullScreenCalls, 1);
    h.rt.stage().removeChild(h.main.get());
    h.rt.stage().addChild(h.main);
    EXPECT_EQ(h.app.fullScreenCalls, 1);
}

// The values go into the store before create(), since the constructor copies them into the
// timeline's members. Clock 18 shows that times are read beyond level 15.
TEST(Startup, ReadsTheStoreAtConstruction) {
    ShellHarness h;
    h.vantry().setNumber("selectCnt", 16);
    h.vantry().setNumber("gameScore3", 16666);
    h.vantry().setNumber("timeCount3", 300);
    h.vantry().setNumber("timeCount18", 5);
    h.vantry().setNumber("gameScore5", -4);  // damaged: reads as absent
    Mainclass& m = h.create();
    EXPECT_EQ(m.selectCnt, 16);
    EXPECT_EQ(m.gameScore[3], 16666);
    EXPECT_EQ(m.timeCount[3], 300);
    EXPECT_EQ(m.timeCount[18], 5);
    EXPECT_EQ(m.gameScore[5], 0);
    // The same score must also be readable by name through `fields`, not just through the array.
    EXPECT_EQ(m.fields.get("gameScore3"), orv::FieldValue(16666));
}

// After 99 frames the counter is one short; frame 100 completes it and starts the delay of 1000
// ms. At 999 ms the timeline still stands on frame 1, and the last millisecond plus one more frame
// brings the title page.
TEST(Startup, LoadingPageLastsOneHundredFramesThenOneSecond) {
    ShellHarness h;  // everything is loaded from the first frame
    Mainclass& m = h.start();
    EXPECT_EQ(m.currentFrame(), 1);
    h.frames(99);
    EXPECT_EQ(m.loadedval, 99);
    EXPECT_FALSE(m.loadingVar);
    h.frames(1);
    EXPECT_EQ(m.loadedval, 100);
    EXPECT_TRUE(m.loadingVar);
    EXPECT_EQ(m.currentFrame(), 1);
    h.wait(999);
    EXPECT_EQ(m.currentFrame(), 1);
    h.wait(1);
    h.frames(1);
    EXPECT_EQ(m.currentLabel(), "playPage");
    EXPECT_FALSE(m.isPlaying());
    // Both counters completed on the same frame: the title page was entered once.
    EXPECT_EQ(h.soundsStarted(), 1);
    // The long wait would expose a second delayed page change, which would start the music again.
    h.wait(5000);
    EXPECT_EQ(h.soundsStarted(), 1);
    EXPECT_EQ(m.currentLabel(), "playPage");
}

// With 1 of 2 loaded the counter stops at 50, so neither 300 frames nor two seconds leave the
// page. After the rest arrives, the missing 50 counts take 50 frames, and the usual second
// follows.
TEST(Startup, LoadingPageWaitsForTheContent) {
    ShellHarness h;
    h.app.progress = {1, 2};
    Mainclass& m = h.start();
    h.frames(300);
    h.wait(2000);
    EXPECT_EQ(m.currentFrame(), 1);
    EXPECT_EQ(m.loadedval, 50);
    EXPECT_EQ(m.txtPerct, 50);
    h.app.progress = {2, 2};
    h.frames(50);
    EXPECT_TRUE(m.loadingVar);
    h.wait(1000);
    h.frames(1);
    EXPECT_EQ(m.currentLabel(), "playPage");
}

// A progress of 0 of 0 must not hold the page for good: it counts as 100 percent and takes the
// same 100 frames and 1000 ms.
TEST(Startup, NothingToLoadCountsAsLoaded) {
    ShellHarness h;
    h.app.progress = {0, 0};
    Mainclass& m = h.start();
    h.frames(100);
    h.wait(1000);
    h.frames(1);
    EXPECT_EQ(m.currentLabel(), "playPage");
}

// Two objects can each report that loading is complete. The first report moves the timeline off
// frame 1, and a later one must not send it back or enter the title page twice.
TEST(Startup, TheLoadingPageIsLeftOnlyOnce) {
    ShellHarness h;
    Mainclass& m = h.start();
    // The cast gives null if the content binds the preloader to another class, so it is asserted
    // before use.
    auto preloader =
        std::dynamic_pointer_cast<PreloaderClass>(h.at("preloader").shared_from_this());
    ASSERT_TRUE(preloader);
    preloader->loadCompleteFun();  // the preloader's own counter came first
    EXPECT_EQ(m.currentFrame(), 2);
    h.frames(1);
    EXPECT_EQ(m.currentLabel(), "playPage");
    m.loadCompleteFun();  // the main timeline's, later: off frame 1, nothing happens
    h.frames(3);
    EXPECT_EQ(m.currentLabel(), "playPage");
    EXPECT_EQ(h.soundsStarted(), 1);
}

// The quit dialog has to work before the title page is reached, and showing it must leave the
// timeline on the loading frame. The false result means that the application stays.
TEST(Startup, BackOnTheLoadingPageShowsTheQuitDialog) {
    ShellHarness h;
    h.start();
    h.frames(10);
    EXPECT_FALSE(h.back());
    EXPECT_TRUE(h.at("gamesClose_mc").visible);
    EXPECT_EQ(h.at("gamesClose_mc").y, 381);
    EXPECT_EQ(h.main->currentFrame(), 1);
}

}  // namespace
