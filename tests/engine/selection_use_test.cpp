/*
 * Exercises selecting an inventory item and using it on a target, across levels whose profiles
 * differ in what happens to the selection afterwards. A test hosts a level, takes items, fills the
 * level's useRules table, then selects and uses; the use runs the rows that match the selected
 * item, the target and the row's extra conditions. Effects are read back from run counters, held
 * items, glow filters and named fields. Since some levels drop the selection after an attempt,
 * tests select again before the next use unless keeping the selection is the point.
 */
#include "engine/running_level.h"
#include "engine_fixture.h"

namespace {

using engine::UseRule;

// The run counter lives in the fixture, so it carries over when one test hosts several levels in a
// loop.
class SelectionAndUse : public EngineFixture {
  protected:
    // Exactly one filter with these values counts; an extra filter on the object makes this false.
    bool glows(orv::DisplayObject& o) {
        return o.filters.size() == 1 && o.filters[0] == orv::GlowFilter{0xFFFFFF, 7, 7, 7, 7, 7};
    }
    // Counts slots carrying any filter at all, so a leftover of another kind would be noticed too.
    int glowingSlots() {
        int n = 0;
        for (int k = 1; k <= profile().slots; ++k) n += level().slot(k).filters.empty() ? 0 : 1;
        return n;
    }
    // A rule for item on generated target k that spends the item and counts its runs.
    UseRule spendOn(int item, int k) {
        UseRule r;
        r.item = item;
        // Profiles without a use prefix address a target by its child name; the others use the
        // hotspot number. Filling only the matching field lets the same test run on both kinds of
        // level.
        if (profile().usePrefix.empty())
            r.target = useTargetName(profile(), k);
        else
            r.hotspot = k;
        r.run = [this, item] {
            ++runs;
            level().removeobj(item);
        };
        return r;
    }
    int runs = 0;
};

TEST_F(SelectionAndUse, ANewSelectionMovesTheGlow) {
    for (int lv : {1, 2, 3, 4, 5, 6, 9}) {
        SCOPED_TRACE("level " + std::to_string(lv));
        host(engine::profiles::forLevel(lv));
        // Items taken in the order 1, 2, 3 land in slots of the same number, which is why the slot
        // and icon checks below can share an index.
        for (int i : {1, 2, 3}) take(i);
        select(2);
        select(3);
        EXPECT_FALSE(glows(level().icon(2)));
        EXPECT_FALSE(glows(level().slot(2)));
        EXPECT_TRUE(glows(level().icon(3)));
        EXPECT_TRUE(glows(level().slot(3)));
        EXPECT_EQ(glowingSlots(), 1);
        EXPECT_EQ(level().selectedItem(), 3);
        // The selected number is also published as a named field, and dummy() points at the
        // selected icon itself; both have to follow the selection.
        EXPECT_EQ(level().fields.get("dummy.id"), orv::FieldValue(3));
        EXPECT_EQ(level().dummy(), &level().icon(3));
        EXPECT_EQ(engine::runningLevel(), &level());
        select(3);  // no toggle: selected again
        EXPECT_EQ(level().selectedItem(), 3);
        leave();
    }
}

TEST_F(SelectionAndUse, AUseWithNothingSelectedDoesNothing) {
    for (int lv : {1, 3, 4, 6}) {
        SCOPED_TRACE("level " + std::to_string(lv));
        host(engine::profiles::forLevel(lv));
        take(1);
        // The rule fits item 1 on target 1, so the missing selection is the only thing that keeps
        // it from running.
        level().useRules.push_back(spendOn(1, 1));
        useOn(1);
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(level().holds(1));
        leave();
    }
}

TEST_F(SelectionAndUse, WhatBecomesOfTheSelectionAfterAnAttempt) {
    struct Case {
        int level;
        bool keptAfterSuccess, keptAfterFailure;
    };
    // In order: level, selection kept after a success, selection kept after a failure. Level 3 is
    // the mixed case: a wrong item stays selected, but a successful use drops it.
    for (Case c : {Case{1, true, true}, Case{2, true, true}, Case{3, false, true},
                   Case{4, false, false}, Case{6, false, false}, Case{8, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        host(engine::profiles::forLevel(c.level));
        for (int i : {1, 2, 3}) take(i);
        level().useRules.push_back(spendOn(2, 1));
        select(3);
        useOn(1);  // the wrong item
        EXPECT_TRUE(level().holds(3));
        EXPECT_EQ(level().selectedItem() == 3, c.keptAfterFailure);
        EXPECT_EQ(glows(level().icon(3)), c.keptAfterFailure);
        // Selected afresh because levels 4, 6 and 8 have just dropped the selection; without this
        // the next use would fail for lack of an item, not for the wrong place.
        select(2);
        useOn(2);  // the wrong place
        EXPECT_TRUE(level().holds(2));
        select(2);
        useOn(1);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(level().holds(2));
        EXPECT_FALSE(level().icon(2).visible);
        EXPECT_EQ(glowingSlots(), 0) << "a success clears the glows";
        // In levels 1 and 2 the number stays selected even though the item has just been spent and
        // is no longer held.
        EXPECT_EQ(level().selectedItem() == 2, c.keptAfterSuccess);
        // The next level in the loop expects exactly one run again.
        runs = 0;
        leave();
    }
}

TEST_F(SelectionAndUse, LevelFiveReadsTheSelectedNumberAsNum) {
    host(engine::profiles::level5());
    take(1);
    take(2);
    level().useRules.push_back(spendOn(2, 1));
    EXPECT_EQ(level().fields.get("num"), orv::FieldValue(0));
    select(2);
    EXPECT_EQ(level().fields.get("num"), orv::FieldValue(2));
    select(1);
    EXPECT_EQ(level().fields.get("num"), orv::FieldValue(1));
    // num mirrors the selection and goes to 0 when it drops, after a failed attempt as well as
    // after a successful one.
    useOn(1);  // the wrong item: the selection drops all the same
    EXPECT_EQ(level().fields.get("num"), orv::FieldValue(0));
    select(2);
    useOn(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(level().fields.get("num"), orv::FieldValue(0));
    leave();
    host(engine::profiles::level4());
    EXPECT_FALSE(level().fields.has("num")) << "only level 5 carries it";
}

TEST_F(SelectionAndUse, LevelOneKeepsTheIdForASecondTarget) {
    // The knife pattern: one item, two targets, spent once both have been served.
    host(engine::profiles::level1());
    take(21);
    take(3);
    // Each rule has its own once flag, so serving one target does not block the other. Only the
    // second rule spends the item, which means this order of use matters: target1 has to come
    // first.
    UseRule doll{.item = 21, .target = "target1", .once = "a14", .run = [this] { ++runs; }};
    UseRule tile{.item = 21, .target = "target2", .once = "a25", .run = [this] {
                     ++runs;
                     level().removeobj(21);
                 }};
    level().useRules = {doll, tile};
    select(21);
    useOn(1);
    EXPECT_EQ(runs, 1);
    // The glow goes after the first success while the selected id remains, so the second use works
    // although nothing looks selected.
    EXPECT_FALSE(glows(level().icon(21)));
    useOn(2);  // not selected again
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(level().holds(21));
    useOn(2);  // the kept id matches nothing again
    useOn(1);
    EXPECT_EQ(runs, 2);
}

// Rows are tested one after another during the attempt, not picked out beforehand: the second row
// sets ph[3], and the later row that asks for ph[3] already runs in the same pass. A row whose
// needs name an absent child is skipped without stopping the others.
TEST_F(SelectionAndUse, EveryMatchingRowRunsInTableOrder) {
    host(engine::profiles::level6());
    take(4);
    std::vector<std::string> order;
    level().useRules = {
        {.item = 4, .hotspot = 1, .run = [&] { order.push_back("first"); }},
        {.item = 4, .hotspot = 2, .run = [&] { order.push_back("other hotspot"); }},
        {.item = 5, .hotspot = 1, .run = [&] { order.push_back("other item"); }},
        {.item = 4,
         .hotspot = 1,
         .once = "use1",
         .run =
             [&] {
                 order.push_back("second");
                 level().ph[3] = true;
             }},
        {.item = 4,
         .hotspot = 1,
         .when = [&] { return level().ph[3]; },
         .run = [&] { order.push_back("enabled by the second"); }},
        {.item = 4,
         .hotspot = 1,
         .needs = {"nosuchprop"},
         .run = [&] { order.push_back("names a child that is not there"); }},
    };
    select(4);
    useOn(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "enabled by the second"}));
    EXPECT_TRUE(level().flag("use1"));
    EXPECT_EQ(level().fields.get("str1"), orv::FieldValue(1));
    // Only the log is cleared. ph[3] stays true, so the row that depends on it runs again while
    // the once row does not.
    order.clear();
    select(4);
    useOn(1);  // the once row has run
    EXPECT_EQ(order, (std::vector<std::string>{"first", "enabled by the second"}));
}

TEST_F(SelectionAndUse, ARowMayKeyOnTheFrameOfAnIcon) {
    // A container whose icon tells what it holds: frame 1 fills it, any other frame pours it,
    // also while the icon is hidden (the container keeps its slot meanwhile).
    host(engine::profiles::level8());
    take(12);
    // Builds a condition that holds when the item's icon stands on the given frame.
    auto onFrame = [](int item, int frame) {
        return engine::Condition{
            .kind = engine::Condition::Kind::IconFrame, .number = item, .count = frame};
    };
    std::vector<std::string> order;
    level().useRules = {
        {.item = 12,
         .hotspot = 1,
         .conditions = {onFrame(12, 1)},
         .run = [&] { order.push_back("fill"); }},
        {.item = 12,
         .hotspot = 1,
         .conditions = {onFrame(12, 3)},
         .run = [&] { order.push_back("pour"); }},
        // An item beyond the strip's icons shows no frame.
        {.item = 12,
         .hotspot = 1,
         .conditions = {onFrame(40, 0)},
         .run = [&] { order.push_back("no icon"); }},
    };
    auto& icon = level().need<orv::Clip>("inventory/obj12");
    // Frame 1 matches "fill", frame 3 matches "pour", and frame 2 matches neither. The row for
    // item 40 compares with frame 0 and matches in all three passes, which gives five entries in
    // total.
    for (int frame : {1, 2, 3}) {
        icon.gotoAndStop(frame);
        select(12);
        // Hidden between selecting and using, so the frame has to be read from an invisible icon.
        icon.visible = false;
        useOn(1);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"fill", "no icon", "no icon", "pour", "no icon"}));
}

// No rule is added, so the use is bound to fail; the alpha of 0.4 then has to return to 1 and the
// selection to drop.
TEST_F(SelectionAndUse, AFailedFirstAttemptInLevelsSixToNineResetsTheIconAlpha) {
    host(engine::profiles::level7());
    take(3);
    level().icon(3).alpha = 0.4;
    select(3);
    useOn(1);
    EXPECT_EQ(level().icon(3).alpha, 1);
    EXPECT_EQ(level().selectedItem(), 0);
    EXPECT_FALSE(level().flag("fix"));
}

TEST_F(SelectionAndUse, LevelThreeKeysItsRulesOnSelectionFlags) {
    host(engine::profiles::level3());
    for (int i : {1, 2, 3}) take(i);
    // The rule names no item: it looks at the flag that selecting sets. The flag index is a
    // position in the level's table, not an item number; item 3 sets entry 1, while item 2 happens
    // to set entry 2.
    level().useRules = {{.target = "target1",
                         .selectionFlag = 2,  // the table's entry 2 is item 2
                         .once = "h1",
                         .run = [this] { ++runs; }}};
    select(3);  // entry 1 of the table
    EXPECT_TRUE(level().hi[1]);
    EXPECT_FALSE(level().hi[2]);
    useOn(1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(level().selectedItem(), 3) << "a wrong item stays selected";
    select(2);
    EXPECT_TRUE(level().hi[2]);
    useOn(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(level().selectedItem(), 0);
    EXPECT_TRUE(level().hi[2]) << "the flags keep their values until the next selection";
    EXPECT_TRUE(level().flag("stagefixed"));
}

TEST_F(SelectionAndUse, LevelThreeTriesOnlyInPanelRulesWhileAPanelIsOpen) {
    host(engine::profiles::level3());
    take(1);
    // The two rules differ only in inPanel and add different amounts, so the sum tells which one
    // ran: 10 with the panel open, then 10 + 1 = 11 with it closed. Running both at once would
    // already give 11 the first time.
    level().useRules = {
        {.item = 1, .target = "target1", .run = [this] { runs += 1; }},
        {.item = 1, .target = "target1", .inPanel = true, .run = [this] { runs += 10; }},
    };
    level().show("panel_stop_mc", true);
    select(1);
    useOn(1);
    EXPECT_EQ(runs, 10);
    level().show("panel_stop_mc", false);
    select(1);
    useOn(1);
    EXPECT_EQ(runs, 11);
}

TEST_F(SelectionAndUse, SpendingTheSelectedItemDropsItInLevelThreeOnly) {
    struct Case {
        int level;
        bool drops;
    };
    for (Case c : {Case{3, true}, Case{4, false}, Case{6, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        host(engine::profiles::forLevel(c.level));
        for (int i : {1, 2, 3}) take(i);
        select(2);
        level().removeobj(3);
        EXPECT_EQ(level().selectedItem(), 2) << "spending another item keeps the selection";
        EXPECT_TRUE(glows(level().slot(2)));
        // Here the spent item is the selected one. Level 3 clears selection and glow with it;
        // levels 4 and 6 leave both as they were, so one slot still glows after the item has gone.
        level().removeobj(2);
        EXPECT_EQ(level().itemOn(1), 1);
        EXPECT_EQ(level().selectedItem(), c.drops ? 0 : 2);
        EXPECT_EQ(glowingSlots(), c.drops ? 0 : 1);
    }
}

TEST_F(SelectionAndUse, ARuleThatKeepsTheSelectionKeepsItThroughItsOwnSpend) {
    host(engine::profiles::level3());
    for (int i : {1, 2}) take(i);
    // Level 3 would otherwise drop the selection twice over, once for spending the selected item
    // and once for the successful use. keepsSelection has to hold off both.
    level().useRules = {{.item = 2, .target = "target1", .keepsSelection = true, .run = [this] {
                             level().removeobj(2);
                         }}};
    select(2);
    useOn(1);
    EXPECT_FALSE(level().holds(2));
    EXPECT_EQ(level().selectedItem(), 2);
    // Outside the rule, the next spend of a selected item drops it again.
    select(1);
    level().removeobj(1);
    EXPECT_EQ(level().selectedItem(), 0);
}

TEST_F(SelectionAndUse, ARuleAsksForOneInterstitial) {
    host(engine::profiles::level4());
    take(1);
    // A rule needs no run action; asking for the interstitial is enough for the attempt to count
    // as a success and set "fix".
    level().useRules = {{.item = 1, .hotspot = 1, .interstitial = true}};
    select(1);
    useOn(1);
    EXPECT_EQ(shell.count("interAdFun"), 1);
    EXPECT_TRUE(level().flag("fix"));
    select(1);
    // No rule covers hotspot 2, so this attempt fails: the shell gets no further call, and "fix"
    // goes back to false.
    useOn(2);
    EXPECT_EQ(shell.count("interAdFun"), 1);
    EXPECT_FALSE(level().flag("fix")) << "levels 4-5 start every attempt with it false";
    select(1);
    useOn(1);
    EXPECT_EQ(shell.count("interAdFun"), 2);
}

TEST_F(SelectionAndUse, LevelTwoClearsTheGlowsBeforeARuleActs) {
    host(engine::profiles::level2());
    take(1);
    // Starts true so that the test also fails if the rule never runs.
    bool glowedDuringRule = true;
    level().useRules = {{.item = 1, .target = "target1", .run = [&] {
                             glowedDuringRule = !level().icon(1).filters.empty();
                         }}};
    select(1);
    useOn(1);
    EXPECT_FALSE(glowedDuringRule);
}

}  // namespace
