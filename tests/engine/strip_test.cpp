#include "engine_fixture.h"
#include "platform/content_loader.h"
#include "platform/stage.h"

namespace {

using engine::profiles::forLevel;

class Strip : public EngineFixture {
  protected:
    // The items on the taken slots, from slot 1.
    std::vector<int> held() {
        std::vector<int> out;
        for (int k = 1; k <= profile().slots && level().strip().taken(k); ++k)
            out.push_back(level().itemOn(k));
        return out;
    }
    void takeAll(std::initializer_list<int> items) {
        for (int i : items) take(i);
    }
    bool flag(const std::string& name) { return level().flag(name); }
};

TEST_F(Strip, SpendingAnItemClosesItsGap) {
    for (int lv : {1, 2, 3, 4, 6}) {
        SCOPED_TRACE("level " + std::to_string(lv));
        host(forLevel(lv));
        takeAll({1, 2, 3});
        ASSERT_EQ(held(), (std::vector<int>{1, 2, 3}));
        level().removeobj(2);
        EXPECT_EQ(held(), (std::vector<int>{1, 3}));
        EXPECT_EQ(level().slotOf(3), 2);
        EXPECT_EQ(level().icon(3).x, level().slot(2).x);
        EXPECT_EQ(level().itemOn(3), 0);
        EXPECT_FALSE(level().strip().taken(3));
        EXPECT_FALSE(level().icon(2).visible);
        EXPECT_EQ(level().strip().iconSlot(2), 2) << "a spent icon keeps its slot number";
        // The item in the last taken slot leaves without moving anything.
        double x1 = level().icon(1).x;
        level().removeobj(3);
        EXPECT_EQ(held(), (std::vector<int>{1}));
        EXPECT_EQ(level().icon(1).x, x1);
        leave();
    }
}

TEST_F(Strip, PickupHidesItSetsItsFlagAndStoresInTheFirstFreeSlot) {
    host(forLevel(6));
    take(7);
    EXPECT_FALSE(level().need("object7").visible);
    EXPECT_TRUE(flag("n7"));
    EXPECT_EQ(level().slotOf(7), 1);
    EXPECT_EQ(level().fields.get("space"), orv::FieldValue(1));
    EXPECT_TRUE(level().icon(7).visible) << "placing never changes visibility";
}

TEST_F(Strip, LevelThreeSearchesAllFifteenSlots) {
    host(forLevel(3));
    takeAll({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(level().slotOf(7), 7);
    EXPECT_EQ(level().fields.get("freespace"), orv::FieldValue(7));
}

TEST_F(Strip, APlacedHiddenIconStaysHidden) {
    host(forLevel(6));
    takeAll({1, 2, 3});
    level().icon(3).visible = false;  // its panel is open, say
    level().removeobj(1);
    EXPECT_EQ(level().slotOf(3), 2);
    EXPECT_FALSE(level().icon(3).visible);
}

TEST_F(Strip, RoomRulesInsideThePickupSpendFirst) {
    // Level 3: taking item 9 spends item 10 (and closes its gap) before 9 is stored; taking
    // item 12 spends 9 the same way.
    host(forLevel(3));
    takeAll({1, 10, 2});
    take(9);
    EXPECT_EQ(held(), (std::vector<int>{1, 2, 9}));
    EXPECT_TRUE(flag("fr2"));
    take(12);
    EXPECT_EQ(held(), (std::vector<int>{1, 2, 12}));
    EXPECT_TRUE(flag("fr1"));
    leave();

    // Level 4: taking item 13 spends item 2 first, so 13 lands at the end of the run.
    host(forLevel(4));
    takeAll({1, 2, 3});
    take(13);
    EXPECT_EQ(held(), (std::vector<int>{1, 3, 13}));
    EXPECT_TRUE(flag("fr1"));
    EXPECT_TRUE(flag("fix"));
    leave();

    // Levels 7 and 8: the first pickup of item 1 shows the back button, once.
    host(forLevel(7));
    level().show("backbtn", false);
    take(1);
    EXPECT_TRUE(level().need("backbtn").visible);
    EXPECT_TRUE(flag("mmm"));
    level().show("backbtn", false);
    take(2);
    EXPECT_FALSE(level().need("backbtn").visible);
}

TEST_F(Strip, LevelTwoClosesOneHolePerPass) {
    host(forLevel(2));
    takeAll({1, 2, 3, 4});
    level().removeobj(2);
    EXPECT_EQ(held(), (std::vector<int>{1, 3, 4}));
}

TEST_F(Strip, CompactionWithOnlyTheLastSlotFreeChangesNothing) {
    host(forLevel(1));
    for (int i = 1; i <= 14; ++i) take(i);
    auto& next = level().need("next_inv");
    next.alpha = 0.3;  // marks the arrow: no rule may touch it
    level().move_inv();
    EXPECT_EQ(next.alpha, 0.3);
    EXPECT_EQ(level().heldCount(), 14);
}

TEST_F(Strip, APickupWithEveryslotTakenStaysWhereItLies) {
    host(forLevel(1));
    for (int i = 1; i <= 15; ++i) take(i);
    take(16);
    EXPECT_TRUE(level().need("thinks16").visible);
    EXPECT_FALSE(flag("temp16"));
    EXPECT_FALSE(level().holds(16));
    EXPECT_EQ(level().heldCount(), 15);
    // Once a slot frees up, the same pickup works.
    level().removeobj(4);
    take(16);
    EXPECT_EQ(level().slotOf(16), 15);
    EXPECT_TRUE(flag("temp16"));
}

TEST_F(Strip, APickupOfAnItemAlreadyTakenIsIgnored) {
    for (int lv : {1, 6}) {
        SCOPED_TRACE("level " + std::to_string(lv));
        host(forLevel(lv));
        take(5);
        level().removeobj(5);
        // A second picture of the item, still offered where the room forgot to hide it.
        auto& pickup = level().need(profile().pickupPrefix + "5");
        pickup.visible = true;
        fire(pickup, profile().pickupTap);
        EXPECT_TRUE(pickup.visible);
        EXPECT_FALSE(level().holds(5));
        EXPECT_EQ(level().heldCount(), 0);
        leave();
    }
}

TEST_F(Strip, SpendingAnItemThatIsNotHeldOnlyHidesItsIcon) {
    host(forLevel(6));
    takeAll({1, 2, 3});
    level().removeobj(2);
    take(4);  // takes slot 3, which item 2's icon still names
    level().removeobj(2);
    EXPECT_EQ(held(), (std::vector<int>{1, 3, 4}));
    level().removeobj(9);  // never taken
    EXPECT_FALSE(level().icon(9).visible);
    EXPECT_EQ(held(), (std::vector<int>{1, 3, 4}));
}

TEST_F(Strip, APickupBeforeTheDelayedStartIsIgnored) {
    for (int lv : {4, 6}) {
        SCOPED_TRACE("level " + std::to_string(lv));
        auto p = forLevel(lv);
        std::string symbol = "early" + std::to_string(lv);
        orv::loadSymbolText(testLevelContent(p, symbol), symbol, rt.library());
        rt.library().registerClass(symbol, [p] { return std::make_shared<TestLevel>(p); });
        auto lvl = std::dynamic_pointer_cast<engine::Level>(rt.library().create(symbol));
        rt.stage().addChild(lvl);  // the main view's script runs; its start waits
        auto& pickup = lvl->need(p.pickupPrefix + "3");
        lvl->armPickup(pickup);
        fire(pickup, p.pickupTap);
        EXPECT_TRUE(pickup.visible);
        EXPECT_FALSE(lvl->flag(p.takenPrefix + "3"));
        wait(100);
        ASSERT_TRUE(lvl->started());
        fire(pickup, p.pickupTap);
        EXPECT_FALSE(pickup.visible);
        EXPECT_EQ(lvl->slotOf(3), 1);
        rt.stage().removeChild(lvl.get());
    }
}

}  // namespace
