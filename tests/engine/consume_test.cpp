// The guarded consumes of every level, as the table the rooms' puzzles rely on.
#include <algorithm>

#include "engine_fixture.h"

namespace {

// One guarded consume: when every flag in `goals` is set, the level's operation freefun with
// number k sets `freed` and spends `items`.
struct Consume {
    int level;
    int k;  // freefunK
    std::vector<std::string> goals;
    std::string freed;
    std::vector<int> items;
};

const Consume kTable[] = {
    {3, 1, {"open1"}, "fr3", {7}},
    {3, 3, {"open2"}, "fr4", {8}},
    {3, 4, {"e1"}, "fr5", {5}},
    {4, 1, {"open4"}, "fr2", {4}},
    {5, 1, {"open5"}, "fr2", {9}},
    {5, 2, {"open8"}, "fr3", {11}},
    {6, 1, {"diamond"}, "fr1", {15}},
    {6, 2, {"opendiamnd"}, "fr2", {10}},
    {6, 3, {"openbrown"}, "fr3", {18}},
    {6, 4, {"opennumber"}, "fr4", {20}},
    {6, 5, {"opentins"}, "fr5", {26}},
    {6, 6, {"openplace1", "openplace2", "openplace3"}, "fr6", {23}},
    {6, 7, {"openstk"}, "fr7", {25}},
    {7, 1, {"openflowers"}, "fr1", {1}},
    {7, 2, {"openclamcy"}, "fr2", {2}},
    {7, 3, {"openneckles"}, "fr3", {6}},
    {7, 4, {"ph20"}, "fr4", {15}},
    {8, 1, {"opennumber"}, "fr1", {4}},
    // n3 is item 3's taken flag, set by taking it: the other goals are set last.
    {8, 2, {"n3", "ph18", "ph19", "ph20"}, "fr2", {12, 13, 14, 15, 3}},
    {9, 1, {"opennums"}, "fr1", {6}},
    {9, 2, {"openshape"}, "fr2", {15}},
    {9, 3, {"openswap"}, "fr3", {21}},
    {9, 4, {"openanimation"}, "fr4", {5}},
};

class GuardedConsume : public EngineFixture {};

// Raises a row's goals one at a time and checks that the items go only with the last one, and only
// once.
TEST_F(GuardedConsume, SpendsOnceWhenEveryGoalIsSet) {
    for (const Consume& c : kTable) {
        std::string op = "freefun" + std::to_string(c.k);
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + op);
        host(engine::profiles::forLevel(c.level));
        auto& lv = level();
        // The items to spend, after two others.
        std::vector<int> others;
        // Picks the two lowest items that this row does not spend, that are no stack items and
        // that no pickup rule names, so that taking them has no side effect on the held items. For
        // level 7's freefun1, item 1 is passed over because the row spends it.
        for (int i = 1; others.size() < 2; ++i) {
            bool plain =
                !lv.isStack(i) && std::find(c.items.begin(), c.items.end(), i) == c.items.end();
            for (auto& r : profile().pickupRules)
                plain = plain && r.removeItem != i &&
                        r.taken != profile().takenPrefix + std::to_string(i);
            if (plain) others.push_back(i);
        }
        // These go in first, so they fill slots 1 and 2 and must still be there after the spend.
        for (int i : others) take(i);
        for (int i : c.items) take(i);
        for (int i : c.items) ASSERT_TRUE(lv.holds(i)) << i;
        int held = lv.heldCount();

        lv.fields.call(op);  // no goal set yet
        // Sets all goals but the last, calling after each; a row with one goal skips the loop.
        // Level 6's freefun6 is tried with openplace1, then with openplace2 as well, and must
        // still spend nothing.
        for (size_t g = 0; g + 1 < c.goals.size(); ++g) {
            lv.setFlag(c.goals[g], true);
            lv.fields.call(op);
        }
        EXPECT_FALSE(lv.flag(c.freed));
        EXPECT_EQ(lv.heldCount(), held);

        lv.setFlag(c.goals.back(), true);
        // Called directly on the level here; the calls before and after go by name through the
        // field table.
        lv.guardedConsume(op);
        EXPECT_TRUE(lv.flag(c.freed));
        for (int i : c.items) EXPECT_FALSE(lv.holds(i)) << i;
        EXPECT_EQ(lv.heldCount(), held - static_cast<int>(c.items.size()));
        EXPECT_EQ(lv.itemOn(1), others[0]) << "the rest close up from slot 1";
        EXPECT_EQ(lv.itemOn(2), others[1]);

        // A later call spends nothing more.
        lv.fields.call(op);
        // The goals are still set for this repeat call, yet the count must stay where the first
        // spend left it.
        EXPECT_EQ(lv.heldCount(), held - static_cast<int>(c.items.size()));
        leave();
    }
}

// Level 3 has rows 1, 3 and 4 but no 2, so that name must be missing as a method and throw when
// consumed. Level 2 has no rows at all.
TEST_F(GuardedConsume, OnlyTheTableNamesExist) {
    host(engine::profiles::level3());
    EXPECT_TRUE(level().fields.hasMethod("freefun1"));
    EXPECT_FALSE(level().fields.hasMethod("freefun2"));
    EXPECT_THROW(level().guardedConsume("freefun2"), orv::UnknownField);
    leave();
    host(engine::profiles::level2());
    EXPECT_FALSE(level().fields.hasMethod("freefun1"));
}

// Registers a local bool under the goal's name and then changes only the variable, so the consume
// has to read the goal through the registered field.
TEST_F(GuardedConsume, ARoomMayKeepAGoalFlagAsItsOwnMember) {
    host(engine::profiles::level6());
    bool opennumber = false;
    level().fields.add("opennumber", opennumber);
    take(20);
    opennumber = true;
    level().freefun(4);
    EXPECT_FALSE(level().holds(20));
}

}  // namespace
