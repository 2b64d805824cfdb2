// Random play of the strip over the profiles of all nine levels: after every operation the
// taken slots run from slot 1 without a gap, every taken slot and its icon name each other,
// every held icon stands on its slot and no operation shows a hidden icon again.
#include <random>
#include <set>

#include "engine_fixture.h"

namespace {

class StripInvariants : public EngineFixture, public ::testing::WithParamInterface<int> {
  protected:
    int fieldInt(const std::string& name) { return std::get<int>(level().fields.get(name)); }

    // Uses ASSERT, which on failure returns from this function only, so the caller has to test
    // HasFatalFailure() to stop the play.
    void checkInvariants(const std::string& after) {
        auto& p = profile();
        auto& inv = level().strip();
        int n = inv.heldCount();
        for (int k = 1; k <= p.slots; ++k) {
            std::string sk = std::to_string(k);
            int free = fieldInt("free" + sk);
            int item = fieldInt(p.slotItemField + sk);
            // The field named "free" holds 1 for a taken slot and 0 for an empty one. With three
            // items held, free1 to free3 must be 1 and free4 onwards 0, which also rules out gaps.
            ASSERT_EQ(free, k <= n ? 1 : 0) << "slot " << k << " after " << after;
            if (!free) {
                ASSERT_EQ(item, 0) << "empty slot " << k << " holds an item after " << after;
                continue;
            }
            ASSERT_GE(item, 1) << "slot " << k << " after " << after;
            std::string si = std::to_string(item);
            // Closes the loop: the slot names the item, and the item's icon must name the same
            // slot. Checked on taken slots only, because a spent icon may keep an old slot number.
            ASSERT_EQ(fieldInt(p.iconSlotField + si), k) << "item " << item << " after " << after;
            ASSERT_EQ(fieldInt("id" + si), item) << after;
            auto& icon = level().icon(item);
            auto& slot = level().slot(k);
            ASSERT_EQ(icon.x, slot.x) << "icon " << item << " off its slot after " << after;
            ASSERT_EQ(icon.y, slot.y) << "icon " << item << " off its slot after " << after;
        }
    }

    std::vector<bool> visibility() {
        // One entry more than there are icons, so that item numbers index it directly; entry 0
        // stays unused.
        std::vector<bool> v(static_cast<size_t>(profile().icons) + 1);
        for (int i = 1; i <= profile().icons; ++i)
            v[static_cast<size_t>(i)] = level().icon(i).visible;
        return v;
    }
};

TEST_P(StripInvariants, HoldAfterEveryOperation) {
    auto p = engine::profiles::forLevel(GetParam());
    host(p);
    ASSERT_TRUE(level().started());
    // A fixed seed for each level, such as 1004 for level 4, so a failing step comes up again on
    // the next run with the same library.
    std::mt19937 gen(1000u + static_cast<unsigned>(GetParam()));
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    // Items built up from units are left out of plain takes and removals; they change through the
    // unit operations below.
    std::set<int> stackItems;
    for (auto& d : p.stacks) stackItems.insert(d.item);
    std::set<int> ruleItems;
    // Items that a pickup rule may spend while another item is being taken; a zero removeItem
    // means the rule spends none.
    for (auto& r : p.pickupRules)
        if (r.removeItem) ruleItems.insert(r.removeItem);

    int mostHeld = 0;
    // First every pickup in turn, so that levels with more items than slots fill their strip;
    // then random play.
    const int inTurn = p.icons;
    for (int step = 0; step < inTurn + 500; ++step) {
        auto before = visibility();
        std::set<int> mayHide;
        std::string op;
        // Out of ten values, 0 to 3 take, 4 and 5 remove, 6 turns a page, 7 and 8 handle stack
        // units and 9 compacts. On a level without stacks, 7 and 8 compact as well.
        int kind = step < inTurn ? 0 : pick(0, 9);
        if (kind <= 3) {
            int item = step < inTurn ? step + 1 : pick(1, p.icons);
            // A skipped step has changed nothing yet, so it can also pass over the checks at the
            // end of the loop.
            if (stackItems.count(item)) continue;
            op = "take " + std::to_string(item);
            // Both facts must be read before the take: a pickup refused by a full strip has to
            // stay visible, but one hidden earlier proves nothing.
            bool full = level().heldCount() == p.slots;
            auto& pickup = level().need(p.pickupPrefix + std::to_string(item));
            bool wasShown = pickup.visible;
            mayHide = ruleItems;
            take(item);
            if (full && wasShown) {
                EXPECT_TRUE(pickup.visible) << op << " with a full strip";
                EXPECT_FALSE(level().holds(item)) << op << " with a full strip";
            }
        } else if (kind <= 5) {
            int item = pick(1, p.icons);
            if (!level().holds(item) || stackItems.count(item)) continue;
            op = "removeobj " + std::to_string(item);
            mayHide = {item};
            level().removeobj(item);
            EXPECT_FALSE(level().holds(item)) << op;
        } else if (kind == 6) {
            op = pick(0, 1) ? "next page" : "previous page";
            if (op == "next page")
                level().nextPage();
            else
                level().previousPage();
        } else if (kind == 7 && !p.stacks.empty()) {
            const auto& d =
                p.stacks[static_cast<size_t>(pick(0, static_cast<int>(p.stacks.size()) - 1))];
            op = "unit of " + std::to_string(d.item);
            takeUnit(d.item);
        } else if (kind == 8 && !p.stacks.empty()) {
            const auto& d =
                p.stacks[static_cast<size_t>(pick(0, static_cast<int>(p.stacks.size()) - 1))];
            // The socket accepts a unit only from a complete stack that is held, so other draws
            // are skipped.
            if (!level().stackComplete(d.item) || !level().holds(d.item)) continue;
            op = "socket takes a unit of " + std::to_string(d.item);
            mayHide = {d.item};
            level().takeUnit(d.item);
        } else {
            op = "compaction";
            level().move_inv();
        }
        mostHeld = std::max(mostHeld, level().heldCount());
        checkInvariants(op);
        if (HasFatalFailure()) return;
        auto after = visibility();
        for (int i = 1; i <= p.icons; ++i) {
            auto ix = static_cast<size_t>(i);
            if (after[ix] == before[ix]) continue;
            // An icon may change only from shown to hidden, and only if this operation is allowed
            // to hide it. If removing item 5 showed icon 2 or hid icon 3, either would fail here.
            EXPECT_TRUE(mayHide.count(i) && !after[ix]) << op << " changed icon " << i;
        }
    }
    // The play reached a second page's worth of items, and filled the strip where the level
    // has more items than slots.
    EXPECT_GE(mostHeld, 7);
    if (p.icons > p.slots) {
        EXPECT_EQ(mostHeld, p.slots);
    }
}

// The upper bound of Range is exclusive, so this runs levels 1 to 9.
INSTANTIATE_TEST_SUITE_P(AllLevels, StripInvariants, ::testing::Range(1, 10),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
