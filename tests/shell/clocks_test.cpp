// Score clocks, scores and the progress save as levels use them.
#include <gtest/gtest.h>

#include "tests/shell/shell_harness.h"

namespace {

class Clocks : public ::testing::Test {
  protected:
    void SetUp() override { h.startToTitle(); }
    Mainclass& m() { return *h.main; }
    std::optional<double> stored(const std::string& key) { return h.vantry().getNumber(key); }
    ShellHarness h;
};

TEST_F(Clocks, OptionsPanelOpenedAndClosedThreeTimesKeepsOneSecondPerSecond) {
    h.enterLevel(3);
    for (int i = 0; i < 3; ++i) {
        h.tap("options");
        h.wait(600);
        h.tap("optionsPanel/closeOp");
        h.wait(600);
    }
    int before = m().timeCount[3];
    h.wait(10000);
    EXPECT_EQ(m().timeCount[3], before + 10);
}

TEST_F(Clocks, LevelLeftAndChosenAgainKeepsCountingWithOneTimer) {
    h.enterLevel(3);
    h.wait(2000);
    for (int visit = 0; visit < 2; ++visit) {
        h.tap("options");
        h.wait(600);
        h.tap("optionsPanel/levelSelectBtn");
        EXPECT_EQ(m().currentLabel(), "levelpage");
        h.wait(3000);  // the clock runs on other pages too
        h.enterLevel(3);
    }
    // 2 s, then twice 3.6 s away from the level; each new level object restarts the clock's
    // timer, which drops the part of a second under way: 2 + 3 + 3.
    EXPECT_EQ(m().timeCount[3], 8);
    int before = m().timeCount[3];
    h.wait(5000);
    EXPECT_EQ(m().timeCount[3], before + 5);
}

TEST_F(Clocks, StartingAClockAgainReplacesItsTimer) {
    for (int i = 0; i < 3; ++i) m().startScoreClock(7);
    h.wait(4000);
    EXPECT_EQ(m().timeCount[7], 4);
    m().startScoreClock(0);  // no such clocks
    m().startScoreClock(19);
}

TEST_F(Clocks, ScoreStopsTheClockAndKeepsTheCount) {
    m().timeCount[5] = 295;
    m().startScoreClock(5);
    h.wait(5000);
    m().scoreFunc(5);
    EXPECT_EQ(m().gameScore[5], 16666);
    h.wait(5000);
    EXPECT_EQ(m().timeCount[5], 300);
    // Started again, it counts on from the same count.
    m().startScoreClock(5);
    h.wait(1000);
    EXPECT_EQ(m().timeCount[5], 301);
}

TEST_F(Clocks, ANeverTickedClockScoresZero) {
    m().scoreFunc(8);
    EXPECT_EQ(m().gameScore[8], 0);
    m().fields.call("scoreFunc2");
    EXPECT_EQ(m().gameScore[2], 0);
}

TEST(ClockSaves, ClocksElevenToFourteenSaveBeforeScoring) {
    for (int n : {10, 11, 12, 14, 15}) {
        ShellHarness run;
        Mainclass& shell = run.startToTitle();
        shell.lev = n;
        shell.timeCount[n] = 50;
        shell.fields.call("scoreFunc" + std::to_string(n));
        bool saves = n >= 11 && n <= 14;
        EXPECT_EQ(run.flushes(), saves ? 1 : 0) << n;
        EXPECT_EQ(run.vantry().has("timeCount" + std::to_string(n)), saves) << n;
        // The save came first: the score was still 0 then, so only the time is stored.
        EXPECT_FALSE(run.vantry().has("gameScore" + std::to_string(n))) << n;
        EXPECT_EQ(shell.gameScore[n], 100000) << n;
    }
}

TEST_F(Clocks, TheNamesReachTheSameMembers) {
    m().timeCount[4] = 12;
    m().fields.set("gameScore4", 99);
    EXPECT_EQ(m().fields.get("timeCount4"), orv::FieldValue(12));
    EXPECT_EQ(m().gameScore[4], 99);
    m().startScoreClock(4);
    EXPECT_EQ(m().fields.get("tId4"), orv::FieldValue(m().tId[4]));
    m().fields.call("timerFunc4");
    EXPECT_EQ(m().timeCount[4], 13);
}

TEST_F(Clocks, TotalsIgnoreLevelsSixteenToEighteen) {
    for (int n = 1; n <= 18; ++n) {
        m().gameScore[n] = 10;
        m().timeCount[n] = 1;
    }
    m().totalScrCalculation();
    EXPECT_EQ(m().overallScore, 150);
    EXPECT_EQ(m().overallTime, 15);
}

TEST_F(Clocks, FirstCompletionStoresTheTimeAndTheNextSaveTheScore) {
    h.enterLevel(3);
    h.wait(300000);
    h.completeLevel();
    EXPECT_EQ(m().gameScore[3], 16666);
    EXPECT_EQ(stored("timeCount3"), 300);
    EXPECT_FALSE(stored("gameScore3"));  // the exit saved before it scored
    EXPECT_EQ(stored("selectCnt"), 15);
    h.tap("nextbtnn");
    h.enterLevel(4);
    h.wait(100000);
    h.completeLevel();
    EXPECT_EQ(stored("gameScore3"), 16666);
    EXPECT_EQ(stored("timeCount4"), 100);
}

TEST_F(Clocks, SecondCompletionInARunScoresTheFirstTimeAgain) {
    h.enterLevel(3);
    h.wait(300000);
    h.completeLevel();
    h.tap("nextbtnn");
    h.enterLevel(3);
    h.wait(200000);  // the count runs on to 500 ...
    h.completeLevel();
    // ... but the save put the stored first time back before the score.
    EXPECT_EQ(m().timeCount[3], 300);
    EXPECT_EQ(m().gameScore[3], 16666);
    EXPECT_EQ(stored("timeCount3"), 300);
}

TEST_F(Clocks, UnfinishedLevelTimeIsStoredByAnotherLevelsSave) {
    h.enterLevel(4);
    h.wait(40000);
    h.tap("options");
    h.wait(600);
    h.tap("optionsPanel/levelSelectBtn");
    h.enterLevel(3);
    h.tap("cont_mc/level3/exit_btn");
    EXPECT_EQ(m().timeCount[4], 40);
    EXPECT_EQ(stored("timeCount4"), 40);
    // Its own completion later is scored from the stored 40.
    h.wait(500);
    h.tap("nextbtnn");
    h.enterLevel(4);
    h.wait(7000);
    h.completeLevel();
    EXPECT_EQ(m().timeCount[4], 40);
    EXPECT_EQ(m().gameScore[4], 125000);
}

TEST_F(Clocks, LevelNineExitDoesNotSave) {
    h.enterLevel(9);
    h.wait(3000);
    h.completeLevel();
    EXPECT_EQ(m().currentLabel(), "escapepage");
    EXPECT_EQ(m().gameScore[9], scoreFromSeconds(3));
    EXPECT_EQ(h.flushes(), 0);
    EXPECT_FALSE(stored("timeCount9"));
    // Its time and score reach the store with the next save.
    h.tap("nextbtnn");
    h.enterLevel(3);
    h.completeLevel();
    EXPECT_EQ(stored("timeCount9"), 3);
    EXPECT_EQ(stored("gameScore9"), scoreFromSeconds(3));
}

TEST_F(Clocks, SavingWhileOnLevelFifteenOpensEntrySixteen) {
    m().lev = 15;
    m().incFunc();
    EXPECT_EQ(m().selectCnt, 16);
    EXPECT_EQ(stored("selectCnt"), 16);
    m().gotoPage("levelpage");
    EXPECT_EQ(h.clipAt("coml/comlevel/levl16").currentFrame(), 2);
}

TEST(ClocksNextRun, StoredTimeWithoutScoreIsScoredOnTheNextCompletion) {
    // The previous run stored level 3's time and ended before the next save.
    ShellHarness h;
    h.vantry().setNumber("selectCnt", 15);
    h.vantry().setNumber("timeCount3", 300);
    Mainclass& m = h.startToTitle();
    EXPECT_EQ(m.timeCount[3], 300);
    EXPECT_EQ(m.gameScore[3], 0);
    h.enterLevel(3);
    h.wait(50000);
    h.completeLevel();
    EXPECT_EQ(m.timeCount[3], 300);  // the stored time won at the save
    EXPECT_EQ(m.gameScore[3], 16666);
    EXPECT_FALSE(h.vantry().has("gameScore3"));
    m.incFunc();
    EXPECT_EQ(h.vantry().getNumber("gameScore3"), 16666);
}

TEST_F(Clocks, FinalRefreshReloadsOnlyWhatIsStored) {
    h.vantry().setNumber("gameScore3", 16666);
    h.vantry().setNumber("timeCount3", 300);
    m().gameScore[3] = 1;
    m().timeCount[3] = 2;
    m().gameScore[4] = 3;
    m().timeCount[18] = 4;
    m().final_refresh();
    EXPECT_EQ(m().gameScore[3], 16666);
    EXPECT_EQ(m().timeCount[3], 300);
    EXPECT_EQ(m().gameScore[4], 3);
    EXPECT_EQ(m().timeCount[18], 4);
}

}  // namespace
