#include "engine_fixture.h"
#include "platform/text_field.h"

namespace {

TEST(LevelClock, ShowsMinutesAndSecondsPaddedToTwoDigits) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are neither turned into hours nor cut to two digits: 6039 seconds are 100 minutes
    // and 39 seconds.
    for (Case c : {Case{0, "00:00"}, Case{5, "00:05"}, Case{59, "00:59"}, Case{60, "01:00"},
                   Case{61, "01:01"}, Case{3600, "60:00"}, Case{5999, "99:59"},
                   Case{6000, "100:00"}, Case{6039, "100:39"}})
        EXPECT_EQ(engine::Level::clockText(c.seconds), c.text) << c.seconds;
}

class Exit : public EngineFixture {
  protected:
    std::string clock() { return level().need<orv::TextField>("time_txt").text; }
};

// Level 1's text must stay frozen after the exit, while level 3's counter must gain one second in
// the next 1000 ms.
TEST_F(Exit, LevelOneStopsItsClockAtTheExitAndLevelThreeNever) {
    hostProbe('a');
    wait(3000);
    level().runExitSequence();
    std::string shown = clock();
    wait(400);
    EXPECT_EQ(clock(), shown);
    leave();

    hostProbe('b');
    wait(3000);
    level().runExitSequence();
    int before = level().levelClockSeconds();
    wait(1000);
    EXPECT_EQ(level().levelClockSeconds(), before + 1);
}

TEST_F(Exit, TheSequenceHidesSavesScoresAndHandsOver) {
    struct Case {
        int level;
        // Controls the exit must hide; empty for level 2, whose inventory is checked to stay
        // visible.
        std::vector<std::string> hidden;
        bool saves;
        bool showsBlocker;
    };
    const Case cases[] = {
        {1, {"bck_btn", "invantory", "next_inv", "prev_inv"}, true, false},
        {2, {}, true, false},
        {3, {"back_btn", "inventory", "next_inv", "prev_inv"}, true, false},
        {4, {"back_btn", "storagedevice", "next_inv", "prev_inv"}, true, false},
        {5, {"back_btn", "storagedevice", "next_inv", "prev_inv"}, true, false},
        {6, {"backbtn"}, true, false},
        {7, {"backbtn"}, true, false},
        {8, {"backbtn"}, true, true},
        {9, {"backbtn"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The shell outlives each hosted level, so its record and options button are reset for
        // every row.
        shell.calls.clear();
        shell.optionsClip->visible = true;
        auto& p = host(engine::profiles::forLevel(c.level)).profile();
        level().goTo("c2");
        // Hidden beforehand, so a blocker seen afterwards was shown by the exit.
        if (!p.animationBlocker.empty()) level().show(p.animationBlocker, false);
        level().runExitSequence();
        for (const auto& name : c.hidden) EXPECT_FALSE(level().need(name).visible) << name;
        if (c.level == 2) {
            EXPECT_TRUE(level().need("inventory").visible);
        }
        if (!p.animationBlocker.empty()) {
            EXPECT_EQ(level().need(p.animationBlocker).visible, c.showsBlocker);
        }
        EXPECT_FALSE(shell.optionsClip->visible);
        std::vector<std::string> expected;
        if (c.saves) expected.push_back("incFunc");
        expected.push_back("scoreFunc" + std::to_string(c.level));
        std::vector<std::string> seen;
        for (auto& call : shell.calls)
            if (call.rfind("startScoreClock", 0) != 0) seen.push_back(call);
        EXPECT_EQ(seen, expected);
        // Pins the delay: no page move at 499 ms, exactly one at 500.
        wait(499);
        EXPECT_EQ(shell.count("gotoPage escapepage"), 0);
        wait(1);
        EXPECT_EQ(shell.count("gotoPage escapepage"), 1);
        leave();
    }
}

// Neither a second exit at 200 ms nor a direct tweeningFunc4 call may repeat the save, the score
// or the page move.
TEST_F(Exit, RunsOncePerLevelObject) {
    hostProbe('c');
    level().runExitSequence();
    wait(200);
    level().runExitSequence();
    level().fields.call("tweeningFunc4");
    wait(1000);
    EXPECT_EQ(shell.count("incFunc"), 1);
    EXPECT_EQ(shell.count("scoreFunc4"), 1);
    EXPECT_EQ(shell.count("gotoPage escapepage"), 1);
}

// The level leaves the stage while its page move is pending, and that move must then never reach
// the shell.
TEST_F(Exit, TheHandOffOfALevelAlreadyLeftDoesNothing) {
    hostProbe('d');
    level().fields.call("tweeningFunc6");
    wait(200);
    leave();  // the player left through the options panel
    wait(1000);
    EXPECT_EQ(shell.count("gotoPage escapepage"), 0);
}

}  // namespace
