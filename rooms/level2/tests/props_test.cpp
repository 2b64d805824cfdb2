// Room 2's props: the table against the content it is bound to, and how the props step, arm
// and hide their children on a stand-in level.
#include <gtest/gtest.h>

#include <set>

#include "engine/names.h"
#include "engine/prop.h"
#include "engine_fixture.h"
#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/runtime.h"
#include "rooms/level2/prop_table.h"
#include "rooms/level2/register.h"

namespace {

const std::string kContent = std::string(ORVANEL_CONTENT_DIR) + "/rooms/level2.json";

// Ties each table row to the content: a wrong symbol name, a step with no frame after it, a child
// absent from its frame or a number that disagrees with the child's name fails here, with the row
// named by the trace.
TEST(Level2PropTable, EveryPropFitsItsSymbol) {
    orv::Runtime rt;
    orv::loadSymbolFile(kContent, kContent, rt.library());
    const engine::LevelProfile profile = engine::profiles::level2();
    for (const engine::PropBinding& e : level2Props()) {
        SCOPED_TRACE(e.name);
        const orv::SymbolDef* def = rt.library().symbol(e.name);
        // ASSERT leaves the test here, since def is dereferenced below.
        ASSERT_NE(def, nullptr);
        // Strictly less, because a step moves on to s.frame + 1: a step on frame 4 needs at least
        // 5 frames.
        for (const engine::PropStep& s : e.spec.steps) EXPECT_LT(s.frame, def->frames);
        for (const engine::PropChild& c : e.spec.children) {
            bool placed = false;
            // A name can have several placements; one that spans the frame is enough.
            for (const orv::ChildPlacement& p : def->children)
                placed = placed || (p.name == c.name && p.spans(c.frame));
            EXPECT_TRUE(placed) << c.name << " on frame " << c.frame;
            if (c.use == engine::ChildUse::Pickup) {
                // Mirrors are not held to this, since a name such as "ybox1" does not carry its
                // item, 11.
                EXPECT_EQ(engine::numberAfter(c.name, profile.pickupPrefix), c.item) << c.name;
            }
            if (c.use == engine::ChildUse::StackUnit) {
                EXPECT_EQ(engine::stackOfUnit(profile, c.name), 7) << c.name << " is a gem";
            }
        }
        if (e.spec.startsItself) {
            EXPECT_GE(def->frames, 2);
        }
    }
}

// The real level on a stand-in shell; props are placed on it as extra children.
class Level2Props : public EngineFixture {
  protected:
    void SetUp() override {
        orv::loadSymbolFile(kContent, kContent, rt.library());
        registerLevel2(rt.library());
        hostSymbol("level2");
    }

    // The level holds the clip after p is gone, which keeps the returned reference valid while the
    // clip stays its child.
    orv::Clip& place(const std::string& symbol) {
        auto p = std::dynamic_pointer_cast<orv::Clip>(rt.library().create(symbol));
        level().addChild(p);
        return *p;
    }
    bool backShown() { return level().need("bck_btn").visible; }
};

// Seven waits of 300 ms lead from frame 2 to 9. The first 1800 ms cover six of them and end on
// frame 8; the next 300 ms bring the last one, which also shows the button.
TEST_F(Level2Props, ClockRunsToItsPickupAndShowsTheBackButtonOnTheLastStep) {
    orv::Clip& clock = place("l2_clock");
    clock.gotoAndStop(2);
    ASSERT_FALSE(backShown());  // the main view hides it
    wait(1800);
    EXPECT_EQ(clock.currentFrame(), 8);
    EXPECT_FALSE(backShown());
    wait(300);
    EXPECT_EQ(clock.currentFrame(), 9);
    EXPECT_TRUE(backShown());
    orv::DisplayObject& pickup = clock.need("thinks14");
    EXPECT_TRUE(pickup.hasEventListener(orv::EventType::MouseDown));
    EXPECT_TRUE(pickup.buttonMode);
    EXPECT_TRUE(pickup.visible);
}

// A jump straight to frame 9 passes over the steps on 2 to 8, so even after 3000 ms nothing has
// shown the back button. The flag is set before the jump because it is read on entering the frame.
TEST_F(Level2Props, ARestoredPropRunsOnlyItsLastFrame) {
    level().temp[14] = true;
    orv::Clip& clock = place("l2_clock");
    clock.gotoAndStop(9);
    EXPECT_FALSE(clock.need("thinks14").visible);
    wait(3000);
    EXPECT_FALSE(backShown());
}

TEST_F(Level2Props, PicturesInCopiesHideOnceTaken) {
    struct Case {
        const char* symbol;
        int frame;
        const char* child;
        int item;
    };
    // Each picture needs two clips: the first enters its frame with the flag false, the second
    // with it true.
    for (const Case& c :
         {Case{"l2_bed_copy", 2, "ybox1", 11}, Case{"l2_pillow_far", 3, "thinks13", 13},
          Case{"l2_gem_box_copy", 2, "obj15", 15}}) {
        SCOPED_TRACE(c.symbol);
        level().temp[static_cast<size_t>(c.item)] = false;
        orv::Clip& open = place(c.symbol);
        open.gotoAndStop(c.frame);
        EXPECT_TRUE(open.need(c.child).visible);
        EXPECT_FALSE(open.need(c.child).hasEventListener(orv::EventType::MouseDown));
        level().temp[static_cast<size_t>(c.item)] = true;
        orv::Clip& again = place(c.symbol);
        again.gotoAndStop(c.frame);
        EXPECT_FALSE(again.need(c.child).visible);
    }
}

// Gem 2 is tracked in t[2] and item 2 in temp[2]. The gem sits on frame 1, so the holder is set up
// without a gotoAndStop.
TEST_F(Level2Props, GemsHideByTheirOwnFlags) {
    level().temp[2] = true;  // item 2 is not gem 2
    orv::Clip& holder = place("l2_gem_holder");
    EXPECT_TRUE(holder.need("think2").visible);
    EXPECT_TRUE(holder.need("think2").hasEventListener(orv::EventType::MouseDown));
    level().t[2] = true;
    orv::Clip& again = place("l2_gem_holder");
    EXPECT_FALSE(again.need("think2").visible);
}

// The glint is on frame 2 by the time place() returns. Its waits then bring frame 3 at 900 ms, 4
// at 2100 ms and 5 at 3600 ms, and no step is listed for 5.
TEST_F(Level2Props, GlintsStartThemselvesAndRestOnTheirLastFrame) {
    orv::Clip& glint = place("l2_glint_b");
    EXPECT_EQ(glint.currentFrame(), 2);
    wait(899);
    EXPECT_EQ(glint.currentFrame(), 2);
    wait(1);
    EXPECT_EQ(glint.currentFrame(), 3);
    wait(1200);
    EXPECT_EQ(glint.currentFrame(), 4);
    wait(1500);
    EXPECT_EQ(glint.currentFrame(), 5);
    wait(5000);
    EXPECT_EQ(glint.currentFrame(), 5);
}

// The wait begun on frame 3 runs out while the bell is on 6; without a check of the current frame
// it would pull the bell back to 4.
TEST_F(Level2Props, APropSentOnDuringAWaitStaysWhereItWasSent) {
    orv::Clip& bell = place("l2_bell");
    bell.gotoAndStop(3);
    bell.gotoAndStop(6);
    wait(1000);
    EXPECT_EQ(bell.currentFrame(), 6);
}

// Checks that a press listener is attached, not what a press does.
TEST_F(Level2Props, TheOpenedCasketArmsItsLockWithTheUseDispatcher) {
    orv::Clip& casket = place("l2_casket");
    casket.gotoAndStop(2);
    orv::DisplayObject& lock = casket.need("j_mc");
    EXPECT_TRUE(lock.hasEventListener(orv::EventType::MouseDown));
    EXPECT_TRUE(lock.buttonMode);
}

}  // namespace
