/*
 * Drives panel items on hosted levels from start to end: an item is taken, selecting it opens its
 * panel, a tap on the close button shuts it, and the tests read position, guard flag, blocker,
 * glows and selection in between. The level comes from a profile and the fixture then replaces its
 * panel list, so host has to run before twoPanels. Slides are checked by letting time pass: about
 * half way after 250 ms, finished by 550 ms. The last two tests use probe levels with panels of
 * their own.
 */
#include "engine/panel_def.h"
#include "engine_fixture.h"

namespace {

using engine::kPanelRest;
using engine::kPanelShown;

class Panels : public EngineFixture {
  protected:
    // Two panels on the generated level: item 2 opens panel1, item 3 panel2. The room part of
    // each close shows its item's icon again, as a panel with something left to take does.
    void twoPanels() {
        // Assigning the list drops whatever panels the level brought. The position in the list is
        // the panel number, so item 2 has panel 1 and item 3 has panel 2.
        level().panels = {
            {.item = 2,
             .panel = "panel1",
             .closeButton = "close",
             .onOpen = [this] { ++opens; },
             .closePart =
                 [this] {
                     ++closeParts;
                     level().icon(2).visible = true;
                 }},
            {.item = 3, .panel = "panel2", .closeButton = "close", .closePart = [this] {
                 level().icon(3).visible = true;
             }}};
    }
    orv::DisplayObject& panel(int k) { return level().need("panel" + std::to_string(k)); }
    void closeTap(int k) {
        // The tap event is read from the profile, so the same helper fits whichever level is
        // hosted.
        fire(level().need<orv::Container>("panel" + std::to_string(k)).need("close"),
             profile().closeTap);
    }
    bool guard() { return level().flag(profile().openGuard); }
    int opens = 0, closeParts = 0;
};

TEST_F(Panels, LevelsSixToNineSlideThePanelUpFromItsRest) {
    host(engine::profiles::level6());
    twoPanels();
    // Item 1 goes first so that item 2 lands in slot 2, the slot whose glow is checked below.
    take(1);
    take(2);
    panel(1).y = 0;  // wherever it stood, the opening starts from the resting place
    select(2);
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(guard());
    EXPECT_FALSE(level().icon(2).visible);
    EXPECT_TRUE(level().need("panel_stop").visible);
    EXPECT_TRUE(shell.ophideClip->visible);
    EXPECT_EQ(level().selectedItem(), 0);
    EXPECT_FALSE(level().icon(2).filters.empty()) << "the glows stay until the close";
    EXPECT_FALSE(level().slot(2).filters.empty());
    EXPECT_DOUBLE_EQ(panel(1).y, kPanelRest.y);
    wait(250);
    EXPECT_NEAR(panel(1).y, (kPanelRest.y + kPanelShown.y) / 2, 20);
    wait(300);
    EXPECT_DOUBLE_EQ(panel(1).x, kPanelShown.x);
    EXPECT_DOUBLE_EQ(panel(1).y, kPanelShown.y);

    closeTap(1);
    // Guard, blocker and glows are reset at once, while the slide down still needs its time.
    EXPECT_FALSE(guard());
    EXPECT_FALSE(level().need("panel_stop").visible);
    EXPECT_FALSE(shell.ophideClip->visible);
    EXPECT_TRUE(level().icon(2).visible);
    EXPECT_TRUE(level().slot(2).filters.empty());
    EXPECT_EQ(closeParts, 1);
    wait(550);
    EXPECT_DOUBLE_EQ(panel(1).y, kPanelRest.y);
    // A shut panel is merely out of the way at its rest; its visible flag stays set.
    EXPECT_TRUE(panel(1).visible);
}

TEST_F(Panels, ACloseDuringTheOpeningSlideTakesOver) {
    host(engine::profiles::level8());
    twoPanels();
    take(2);
    select(2);
    wait(250);
    double mid = panel(1).y;
    closeTap(1);
    wait(250);
    // The way back starts from mid and takes the full time again: after 250 ms it has covered half
    // of what lies between mid and the rest.
    EXPECT_NEAR(panel(1).y, (mid + kPanelRest.y) / 2, 20);
    wait(300);
    // By now the opening slide would have ended too, so a y at the rest shows that it no longer
    // moves the panel.
    EXPECT_DOUBLE_EQ(panel(1).y, kPanelRest.y);
}

TEST_F(Panels, LevelsFourAndFiveSlideFromWhereThePanelIs) {
    host(engine::profiles::level4());
    twoPanels();
    take(2);
    // Unlike on level 6, the slide has to start from this value instead of jumping to the rest
    // first.
    panel(1).y = 500;
    select(2);
    EXPECT_DOUBLE_EQ(panel(1).y, 500);
    wait(250);
    EXPECT_NEAR(panel(1).y, (500 + kPanelShown.y) / 2, 20);
    EXPECT_TRUE(level().need("panel_stop_mc").visible);
}

TEST_F(Panels, LevelsOneToThreeSetThePanelAtOnceAndKeepTheSelection) {
    for (int lv : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(lv));
        host(engine::profiles::forLevel(lv));
        twoPanels();
        take(2);
        select(2);
        EXPECT_DOUBLE_EQ(panel(1).y, kPanelShown.y);
        EXPECT_TRUE(guard());
        EXPECT_EQ(level().selectedItem(), 2);
        EXPECT_TRUE(level().need(profile().panelBlocker).visible);
        closeTap(1);
        EXPECT_DOUBLE_EQ(panel(1).y, kPanelRest.y);
        EXPECT_EQ(level().selectedItem(), 2) << "the id stays, its glow goes";
        EXPECT_TRUE(level().icon(2).filters.empty());
        leave();
    }
}

TEST_F(Panels, OneCloseRunsTheRoomPartOnceHoweverOftenItOpened) {
    host(engine::profiles::level6());
    twoPanels();
    take(2);
    for (int i = 0; i < 3; ++i) {
        select(2);
        wait(600);
        closeTap(1);
        wait(600);
    }
    // Three rounds give 3. A close handler added anew at each opening would give 1 + 2 + 3 = 6.
    EXPECT_EQ(closeParts, 3);
    closeTap(1);  // a closed panel's button does nothing
    EXPECT_EQ(closeParts, 3);
}

TEST_F(Panels, AnItemSpentWhileItsPanelIsOpenStaysGone) {
    host(engine::profiles::level6());
    twoPanels();
    take(1);
    take(2);
    take(3);
    select(2);
    level().removeobj(2);  // a puzzle inside the panel used it up
    // Items 1, 2 and 3 filled slots 1 to 3; without item 2 the third moves up into slot 2.
    EXPECT_EQ(level().itemOn(2), 3);
    closeTap(1);  // its room part shows the icon again
    // The room part has just set this icon visible, so a spent item's icon must be hidden after
    // that part has run.
    EXPECT_FALSE(level().icon(2).visible);
    EXPECT_TRUE(level().icon(3).visible);
}

TEST_F(Panels, ASecondPanelItemIsOnlySelectedWhileAPanelIsOpen) {
    host(engine::profiles::level6());
    twoPanels();
    take(2);
    take(3);
    select(2);
    select(3);
    EXPECT_EQ(level().selectedItem(), 3);
    EXPECT_TRUE(level().icon(3).visible);
    EXPECT_DOUBLE_EQ(panel(2).y, kPanelRest.y);
    EXPECT_EQ(level().openPanelNumber(), 1);
    closeTap(2);  // not the open one
    EXPECT_TRUE(guard());
}

TEST_F(Panels, LevelFourLeavesThePanelItemsSlotGlowingBesideANewSelection) {
    for (int lv : {4, 5}) {
        SCOPED_TRACE("level " + std::to_string(lv));
        host(engine::profiles::forLevel(lv));
        twoPanels();
        take(2);
        take(4);
        select(2);
        select(4);
        // Item 2 sits in slot 1 and item 4 in slot 2. Selecting item 4 leaves slot 1 glowing on
        // level 4 and clears it on level 5.
        EXPECT_EQ(level().slot(1).filters.empty(), lv == 5);
        EXPECT_FALSE(level().slot(2).filters.empty());
        closeTap(1);
        EXPECT_TRUE(level().slot(1).filters.empty());
        EXPECT_TRUE(level().slot(2).filters.empty());
        leave();
    }
}

TEST_F(Panels, TheStripStaysUsableWhileAPanelIsOpen) {
    // Probe D: the box inside the bag's panel takes item 4.
    hostProbe('d');
    auto& lv = level();
    lv.pickUp(lv.need("object5"));
    // object4 lies in the close-up s5, so the level goes there before picking it up.
    lv.goTo("s5");
    lv.pickUp(lv.need("object4"));
    select(5);
    wait(600);
    select(4);
    fire(lv.need("panel1_mc/hitobj2"), engine::Tap::Press);
    EXPECT_FALSE(lv.holds(4));
    EXPECT_TRUE(lv.need("panel1_mc/object8").visible);
    EXPECT_TRUE(lv.panelOpen());
}

TEST_F(Panels, LevelThreesFirstPanelClosesThroughItsOwnButtonToItsOwnRest) {
    hostProbe('b');
    auto& lv = level();
    lv.pickUp(lv.need("object5"));
    select(5);
    EXPECT_DOUBLE_EQ(lv.need("panel1").y, kPanelShown.y);
    press(lv.need("panel1/close1"));
    // These two numbers are restAfterClose from probe B's panel entry, not kPanelRest.
    EXPECT_DOUBLE_EQ(lv.need("panel1").x, 630.65);
    EXPECT_DOUBLE_EQ(lv.need("panel1").y, 1200);
    EXPECT_FALSE(lv.icon(5).filters.empty()) << "this close leaves the glows";
    EXPECT_EQ(lv.selectedItem(), 5);
    // object8 is still in the box, so boxClosed shows the icon again.
    EXPECT_TRUE(lv.icon(5).visible);
}

}  // namespace
