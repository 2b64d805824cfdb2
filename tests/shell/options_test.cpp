// The options panel of the level host page.
#include <gtest/gtest.h>

#include "tests/shell/shell_harness.h"

namespace {

class Options : public ::testing::Test {
  protected:
    void SetUp() override {
        h.settings.walkthroughLinks = {{3, "https://walk.example/3"},
                                       {15, "https://walk.example/15"}};
        h.startToTitle();
    }
    Mainclass& m() { return *h.main; }
    orv::DisplayObject& panel() { return h.at("optionsPanel"); }
    void open() {
        h.tap("options");
        h.wait(600);
    }
    ShellHarness h;
};

TEST_F(Options, OpensOverABlockerAndClosesAway) {
    h.enterLevel(3);
    EXPECT_EQ(panel().y, -333.8);
    h.tap("options");
    EXPECT_TRUE(h.at("stopPanel").visible);
    EXPECT_EQ(h.ads.count("interstitial-load"), 1);
    h.wait(250);
    EXPECT_GT(panel().y, -333.8);
    EXPECT_LT(panel().y, 333.8);
    h.wait(350);
    EXPECT_EQ(panel().x, 563.5);
    EXPECT_EQ(panel().y, 333.8);
    // The blocker takes taps meant for the level.
    h.tap("cont_mc/level3/exit_btn");
    EXPECT_FALSE(dynamic_cast<orv::HasFields&>(*m().bgClip()).fields.getBool("exited"));
    h.tap("optionsPanel/closeOp");
    EXPECT_FALSE(h.at("stopPanel").visible);
    h.wait(600);
    EXPECT_EQ(panel().y, -333.8);
    EXPECT_EQ(m().currentLabel(), "addlevel");
}

TEST_F(Options, ThreeOpeningsMakeThreeInterstitialRequests) {
    h.enterLevel(3);
    for (int i = 0; i < 3; ++i) {
        open();
        h.tap("optionsPanel/closeOp");
        h.wait(600);
    }
    EXPECT_EQ(h.ads.count("interstitial-ready"), 3);
    // Nothing was ready at the first request; the stand-in had one ready by the later ones.
    EXPECT_EQ(h.ads.count("interstitial-load") + h.ads.count("interstitial-show"), 3);
}

TEST_F(Options, ClosingStartsTheClockOfTheCurrentLevel) {
    h.enterLevel(12);  // a downloaded level: nothing has started its clock
    EXPECT_EQ(m().tId[12], 0);
    open();
    h.tap("optionsPanel/closeOp");
    EXPECT_NE(m().tId[12], 0);
    h.wait(3000);
    EXPECT_EQ(m().timeCount[12], 3);
}

TEST_F(Options, MenuButtonLeadsToTheTitlePageWithOneLoop) {
    h.enterLevel(3);
    open();
    h.tap("optionsPanel/menuBtn");
    EXPECT_EQ(m().currentLabel(), "playPage");
    EXPECT_EQ(h.soundsPlaying(), 1);
    EXPECT_FALSE(h.exists("stopPanel"));
    // The level's clock goes on.
    int count = m().timeCount[3];
    h.wait(2000);
    EXPECT_EQ(m().timeCount[3], count + 2);
}

TEST_F(Options, LevelSelectButtonLeadsToTheLevelSelectPage) {
    h.enterLevel(4);
    open();
    h.tap("optionsPanel/levelSelectBtn");
    EXPECT_EQ(m().currentLabel(), "levelpage");
    EXPECT_EQ(m().lev, 4);
    EXPECT_EQ(h.at("coml/comlevel").x, -1000);
}

TEST_F(Options, WalkthroughOpensTheLinkOfTheCurrentLevel) {
    h.enterLevel(3);
    open();
    h.tap("optionsPanel/walk_mc");
    ASSERT_EQ(h.links.opened().size(), 1u);
    EXPECT_EQ(h.links.opened()[0], "https://walk.example/3");
    for (int lev : {16, 4}) {  // 16 has no walkthrough; 4 has none in these settings
        m().gotoPage("levelpage");
        h.enterLevel(lev);
        open();
        h.tap("optionsPanel/walk_mc");
        EXPECT_EQ(h.links.opened().size(), 1u) << lev;
        EXPECT_EQ(h.links.refused(), 0) << lev;
    }
}

TEST_F(Options, PanelToggleShowsAndSwitchesTheSound) {
    h.enterLevel(3);
    open();
    auto& toggle = h.clipAt("optionsPanel/sound");
    EXPECT_EQ(toggle.currentFrame(), 1);
    h.tap("optionsPanel/sound");
    EXPECT_EQ(toggle.currentFrame(), 2);
    EXPECT_TRUE(m().pauseSoundVar);
    EXPECT_TRUE(m().soundVar);
    EXPECT_EQ(h.soundsPlaying(), 0);
    h.tap("optionsPanel/closeOp");
    h.wait(600);
    open();
    EXPECT_EQ(h.clipAt("optionsPanel/sound").currentFrame(), 2);  // shown as off again
    h.tap("optionsPanel/sound");
    EXPECT_FALSE(m().pauseSoundVar);
    EXPECT_FALSE(m().soundVar);
    EXPECT_EQ(h.soundsPlaying(), 1);
}

}  // namespace
