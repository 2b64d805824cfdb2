#include "engine/frame_script.h"
#include "engine_fixture.h"

namespace {

class Scenes : public EngineFixture {
  protected:
    void hotspot(int n) { fire(level().need("hit" + std::to_string(n)), profile().sceneTap); }
    void backTap() { fire(level().need(profile().backButton), profile().backTap); }
    bool backShown() { return level().need(profile().backButton).visible; }
};

TEST_F(Scenes, AHotspotLeadsToItsTableEntryAndBackReturns) {
    hostProbe('d');
    hotspot(1);
    EXPECT_EQ(level().currentLabel(), "s5");
    EXPECT_EQ(level().backStack(), (std::vector<std::string>{"bg1"}));
    backTap();
    EXPECT_EQ(level().currentLabel(), "bg1");
    EXPECT_TRUE(level().backStack().empty());
    level().back();  // an empty stack: nothing happens
    EXPECT_EQ(level().currentLabel(), "bg1");
}

TEST_F(Scenes, TheSecondRoomHasItsOwnHotspotsAndTable) {
    hostProbe('d');
    hotspot(2);
    EXPECT_EQ(level().currentLabel(), "s1");
    fire(level().need("hitj1"), engine::Tap::Press);
    EXPECT_EQ(level().currentLabel(), "s5");
    backTap();  // s5's own back target
    EXPECT_EQ(level().currentLabel(), "bg1");
    EXPECT_EQ(level().backStack(), (std::vector<std::string>{"bg1"}))
        << "the second room's entry stays below";
}

TEST_F(Scenes, TheSecondRoomTakesABackTargetWhereItsProfileSaysSo) {
    // Level 8's second room is joined to the main view by a button of its own: entering it
    // pushes nothing and leaves the back button alone.
    struct Row {
        int level;
        bool back;
    };
    for (Row r : {Row{7, true}, Row{8, false}}) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        host(engine::profiles::forLevel(r.level));
        level().goTo("s1");
        EXPECT_EQ(level().backStack().size(), r.back ? 1u : 0u);
        EXPECT_EQ(level().need("backbtn").hasEventListener(orv::EventType::MouseDown), r.back);
        level().goTo("c2");  // a close-up still pushes and arms
        EXPECT_EQ(level().backStack().back(), "s1");
        EXPECT_TRUE(level().need("backbtn").hasEventListener(orv::EventType::MouseDown));
        leave();
    }
}

TEST_F(Scenes, TheMainViewArmsThePageArrowsWithTheHandCursorWhereTheLevelGivesIt) {
    // Every level's main view arms both page arrows; room 7's arms them without the hand.
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        host(engine::profiles::forLevel(n));
        level().goTo(profile().mainView);
        for (const auto& name : {profile().nextArrow, profile().prevArrow}) {
            auto& arrow = level().need(name);
            EXPECT_TRUE(arrow.hasEventListener(engine::eventOf(profile().arrowTap))) << name;
            EXPECT_EQ(arrow.buttonMode, n != 7) << name;
        }
        leave();
    }
}

TEST_F(Scenes, ACloseUpGoesBackToItsOwnTargetHoweverItWasEntered) {
    // Probe C: zoom2 goes back to zoom1, entered from the main view or by zoom1's shortcut.
    hostProbe('c');
    EXPECT_FALSE(backShown());
    hotspot(1);
    EXPECT_TRUE(backShown());
    click(level().need("zss1"));
    EXPECT_EQ(level().currentLabel(), "zoom2");
    backTap();
    EXPECT_EQ(level().currentLabel(), "zoom1");
    backTap();
    EXPECT_EQ(level().currentLabel(), "bg1");
    EXPECT_FALSE(backShown());
    hotspot(2);
    backTap();
    EXPECT_EQ(level().currentLabel(), "zoom1");
}

// Shortcut hotspots react as their level's profile says: room 4's to a full click only.
TEST_F(Scenes, AShortcutAnswersItsLevelsTap) {
    struct Row {
        int level;
        bool click;
    };
    for (Row r : {Row{4, true}, Row{5, false}, Row{3, false}, Row{7, false}}) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        host(engine::profiles::forLevel(r.level));
        auto& spot = level().need(useTargetName(profile(), 1));
        level().armShortcut(spot, "c2");
        press(spot);
        EXPECT_EQ(level().currentLabel(), r.click ? profile().mainView : "c2");
        if (r.click) {
            click(spot);
            EXPECT_EQ(level().currentLabel(), "c2");
        }
        leave();
    }
}

// An arming line may leave out the hand cursor or take its child out of the tab order; either
// way the tap still acts.
TEST_F(Scenes, AnArmingLineMayGoWithoutTheHandOrTheTabOrder) {
    struct Row {
        const char* what;
        bool hand;
        bool tab;
    };
    for (Row r : {Row{"as the profile arms it", true, true}, Row{"without the hand", false, true},
                  Row{"out of the tab order", true, false}}) {
        SCOPED_TRACE(r.what);
        host(engine::profiles::level4());
        auto& spot = level().need(useTargetName(profile(), 1));
        engine::ArmLine line{.kind = engine::ArmLine::Kind::Shortcut,
                             .path = spot.name,
                             .hand = r.hand,
                             .tab = r.tab,
                             .label = "c2"};
        engine::arm(level(), {line}, level().actionScope());
        EXPECT_EQ(spot.buttonMode, r.hand);
        EXPECT_EQ(spot.tabEnabled, r.tab);
        click(spot);
        EXPECT_EQ(level().currentLabel(), "c2");
        leave();
    }
}

TEST_F(Scenes, AMoveStraightToTheMainViewLeavesTheStackAsItIs) {
    hostProbe('c');
    hotspot(1);
    level().goTo("bg1");  // a room rule moves the level
    hotspot(2);
    backTap();
    EXPECT_EQ(level().currentLabel(), "zoom1");
    EXPECT_EQ(level().backStack(), (std::vector<std::string>{"bg1", "bg1"}));
}

TEST_F(Scenes, LevelOneAlwaysGoesBackToTheMainView) {
    hostProbe('a');
    EXPECT_FALSE(backShown());
    hotspot(2);
    EXPECT_EQ(level().currentLabel(), "s3");
    EXPECT_TRUE(backShown());
    level().goTo("s2");
    backTap();
    EXPECT_EQ(level().currentLabel(), "s1");
    EXPECT_FALSE(backShown());
    EXPECT_TRUE(level().backStack().empty());
}

TEST_F(Scenes, LevelTwoPushesTheMainViewFromEveryCloseUp) {
    host(engine::profiles::level2());
    level().goTo("c1");
    level().goTo("c2");  // its own target would be c1
    EXPECT_EQ(level().backStack(), (std::vector<std::string>{"s1", "s1"}));
    EXPECT_TRUE(backShown());
    level().back();
    EXPECT_EQ(level().currentLabel(), "s1");
    EXPECT_FALSE(backShown());
}

TEST_F(Scenes, LevelFiveSetsTheBackButtonsAlpha) {
    host(engine::profiles::level5());
    level().goTo("c1");
    level().need("back_btn").alpha = 0.2;
    level().back();
    EXPECT_EQ(level().need("back_btn").alpha, 1);
}

TEST_F(Scenes, EnteringTheMainViewAgainArmsNothingTwice) {
    hostProbe('b');
    hotspot(1);
    level().back();
    hotspot(1);
    EXPECT_EQ(level().backStack(), (std::vector<std::string>{"bg1"}))
        << "one tap, one move, one push";
}

}  // namespace
