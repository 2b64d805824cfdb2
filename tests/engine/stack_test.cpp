/*
 * Covers items that are collected in units: one icon in one slot shows a count, and sockets take
 * units off again. Tests collect units through the fixture, add socket rules that call takeUnit on
 * the level, and compare the displayed number with the level's named counters and flags. Levels
 * differ in when a stack may be used and in what happens once its count reaches zero.
 */
#include "engine_fixture.h"
#include "platform/text_field.h"

namespace {

using engine::UseRule;

class Stacks : public EngineFixture {
  protected:
    std::string text(int item) {
        // The profile's stack entry names the text field inside the item's icon. An item without
        // an entry gives "?", which matches no expected count.
        for (auto& d : profile().stacks)
            if (d.item == item)
                return static_cast<orv::Container&>(level().icon(item))
                    .need<orv::TextField>(d.text)
                    .text;
        return "?";
    }
    // std::get throws if the field holds something other than an int, so a field of the wrong type
    // fails the test.
    int counter(const std::string& name) { return std::get<int>(level().fields.get(name)); }
    // A socket on use target k that takes one unit of the item per use.
    void socket(int item, int k, const std::string& once = "") {
        UseRule r;
        r.item = item;
        if (profile().usePrefix.empty())
            r.target = useTargetName(profile(), k);
        else
            r.hotspot = k;
        // With no once name the same socket can be used repeatedly; with one it takes a single
        // unit and then refuses.
        r.once = once;
        r.run = [this, item] { level().takeUnit(item); };
        level().useRules.push_back(r);
    }
};

TEST_F(Stacks, UnitsCountUpOnOneIconInOneSlot) {
    host(engine::profiles::level6());
    // An ordinary item fills slot 1, so the stack has to settle in slot 2 and stay there as it
    // grows.
    take(1);
    takeUnit(14);
    EXPECT_EQ(level().slotOf(14), 2);
    EXPECT_EQ(text(14), "1");
    EXPECT_TRUE(level().flag("k14"));
    double x = level().icon(14).x;
    takeUnit(14);
    EXPECT_EQ(text(14), "2");
    EXPECT_EQ(level().slotOf(14), 2);
    EXPECT_EQ(level().icon(14).x, x);
    EXPECT_EQ(level().heldCount(), 2);
    // Three more after the first two make five, the count at which ggvar is seen set.
    for (int i = 0; i < 3; ++i) takeUnit(14);
    EXPECT_EQ(counter("ggcout"), 5);
    EXPECT_TRUE(level().flag("ggvar"));
    EXPECT_TRUE(level().flag("k18"));
    EXPECT_EQ(text(14), "5");
}

TEST_F(Stacks, ASocketTakesOneUnitPerUseAndTheLastSpendsTheItem) {
    host(engine::profiles::level6());
    for (int i = 0; i < 5; ++i) takeUnit(14);
    take(2);
    socket(14, 1);
    // Five units leave four uses that only lower the number; the fifth, after the loop, spends the
    // item. Level 6 drops the selection after each attempt, hence the select in every pass.
    for (const char* left : {"4", "3", "2", "1"}) {
        select(14);
        useOn(1);
        EXPECT_EQ(text(14), left);
        EXPECT_TRUE(level().holds(14));
    }
    select(14);
    useOn(1);
    EXPECT_FALSE(level().holds(14));
    EXPECT_FALSE(level().icon(14).visible);
    EXPECT_EQ(level().itemOn(1), 2) << "the strip closed up";
    EXPECT_TRUE(level().flag("ggvar")) << "complete stays set";
}

TEST_F(Stacks, NineSocketsTakeTheNineRoseDiamonds) {
    host(engine::profiles::level6());
    for (int i = 0; i < 9; ++i) takeUnit(22);
    EXPECT_EQ(text(22), "9");
    for (int k = 1; k <= 4; ++k) socket(22, k, "use" + std::to_string(k));
    for (int k = 1; k <= 4; ++k) {
        select(22);
        useOn(k);
    }
    EXPECT_EQ(text(22), "5");
    select(22);
    useOn(1);  // a filled socket takes nothing more
    EXPECT_EQ(text(22), "5");
    // Four sockets took the count from 9 to 5; the remaining five units are taken directly, and
    // the last one removes the item.
    for (int i = 0; i < 5; ++i) level().takeUnit(22);
    EXPECT_FALSE(level().holds(22));
}

TEST_F(Stacks, AnIncompleteStackIsRefusedLikeAWrongItem) {
    host(engine::profiles::level7());
    // Seven units are too few, so the use is refused and the text stays "7". The eighth completes
    // the stack, and the next use brings it from 8 back to 7.
    for (int i = 0; i < 7; ++i) takeUnit(4);
    socket(4, 1);
    select(4);
    useOn(1);
    EXPECT_EQ(text(4), "7");
    EXPECT_EQ(level().selectedItem(), 0) << "levels 6-9 drop the selection anyway";
    takeUnit(4);
    select(4);
    useOn(1);
    EXPECT_EQ(text(4), "7");
}

TEST_F(Stacks, APropHandsOutUnitsByName) {
    host(engine::profiles::level6());
    // The unit is handed out through a function stored under a field name, with the same effect on
    // counter, slot and text as collecting it.
    for (int i = 0; i < 3; ++i) level().fields.call("addfun3");
    EXPECT_EQ(counter("gmcout"), 3);
    EXPECT_TRUE(level().flag("gmvar"));
    EXPECT_TRUE(level().flag("m38"));
    EXPECT_EQ(level().slotOf(38), 1);
    EXPECT_EQ(text(38), "3");
}

TEST_F(Stacks, LevelTwoCountsHeldAndCollectedGems) {
    host(engine::profiles::level2());
    takeUnit(7);
    takeUnit(7);
    EXPECT_EQ(counter("count"), 2);
    EXPECT_EQ(counter("count1"), 2);
    EXPECT_TRUE(level().flag("t1"));
    EXPECT_TRUE(level().flag("t2"));
    EXPECT_EQ(level().slotOf(7), 1);
    for (int k = 1; k <= 3; ++k) socket(7, k, "a" + std::to_string(18 + k));
    select(7);
    useOn(1);
    EXPECT_EQ(text(7), "2") << "two of three collected: refused";
    takeUnit(7);
    EXPECT_TRUE(level().stackComplete(7));
    // One selection fills all three sockets: level 2 keeps the selection after a use.
    for (int k = 1; k <= 3; ++k) useOn(k);
    EXPECT_EQ(text(7), "0");
    // count1 keeps the number collected while the text shows what is left. Completeness follows
    // the collected number, so an emptied bag still counts as complete and the later sockets are
    // not refused as the units run out.
    EXPECT_EQ(counter("count1"), 3);
    EXPECT_TRUE(level().stackComplete(7));
    EXPECT_TRUE(level().holds(7)) << "the room spends the bag once its sockets are full";
    EXPECT_EQ(level().selectedItem(), 7);
}

TEST_F(Stacks, AFirstUnitWithEverySlotTakenStaysWhereItLies) {
    host(engine::profiles::level6());
    // Fills the strip with ordinary items only; taking a stack item here would disturb the
    // counters checked below.
    for (int i = 1; level().heldCount() < 30; ++i)
        if (!level().isStack(i)) take(i);
    ASSERT_EQ(level().heldCount(), 30);
    auto& unit = level().need("diamond14");
    level().armStackUnit(unit, 14);
    fire(unit, engine::Tap::Press);
    // A refused unit must leave no trace: it stays visible, and neither its flag nor the counter
    // changes.
    EXPECT_TRUE(unit.visible);
    EXPECT_FALSE(level().flag("k14"));
    EXPECT_EQ(counter("ggcout"), 0);
}

TEST_F(Stacks, ATakenUnitIsHiddenWhenArmedAgain) {
    host(engine::profiles::level8());
    takeUnit(5);
    auto& unit = level().need("diamond5");
    unit.visible = true;  // a scene entered again shows its authored unit
    // Arming checks whether the unit was already taken and hides it if so, which keeps it from
    // being offered a second time.
    level().armStackUnit(unit, 5);
    EXPECT_FALSE(unit.visible);
}

}  // namespace
