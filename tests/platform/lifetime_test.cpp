// Objects removed while their own callback runs, and callbacks of objects that have left the
// stage. Most of these only show their fault under the sanitizer build.
#include <gtest/gtest.h>

#include "platform/clip.h"
#include "world.h"

namespace orv::test {
namespace {

// Counts live instances and remembers a value it can read back after being removed.
struct Tracked : Clip {
    // Shared by all instances and kept by the constructor and destructor, so it has to be set back
    // before each test.
    static inline int alive = 0;
    int mark = 7;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};

struct Lifetimes : ::testing::Test {
    World w;
    void SetUp() override { Tracked::alive = 0; }
    // Runs while w still exists, so the stage is not cleared yet: a test has to take its own
    // objects off the stage before it ends.
    void TearDown() override { EXPECT_EQ(Tracked::alive, 0) << "an object outlived the test"; }
    // A scene held only by the stage, with one button in it.
    std::pair<Tracked*, Tracked*> makeScene() {
        auto scene = std::make_shared<Tracked>();
        scene->name = "scene";
        w.stage().addChild(scene);
        auto b = std::make_shared<Tracked>();
        b->name = "btn";
        b->bounds = {0, 0, 50, 50};
        scene->addChild(b);
        // The shared pointers end here and the raw ones keep nothing alive. Removing the scene
        // from the stage destroys both objects unless a call in progress still holds them.
        return {scene.get(), b.get()};
    }
    void tap() {
        // Press and release at one point inside the button's 50 by 50 box, which makes a click.
        w.input().pointerDown({10, 10});
        w.input().pointerUp({10, 10});
    }
};

TEST_F(Lifetimes, HandlerThatRemovesItsOwnObjectRunsToTheEnd) {
    auto [scene, btn] = makeScene();
    int seen = 0;
    btn->addEventListener(EventType::Click, Handler(btn, "", [&, btn = btn](Event& e) {
                              btn->parent()->removeChild(btn);
                              // The scene has just let go of the button, so these reads depend on
                              // the dispatch holding it until the handler returns. 7 from mark
                              // plus 1 for the target gives 8.
                              seen = btn->mark + (e.currentTarget == btn ? 1 : 0);
                          }));
    tap();
    EXPECT_EQ(seen, 8);
    EXPECT_EQ(Tracked::alive, 1);  // the button is gone once the handler returned
    EXPECT_EQ(scene->numChildren(), 0);
    w.stage().removeChild(scene);
}

TEST_F(Lifetimes, ReleaseHandlerThatDestroysTheWholeSceneEndsTheTapCleanly) {
    auto [scene, btn] = makeScene();
    bool clicked = false;
    // MouseUp is delivered ahead of Click. This handler drops the only owner of the scene, so the
    // click that would follow has no live target and must not be sent.
    btn->addEventListener(EventType::MouseUp, Handler(btn, "", [&, scene = scene](Event&) {
                              w.stage().removeChild(scene);
                          }));
    btn->addEventListener(EventType::Click, Handler(btn, "c", [&](Event&) { clicked = true; }));
    tap();
    EXPECT_FALSE(clicked);
}

TEST_F(Lifetimes, DestroyedParentLeavesNoDanglingParentBehind) {
    auto child = std::make_shared<Tracked>();
    {
        // The inner block ends the last reference to the parent while child lives on outside, so
        // the child's link to its parent must have been cleared by then.
        auto parent = std::make_shared<Tracked>();
        parent->addChild(child);
        w.stage().addChild(parent);
        w.stage().removeChild(parent.get());
    }
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_FALSE(child->onStage());
    EXPECT_EQ(child->path(), "(unnamed)");
}

TEST_F(Lifetimes, ScriptThatRemovesItsClipRunsToTheEnd) {
    auto [scene, btn] = makeScene();
    int seen = 0;
    // A frame script of a clip with two frames: frame 2 removes the clip's scene.
    w.symbols(R"("Two": {"frames": 2})");
    w.lib().registerClass<Tracked>("Two");
    auto two = w.create<Tracked>("Two");
    scene->addChild(two);
    two->addFrameScript(2, [&, t = two.get(), scene = scene] {
        w.stage().removeChild(scene);
        // Reads 7 and not 107: the clip is already off the stage, yet still alive for the rest of
        // its script.
        seen = t->mark + (t->onStage() ? 100 : 0);
    });
    Tracked* twoRaw = two.get();
    // Gives up the test's own reference, so the scene alone owns the clip and the removal in the
    // script really would destroy it.
    two.reset();
    twoRaw->gotoAndStop(2);
    EXPECT_EQ(seen, 7);
}

TEST_F(Lifetimes, TimerThatRemovesItsOwnerRunsToTheEnd) {
    auto [scene, btn] = makeScene();
    int seen = 0;
    setTimeout(btn, 100, [&, btn = btn, scene = scene] {
        w.stage().removeChild(scene);
        // Both the button and the captures of this running callback must outlast the removal of
        // the owner.
        seen = btn->mark;
    });
    w.clock().advance(100);
    EXPECT_EQ(seen, 7);
}

TEST_F(Lifetimes, TimersAndTweensOfAPropDieWithItsScene) {
    w.symbols(
        R"("Room": {"frames": 2, "children": [{"name": "prop", "symbol": "Prop", "frames": 1}]},
                 "Prop": {})");
    w.lib().registerClass<Tracked>("Prop");
    auto room = w.create("Room");
    w.stage().addChild(room);
    auto* prop = room->find("prop");
    int delays = 0, ticks = 0, done = 0;
    setTimeout(prop, 500, [&] { ++delays; });
    int id = setInterval(prop, 100, [&] { ++ticks; });
    tweenTo(prop, 1, {.x = 100}, [&] { ++done; });
    // The interval has fired at 100 and 200; the delay is not due until 500.
    w.clock().advance(250);
    EXPECT_EQ(ticks, 2);
    room->gotoAndStop(2);  // the prop leaves with frame 1
    w.clock().advance(2000);
    EXPECT_EQ(delays, 0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(w.clock().isActive(id));
    EXPECT_EQ(w.rt.tweens().count(), 0u);
}

TEST_F(Lifetimes, LevelHeldByItsShellDoesNothingOnceOffItsHostPage) {
    auto host = std::make_shared<Clip>();
    w.stage().addChild(host);
    // This pointer keeps the level alive after its removal, so it is leaving the stage, not
    // destruction, that has to stop its timer and tween.
    auto level = std::make_shared<Tracked>();  // the shell keeps it (its bgClip)
    level->x = 5;
    host->addChild(level);
    int ticks = 0, done = 0;
    setInterval(level.get(), 100, [&] { ++ticks; });
    tweenTo(level.get(), 1, {.x = 100}, [&] { ++done; });
    w.clock().advance(300);
    EXPECT_EQ(ticks, 3);
    // Taken in the middle of the tween; after the removal nothing may write x again, so the exact
    // comparison holds.
    double x = level->x;
    host->removeChild(level.get());
    w.clock().advance(2000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(level->x, x);
    // Shell timers (no owner) live for the run.
    int shell = 0;
    setInterval(nullptr, 100, [&] { ++shell; });
    w.stage().removeChild(host.get());
    w.clock().advance(1000);
    EXPECT_EQ(shell, 10);
}

TEST_F(Lifetimes, CompletionOfATweenWhoseObjectLeftDuringAnEarlierCompletionDoesNotRun) {
    auto a = std::make_shared<Tracked>();
    auto b = std::make_shared<Tracked>();
    w.stage().addChild(a);
    w.stage().addChild(b);
    std::vector<std::string> done;
    // Both tweens have the same length and end in the same update. Since a was started first, its
    // completion removes b when b's own completion is already due.
    tweenTo(a.get(), 0.5, {.x = 10}, [&] {
        done.push_back("a");
        w.stage().removeChild(b.get());
    });
    tweenTo(b.get(), 0.5, {.x = 10}, [&] { done.push_back("b"); });
    w.clock().advance(1000);
    EXPECT_EQ(done, std::vector<std::string>{"a"});
    w.stage().removeChild(a.get());
}

TEST_F(Lifetimes, ChildScriptThatDestroysItsParentDuringAFrameChange) {
    w.symbols(R"("Room": {"frames": 2, "children": [
                    {"name": "a", "symbol": "Prop", "frames": 2},
                    {"name": "b", "symbol": "Prop", "frames": 2}]},
                 "Prop": {})");
    w.lib().registerClass<Tracked>("Room");
    // Both props carry the script below, and once the stage is empty there is no child 0 left for
    // a second run to remove.
    bool destroyOnce = true;
    w.lib().registerClass("Prop", [&] {
        auto p = std::make_shared<Tracked>();
        // Captures the raw pointer: a shared one stored in the clip's own script would keep the
        // clip alive for good and break the count in TearDown.
        p->addFrameScript(1, [&, p = p.get()] {
            if (!destroyOnce) return;
            destroyOnce = false;
            // Child 0 is the room, whose frame change is still under way when this script runs.
            w.stage().removeChild(w.stage().getChildAt(0));
            (void)p->onStage();
        });
        return p;
    });
    auto room = w.create("Room");
    w.stage().addChild(room);
    Clip* raw = room.get();
    room.reset();
    raw->gotoAndStop(2);  // kept alive by its own move until it returns
    EXPECT_EQ(w.stage().numChildren(), 0);
}

}  // namespace
}  // namespace orv::test
