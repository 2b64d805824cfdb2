// The quit dialog on the Back key, the sound toggles, and the music in the background.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/shell/shell_harness.h"

namespace {

class QuitAndSound : public ::testing::Test {
  protected:
    void SetUp() override { h.startToTitle(); }
    Mainclass& m() { return *h.main; }
    orv::DisplayObject& dialog() { return h.at("gamesClose_mc"); }
    ShellHarness h;
};

TEST_F(QuitAndSound, BackShowsTheQuitDialogOnEveryPage) {
    for (const char* page : {"playPage", "levelpage", "addlevel", "escapepage"}) {
        m().gotoPage(page);
        dialog().visible = false;
        dialog().alpha = 0.3;
        dialog().y = 1500;
        EXPECT_FALSE(h.back()) << page;  // the application stays
        EXPECT_TRUE(dialog().visible) << page;
        EXPECT_EQ(dialog().alpha, 1) << page;
        EXPECT_EQ(dialog().x, 647) << page;
        EXPECT_EQ(dialog().y, 381) << page;
    }
}

// While shown the dialog holds the page: a tap on a control beside its box reaches nothing.
// Once the dialog has faded out, the same tap acts again.
TEST_F(QuitAndSound, TheShownDialogHoldsThePage) {
    struct Case {
        int level;  // 0: the level-select page, else that level's host page
        const char* control;
        std::function<double()> state;  // what a tap on the control changes
    };
    const Case cases[] = {
        {0, "nextlevel", [&] { return h.at("coml/comlevel").x; }},
        {3, "options", [&] { return h.at("stopPanel").visible ? 1.0 : 0.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        if (c.level)
            h.enterLevel(c.level);
        else
            m().gotoPage("levelpage");
        const double before = c.state();
        h.back();
        h.tap(c.control);
        h.wait(1100);
        EXPECT_EQ(c.state(), before);
        h.tap("gamesClose_mc/no_btn");
        h.wait(800);
        h.tap(c.control);
        h.wait(1100);
        EXPECT_NE(c.state(), before);
    }
}

TEST_F(QuitAndSound, OtherKeysDoNothing) {
    EXPECT_TRUE(h.rt.input().keyDown(orv::keys::Escape + 1));
    EXPECT_FALSE(dialog().visible);
}

TEST_F(QuitAndSound, NoFadesTheDialogOutAndParksIt) {
    h.back();
    h.back();  // twice: shown once more, the same
    EXPECT_TRUE(dialog().visible);
    EXPECT_EQ(dialog().y, 381);
    h.tap("gamesClose_mc/no_btn");
    h.wait(350);
    EXPECT_GT(dialog().alpha, 0);
    EXPECT_LT(dialog().alpha, 1);
    EXPECT_TRUE(dialog().visible);
    h.wait(400);
    EXPECT_FALSE(dialog().visible);
    EXPECT_EQ(dialog().y, 1500);
    EXPECT_EQ(dialog().alpha, 0);
    EXPECT_FALSE(h.app.quitCalled);
    EXPECT_EQ(m().currentLabel(), "playPage");
}

TEST_F(QuitAndSound, BackDuringTheFadeKeepsTheDialog) {
    h.back();
    h.tap("gamesClose_mc/no_btn");
    h.wait(300);
    h.back();
    EXPECT_EQ(dialog().alpha, 1);
    h.wait(2000);
    EXPECT_TRUE(dialog().visible);
    EXPECT_EQ(dialog().alpha, 1);
    EXPECT_EQ(dialog().y, 381);
}

TEST_F(QuitAndSound, YesStopsTheSoundsAndEndsTheApplication) {
    EXPECT_EQ(h.soundsPlaying(), 1);
    h.back();
    h.tap("gamesClose_mc/yes_btn");
    EXPECT_TRUE(h.app.quitCalled);
    EXPECT_EQ(h.soundsPlaying(), 0);
}

TEST_F(QuitAndSound, TitleToggleSwitchesSoundOffAndOn) {
    // The toggle starts on frame 2 (on), as sound is on at start.
    EXPECT_EQ(h.clipAt("sound1").currentFrame(), 2);
    h.tap("sound1");
    EXPECT_EQ(h.clipAt("sound1").currentFrame(), 1);
    EXPECT_TRUE(m().pauseSoundVar);
    EXPECT_EQ(h.soundsPlaying(), 0);
    h.tap("sound1");
    EXPECT_EQ(h.clipAt("sound1").currentFrame(), 2);
    EXPECT_FALSE(m().soundVar);
    EXPECT_EQ(h.soundsPlaying(), 1);
}

TEST_F(QuitAndSound, SoundOffInTheOptionsPanelKeepsTheTitlePageSilent) {
    h.enterLevel(3);
    h.tap("options");
    h.wait(600);
    h.tap("optionsPanel/sound");
    h.tap("optionsPanel/menuBtn");
    EXPECT_EQ(m().currentLabel(), "playPage");
    EXPECT_EQ(h.soundsPlaying(), 0);
    // The title toggle shows its placed frame; from frame 1 a tap starts one loop.
    if (h.clipAt("sound1").currentFrame() == 2) h.tap("sound1");
    EXPECT_EQ(h.soundsPlaying(), 0);
    h.tap("sound1");
    EXPECT_FALSE(m().pauseSoundVar);
    EXPECT_EQ(h.soundsPlaying(), 1);
}

TEST_F(QuitAndSound, BackgroundStopsTheMusicAndForegroundRestartsIt) {
    h.background();
    EXPECT_EQ(h.soundsPlaying(), 0);
    h.foreground();
    EXPECT_EQ(h.soundsPlaying(), 1);
    h.tap("sound1");  // off
    h.background();
    h.foreground();
    EXPECT_EQ(h.soundsPlaying(), 0);
}

TEST(QuitAndSoundAtStart, BackgroundIsNotHeardBeforeTheTitlePage) {
    ShellHarness h;
    h.start();
    h.frames(20);
    h.foreground();
    EXPECT_EQ(h.soundsStarted(), 0);
}

TEST_F(QuitAndSound, GameEndPageStopsListeningUntilTheTitlePage) {
    m().gotoAndStop(7);
    EXPECT_EQ(h.soundsPlaying(), 1);
    h.background();
    EXPECT_EQ(h.soundsPlaying(), 1);
    h.tap("Again_btn");
    EXPECT_EQ(h.soundsPlaying(), 1);
    h.background();
    EXPECT_EQ(h.soundsPlaying(), 0);
}

}  // namespace
