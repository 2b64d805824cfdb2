// The title, level-select, level-complete and game-end pages and the moves between them.
#include <gtest/gtest.h>

#include "platform/text_field.h"
#include "tests/shell/shell_harness.h"

namespace {

class Pages : public ::testing::Test {
  protected:
    void SetUp() override { h.startToTitle(); }
    Mainclass& m() { return *h.main; }
    double stripX() { return h.at("coml/comlevel").x; }
    bool nextShown() { return h.at("nextlevel").visible; }
    bool prevShown() { return h.at("prevlevel").visible; }
    std::string text(const std::string& path) {
        return dynamic_cast<orv::TextField&>(h.at(path)).text;
    }
    ShellHarness h;
};

TEST_F(Pages, PlayShowsTheStripPageOfLevelsThirteenAndFourteen) {
    h.tap("play_btn");
    EXPECT_EQ(m().currentLabel(), "levelpage");
    EXPECT_EQ(m().lev, 14);
    EXPECT_EQ(stripX(), -6000);
    EXPECT_DOUBLE_EQ(h.at("coml/comlevel").y, -24.9);
    EXPECT_TRUE(nextShown());
    EXPECT_TRUE(prevShown());
}

TEST_F(Pages, StripPageFollowsTheCurrentLevel) {
    struct Case {
        int lev;
        double x;
        bool next, prev;
    };
    const Case cases[] = {
        {1, 60, false, true},
        {2, 60, false, true},
        {3, -1000, true, true},
        {4, -1000, true, true},
        {5, -2000, true, true},
        {8, -3000, true, true},
        {9, -4000, true, true},
        {12, -5000, true, true},
        {13, -6000, true, true},
        {15, -7000, true, false},
        {16, -7000, true, false},
        {17, 60, true, true},  // no page for it: the strip and arrows stay as placed
    };
    for (const Case& c : cases) {
        m().gotoPage("playPage");
        m().lev = c.lev;
        m().gotoPage("levelpage");
        EXPECT_EQ(stripX(), c.x) << c.lev;
        EXPECT_EQ(nextShown(), c.next) << c.lev;
        EXPECT_EQ(prevShown(), c.prev) << c.lev;
    }
}

TEST_F(Pages, EmptyStoreOpensEntriesOneToFifteen) {
    h.tap("play_btn");
    for (int s = 1; s <= 16; ++s)
        EXPECT_EQ(h.clipAt("coml/comlevel/levl" + std::to_string(s)).currentFrame(),
                  s <= 15 ? 2 : 1)
            << s;
    // Entry 16 is closed: a press on it does nothing.
    h.tap("prevlevel");
    h.wait(1100);
    EXPECT_EQ(stripX(), -7000);
    h.tap("coml/comlevel/levl16");
    EXPECT_EQ(m().currentLabel(), "levelpage");
    h.tap("coml/comlevel/levl15");
    EXPECT_EQ(m().currentLabel(), "addlevel");
    EXPECT_EQ(m().lev, 15);
}

TEST_F(Pages, SixteenOpenEntriesIncludeTheLast) {
    m().selectCnt = 16;
    h.tap("play_btn");
    EXPECT_EQ(h.clipAt("coml/comlevel/levl16").currentFrame(), 2);
}

TEST_F(Pages, StripPagingMovesOnePageAndIgnoresPressesWhileMoving) {
    h.tap("play_btn");         // page 7
    h.tap("nextlevel");        // toward page 1
    EXPECT_TRUE(nextShown());  // arrows are set at once for page 6
    h.wait(500);
    double halfway = stripX();
    EXPECT_GT(halfway, -6000);
    EXPECT_LT(halfway, -5000);
    h.tap("nextlevel");  // during the move: nothing
    h.tap("prevlevel");
    h.wait(600);
    EXPECT_EQ(stripX(), -5000);
    h.tap("prevlevel");  // after the move: acts
    h.wait(1100);
    EXPECT_EQ(stripX(), -6000);
    h.tap("prevlevel");
    h.wait(1100);
    EXPECT_EQ(stripX(), -7000);
    EXPECT_FALSE(prevShown());
    EXPECT_TRUE(nextShown());
    m().prevlevelfun();  // on page 8: nothing
    h.wait(1100);
    EXPECT_EQ(stripX(), -7000);
}

TEST_F(Pages, StripPagingStopsAtPageOne) {
    m().gotoPage("playPage");
    m().lev = 3;
    m().gotoPage("levelpage");  // page 2
    h.tap("nextlevel");
    EXPECT_FALSE(nextShown());
    EXPECT_TRUE(prevShown());
    h.wait(1100);
    EXPECT_EQ(stripX(), 60);
    m().nextfunction();  // on page 1: nothing
    h.wait(1100);
    EXPECT_EQ(stripX(), 60);
}

TEST_F(Pages, CompletingLevelThreeShowsItsScoreThenItsStripPage) {
    h.tap("play_btn");
    h.tap("prevlevel");
    h.wait(1100);
    for (int i = 0; i < 6; ++i) {  // page 8 back to page 2
        h.tap("nextlevel");
        h.wait(1100);
    }
    EXPECT_EQ(stripX(), -1000);
    h.tap("coml/comlevel/levl3");
    EXPECT_EQ(m().currentLabel(), "addlevel");
    h.wait(10);
    h.wait(300000);  // 300 seconds in the level
    h.completeLevel();
    EXPECT_EQ(m().currentLabel(), "escapepage");
    EXPECT_EQ(m().gameScore[3], 16666);
    EXPECT_EQ(text("levelscore_txt"), "16666");
    h.tap("nextbtnn");
    EXPECT_EQ(m().currentLabel(), "levelpage");
    EXPECT_EQ(stripX(), -1000);
}

TEST_F(Pages, GameEndPageShowsTheTotals) {
    m().timeCount[1] = 700;
    m().timeCount[15] = 25;
    m().timeCount[16] = 1000;  // levels 16 to 18 are not counted
    m().gameScore[2] = 4000;
    m().gameScore[17] = 99;
    m().gotoAndStop(7);
    EXPECT_EQ(text("totaltime_mc"), "12:05");
    EXPECT_EQ(text("totalscore_mc"), "4000");
    m().gotoPage("playPage");
    m().timeCount.fill(0);
    m().timeCount[9] = 59;
    m().gotoAndStop(7);
    EXPECT_EQ(text("totaltime_mc"), "00:59");
}

TEST_F(Pages, AgainReloadsTheStoreAndPlaysOneLoop) {
    h.vantry().setNumber("gameScore3", 777);
    m().gameScore[3] = 5;
    m().gotoAndStop(7);
    EXPECT_EQ(h.soundsPlaying(), 1);
    h.tap("Again_btn");
    EXPECT_EQ(m().currentLabel(), "playPage");
    EXPECT_EQ(m().gameScore[3], 777);
    EXPECT_EQ(h.soundsPlaying(), 1);
}

TEST_F(Pages, ThumbnailOfTheLevelSelectPageSetsTheLevel) {
    h.tap("play_btn");
    h.tap("coml/comlevel/levl14");
    EXPECT_EQ(m().lev, 14);
    EXPECT_EQ(m().currentLabel(), "addlevel");
}

}  // namespace
