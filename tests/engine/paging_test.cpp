// The five sets of paging rules as tables: a run of operations, then the page shown and the
// look of both arrows (alpha and whether the blocker over it is shown).
#include <sstream>

#include "engine_fixture.h"

namespace {

struct Look {
    int page;
    double next;
    bool nextBlocked;
    double prev;
    bool prevBlocked;
};

struct Case {
    int level;
    const char* ops;  // takeN: hold N items; spend / spendK: spend the item on slot 1 / K;
                      // next, prev: an arrow step
    Look look;
};

// Authored arrows (the generated content) have alpha 0.3 under a shown blocker.
constexpr double kAuthored = 0.3;
constexpr bool kShown = true, kHidden = false;

const Case kCases[] = {
    // Levels 6-9: next lights exactly when the first slot of the following page is taken.
    {6, "take5", {0, kAuthored, kShown, kAuthored, kShown}},
    {6, "take6", {0, 1, kHidden, kAuthored, kShown}},
    {6, "take6 spend", {0, 0.5, kShown, kAuthored, kShown}},
    {6, "take10 next", {1, 0.5, kShown, 1, kHidden}},
    {6, "take11 next", {1, 1, kHidden, 1, kHidden}},
    {6, "take15 next next", {2, 0.58, kShown, 1, kHidden}},
    {6, "take15 next next take16", {2, 1, kHidden, 1, kHidden}},
    {6, "take16 next next spend", {2, 0.5, kShown, 1, kHidden}},
    {6, "take30 next next next", {3, 0.58, kShown, 1, kHidden}},
    {6, "take6 next prev", {0, 1, kHidden, 0.5, kShown}},
    {6, "take5 next prev", {0, 0.5, kShown, 0.5, kShown}},
    {6, "take12 next next prev", {1, 1, kHidden, 1, kHidden}},
    {6, "take17 next next next prev", {2, 1, kHidden, 1, kHidden}},
    {6, "take3 prev", {0, 0.5, kShown, kAuthored, kShown}},
    {9, "take6", {0, 1, kHidden, kAuthored, kShown}},
    // Level 1: dim 0.58 at the start, never lit on page 2.
    {1, "take5", {0, 0.58, kShown, 0.58, kShown}},
    {1, "take6", {0, 1, kHidden, 0.58, kShown}},
    {1, "take6 spend", {0, 0.5, kShown, 0.58, kShown}},
    {1, "take10 next", {1, 0.5, kShown, 1, kHidden}},
    {1, "take10 next take11", {1, 1, kHidden, 1, kHidden}},
    {1, "take11 next", {1, 1, kHidden, 1, kHidden}},
    {1, "take15 next next", {2, 0.58, kShown, 1, kHidden}},
    {1, "take15 next next prev", {1, 1, kHidden, 1, kHidden}},
    {1, "take11 next next prev prev", {0, 1, kHidden, 0.5, kShown}},
    // Level 2: pages of four; next lit on page 0 while slot 5 is taken, dim on page 1.
    {2, "take4", {0, kAuthored, kShown, kAuthored, kShown}},
    {2, "take5", {0, 1, kHidden, kAuthored, kShown}},
    {2, "take5 next", {1, 0.58, kShown, 1, kHidden}},
    {2, "take9 next", {1, 0.58, kShown, 1, kHidden}},
    {2, "take5 next prev", {0, 1, kHidden, 0.58, kShown}},
    {2, "take5 next spend prev", {0, 0.58, kShown, 0.58, kShown}},
    {2, "take5 spend", {0, 0.58, kShown, kAuthored, kShown}},
    {2, "take4 prev", {0, kAuthored, kShown, kAuthored, kShown}},
    // Levels 4 and 5: lit by a sixth item and by any compaction while slot 6 is taken.
    {4, "take5", {0, 0.58, kShown, 0.58, kShown}},
    {4, "take6", {0, 1, kHidden, 0.58, kShown}},
    {5, "take6", {0, 1, kHidden, 0.58, kShown}},
    {4, "take11 next", {1, 0.58, kShown, 1, kHidden}},
    {4, "take11 next spend", {1, 1, kHidden, 1, kHidden}},
    {4, "take11 next next", {2, 0.58, kShown, 1, kHidden}},
    {4, "take11 next next next", {3, 0.58, kShown, 1, kHidden}},
    {4, "take11 next next prev", {1, 1, kHidden, 1, kHidden}},
    {4, "take6 next prev", {0, 1, kHidden, 0.58, kShown}},
    {4, "take6 next spend6 prev", {0, 0.58, kShown, 0.58, kShown}},
    {4, "take6 next take7 spend7", {1, 0.58, kShown, 1, kHidden}},  // no hole closed
    {4, "take7 next spend6", {1, 1, kHidden, 1, kHidden}},
    // Level 3: the start dims both arrows at 0.5 and nothing lights them.
    {3, "take11", {0, 0.5, kShown, 0.5, kShown}},
    {3, "take11 spend", {0, 0.5, kShown, 0.5, kShown}},
    {3, "take7 next", {1, 0.58, kShown, 1, kHidden}},
    {3, "take7 next next prev", {1, 1, kHidden, 1, kHidden}},
    {3, "take7 next prev", {0, 1, kHidden, 0.5, kShown}},
    {3, "take5 next prev", {0, 0.5, kShown, 0.5, kShown}},
};

class Paging : public EngineFixture {
  protected:
    // Items whose pickup runs no room rule and that are no stack item, in order.
    std::vector<int> plainItems() {
        auto& p = profile();
        std::vector<int> out;
        for (int i = 1; i <= p.icons; ++i) {
            bool plain = !level().isStack(i);
            for (auto& r : p.pickupRules)
                plain = plain && r.taken != p.takenPrefix + std::to_string(i);
            if (plain) out.push_back(i);
        }
        return out;
    }

    void run(const std::string& ops) {
        std::istringstream in(ops);
        std::string op;
        auto items = plainItems();
        size_t nextItem = 0;
        while (in >> op) {
            if (op.rfind("take", 0) == 0) {
                int n = std::stoi(op.substr(4));
                while (level().heldCount() < n) {
                    ASSERT_LT(nextItem, items.size()) << "not enough items for " << op;
                    take(items[nextItem++]);
                }
            } else if (op.rfind("spend", 0) == 0) {
                int k = op.size() > 5 ? std::stoi(op.substr(5)) : 1;
                level().removeobj(level().itemOn(k));
            } else if (op == "next") {
                level().movenext_inv(dummy);
            } else if (op == "prev") {
                level().moveprev_inv(dummy);
            } else {
                FAIL() << "unknown operation " << op;
            }
        }
    }
    orv::Event dummy{orv::EventType::MouseDown};
};

TEST_F(Paging, RuleSetsAsTables) {
    for (const Case& c : kCases) {
        std::string what = "level " + std::to_string(c.level) + ": " + c.ops;
        SCOPED_TRACE(what);
        auto& p = host(engine::profiles::forLevel(c.level)).profile();
        run(c.ops);
        auto& next = level().need(p.nextArrow);
        auto& prev = level().need(p.prevArrow);
        EXPECT_EQ(level().page(), c.look.page);
        EXPECT_DOUBLE_EQ(next.alpha, c.look.next);
        EXPECT_EQ(level().need(p.nextBlocker).visible, c.look.nextBlocked);
        EXPECT_DOUBLE_EQ(prev.alpha, c.look.prev);
        EXPECT_EQ(level().need(p.prevBlocker).visible, c.look.prevBlocked);
        leave();
    }
}

TEST_F(Paging, PagesMoveSlotsAndTheirIcons) {
    auto& p = host(engine::profiles::level6()).profile();
    for (int i = 1; i <= 12; ++i) take(i);
    auto home = [&](int k) { return level().fields.get("xpos" + std::to_string(k)); };
    orv::FieldValue home1 = home(1), home2 = home(2);
    level().nextPage();
    // Page 1: slots 1-5 parked, slot 6 at slot 1's home, each icon with its slot.
    EXPECT_DOUBLE_EQ(level().slot(3).x, p.park.x);
    EXPECT_DOUBLE_EQ(level().slot(3).y, p.park.y);
    EXPECT_EQ(orv::FieldValue(level().slot(6).x), home1);
    EXPECT_EQ(orv::FieldValue(level().icon(7).x), home2);
    // An item stored while page 1 shows lands on its slot's current place.
    take(13);
    EXPECT_EQ(level().slotOf(13), 13);
    EXPECT_DOUBLE_EQ(level().icon(13).x, level().slot(13).x);
    EXPECT_EQ(orv::FieldValue(level().slot(13).x), orv::FieldValue(level().fields.get("xpos8")));
    // Back on page 0 every slot is at its own home, its icon with it.
    level().previousPage();
    for (int k = 1; k <= p.slots; ++k) {
        EXPECT_EQ(orv::FieldValue(level().slot(k).x),
                  level().fields.get("xpos" + std::to_string(k)))
            << k;
    }
    EXPECT_DOUBLE_EQ(level().icon(3).x, level().slot(3).x);
    EXPECT_DOUBLE_EQ(level().icon(3).y, level().slot(3).y);
}

TEST_F(Paging, ADimArrowsBlockerTakesTheTap) {
    auto& p = host(engine::profiles::level1()).profile();
    for (int i = 1; i <= 6; ++i) take(i);
    auto& prev = level().need(p.prevArrow);
    auto& next = level().need(p.nextArrow);
    tapAt(prev);  // dim: its blocker takes the tap
    EXPECT_EQ(level().page(), 0);
    tapAt(next);  // lit: a click steps on
    EXPECT_EQ(level().page(), 1);
    tapAt(next);  // dim again on page 1 (slot 11 empty)
    EXPECT_EQ(level().page(), 1);
}

}  // namespace

namespace {

// A room that declares its flags still reads its paging rules' page flags by name: the
// rules and the name reach one flag.
TEST_F(Paging, PageFlagsAreTheLevelsFieldsByName) {
    engine::FlagDeclarations only{{{"th", 1, 13}}, {}, {}};
    for (int n : {2, 4, 5}) {
        SCOPED_TRACE("level " + std::to_string(n));
        engine::Level lv(engine::profiles::forLevel(n), &only);
        int pageFlags = n == 2 ? 2 : 1;
        for (int i = 1; i <= pageFlags; ++i) {
            std::string name = "h" + std::to_string(i);
            ASSERT_TRUE(lv.fields.has(name)) << name;
            EXPECT_FALSE(lv.fields.getBool(name));
            lv.h[static_cast<size_t>(i)] = true;
            EXPECT_TRUE(lv.fields.getBool(name));
        }
        EXPECT_EQ(lv.fields.has("h3"), false);
    }
    // Level 3's h1 .. h14 are its own use flags, declared as its bank.
    engine::FlagDeclarations level3{{{"h", 1, 14}}, {}, {}};
    engine::Level lv3(engine::profiles::forLevel(3), &level3);
    EXPECT_TRUE(lv3.fields.has("h14"));
}

}  // namespace
