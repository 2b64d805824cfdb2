/*
 * Checks how pointer and key input becomes events on a tree of display objects: which object a
 * stage point hits, how an event climbs from its target to the stage, when a press and release
 * make a click, and how handlers are told apart. Most tests build the same small scene, feed
 * points through input() and compare what the handlers recorded. Hit testing comes first because
 * the other pointer tests rely on its answers. Several handlers change the tree or the listener
 * list during a dispatch, to pin down what the dispatch has already fixed by then.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/clip.h"
#include "platform/text_field.h"
#include "world.h"

namespace orv::test {
namespace {

// stage 400 x 300
//   panel  (100,100) box 200 x 100
//     btn  (10,10)   box 50 x 50     -> stage 110..160
//     icon (20,20)   box 10 x 10     -> stage 120..130, above btn
//     text (100,10)  text field 50 x 50, does not take the pointer by default
//   lid    (300,250) box 50 x 40
struct Scene : World {
    // The scene holds its own references, so an object taken off its parent in the middle of a
    // test stays alive. What such a test sees is then the effect of leaving the stage, not of
    // being destroyed.
    std::shared_ptr<Clip> panel, btn, icon, lid;
    std::shared_ptr<TextField> text;
    Scene() {
        // The order of creation is the stacking order: icon is made after btn in the same panel
        // and so lies above it. Without a parent argument the box goes on the stage.
        panel = box("panel", {100, 100, 200, 100});
        btn = box("btn", {10, 10, 50, 50}, panel.get());
        icon = box("icon", {20, 20, 10, 10}, panel.get());
        text = box<TextField>("text", {100, 10, 50, 50}, panel.get());
        lid = box("lid", {300, 250, 50, 40});
    }
    // A miss is reported as the stage itself, not as null. It gets a label of its own here so that
    // a miss cannot be taken for an object of the scene.
    std::string hitName(Point p) {
        DisplayObject* o = input().hitTest(p);
        return o == &stage() ? "(stage)" : o->name;
    }
};

// A point, an optional change to the scene made before the test, and the name of the object that
// must be hit.
struct HitRow {
    const char* name;
    Point at;
    std::function<void(Scene&)> tweak;
    const char* target;
};

void PrintTo(const HitRow& r, std::ostream* os) {
    *os << r.name;
}

class HitTarget : public ::testing::TestWithParam<HitRow> {};

TEST_P(HitTarget, TopmostVisibleObjectThatTakesThePointer) {
    Scene s;
    // Rows without a change hold nullptr, and calling an empty std::function would throw.
    if (GetParam().tweak) GetParam().tweak(s);
    EXPECT_EQ(s.hitName(GetParam().at), GetParam().target);
}

const HitRow kHits[] = {
    {"TopmostChildWins", {125, 125}, nullptr, "icon"},
    {"LowerChildWhereTheTopOneIsNot", {140, 140}, nullptr, "btn"},
    {"ContainerOwnBoxBelowItsChildren", {250, 180}, nullptr, "panel"},
    {"TextFieldDoesNotTakeThePointerByDefault", {210, 120}, nullptr, "panel"},
    {"TextFieldThatTakesThePointer",
     {210, 120},
     [](Scene& s) { s.text->mouseEnabled = true; },
     "text"},
    {"NothingHitIsTheStage", {390, 20}, nullptr, "(stage)"},
    {"InvisibleIsNeverHit", {125, 125}, [](Scene& s) { s.icon->visible = false; }, "btn"},
    {"InvisibleParentHidesItsChildren",
     {125, 125},
     [](Scene& s) { s.panel->visible = false; },
     "(stage)"},
    {"AlphaZeroIsStillHit", {125, 125}, [](Scene& s) { s.icon->alpha = 0; }, "icon"},
    {"MouseDisabledLetsThrough", {125, 125}, [](Scene& s) { s.icon->mouseEnabled = false; }, "btn"},
    {"MouseChildrenOffTakesTheHitItself",
     {125, 125},
     [](Scene& s) { s.panel->mouseChildren = false; },
     "panel"},
    {"MouseChildrenOffAndDisabledIsTransparent",
     {125, 125},
     [](Scene& s) {
         // The two flags add up: the first turns hits on the children into hits on the panel, the
         // second makes the panel refuse them, and the press falls through to the stage.
         s.panel->mouseChildren = false;
         s.panel->mouseEnabled = false;
     },
     "(stage)"},
    {"MouseChildrenOffOnAGrandparent",
     {125, 125},
     [](Scene& s) {
         // The holder sits at the origin, so moving the panel into it leaves all stage positions
         // unchanged. It has no box of its own and is hit through its descendants, which shows
         // that the flag works over more than one level.
         auto holder = std::make_shared<Clip>();
         holder->name = "holder";
         holder->mouseChildren = false;
         s.stage().addChild(holder);
         holder->addChild(s.panel);
     },
     "holder"},
    {"BlockerWithoutListenersTakesTheTap",
     {125, 125},
     [](Scene& s) {
         // Added last and as large as the stage, so it lies above everything. It has no listeners,
         // and must still take the hit.
         s.box("blocker", {0, 0, 400, 300});
     },
     "blocker"},
    {"ScaledParentScalesTheChildBoxes", {200, 140}, [](Scene& s) { s.panel->scaleX = 2; }, "btn"},
    {"CollapsedObjectCoversNothing", {350, 125}, [](Scene& s) { s.icon->scaleX = 0; }, "(stage)"},
    {"MirroredObjectIsHitOnItsMirroredBox",
     {95, 125},
     [](Scene& s) {
         // With scale -1 and x 0 the box runs left from the panel's edge and covers stage x
         // 90..100 and y 120..130. The point (95,125) is outside the panel's own box, so the row
         // also shows that a child is hit beyond its parent's bounds.
         s.icon->scaleX = -1;
         s.icon->x = 0;
     },
     "icon"},
};

INSTANTIATE_TEST_SUITE_P(Rows, HitTarget, ::testing::ValuesIn(kHits),
                         [](const ::testing::TestParamInfo<HitRow>& i) { return i.param.name; });

// Records "type currentTarget@target" for every event it hears.
struct Recorder {
    std::vector<std::string> log;
    // The handler is identified by this recorder and the tag, so calling of() again with the same
    // tag gives a handler that can remove the earlier one. It keeps a pointer to the recorder,
    // which must outlive every dispatch that may reach it.
    Handler of(const std::string& tag) {
        return Handler(this, tag, [this, tag](Event& e) {
            log.push_back(tag + " " + eventTypeName(e.type) + " " + name(e.currentTarget) + "@" +
                          name(e.target));
        });
    }
    // A missing object and one without a name get different marks, so a log line stays readable
    // and a null target does not crash the test.
    static std::string name(DisplayObject* o) {
        return !o ? "null" : o->name.empty() ? "?" : o->name;
    }
    // The tag is the object's name at this moment. In the log it stands before the event type and
    // should match the currentTarget after it.
    void listen(DisplayObject& o, std::initializer_list<EventType> types) {
        for (EventType t : types) o.addEventListener(t, of(o.name));
    }
};

constexpr std::initializer_list<EventType> kPointer = {EventType::MouseDown, EventType::MouseUp,
                                                       EventType::Click};

// The expected log is ordered by event first and then from the target up to the stage. btn also
// lies under the point but is a sibling of icon, not an ancestor, so it is not on the path.
TEST(Events, PointerEventsBubbleFromTheTargetWithTargetAndCurrentTarget) {
    Scene s;
    Recorder r;
    // The casts give the elements of the braced list one common type, which the loop needs.
    for (DisplayObject* o :
         {(DisplayObject*)s.icon.get(), (DisplayObject*)s.panel.get(), (DisplayObject*)&s.stage()})
        r.listen(*o, kPointer);
    s.input().pointerDown({125, 125});
    s.input().pointerUp({125, 125});
    std::vector<std::string> want = {
        "icon mouseDown icon@icon", "panel mouseDown panel@icon", "stage mouseDown stage@icon",
        "icon mouseUp icon@icon",   "panel mouseUp panel@icon",   "stage mouseUp stage@icon",
        "icon click icon@icon",     "panel click panel@icon",     "stage click stage@icon"};
    EXPECT_EQ(r.log, want);
}

TEST(Events, BubblingPathIsFixedWhenDispatchStarts) {
    Scene s;
    Recorder r;
    r.listen(*s.panel, {EventType::MouseDown});
    // The target moves itself out of the panel: the panel, on the path when dispatch began,
    // still hears the press; the lid, its new parent, does not.
    s.icon->addEventListener(EventType::MouseDown,
                             Handler(&s, "move", [&](Event&) { s.lid->addChild(s.icon); }));
    r.listen(*s.lid, {EventType::MouseDown});
    // The icon's own handler runs first and moves it, before the event has gone on to any parent.
    s.input().pointerDown({125, 125});
    EXPECT_EQ(r.log, std::vector<std::string>{"panel mouseDown panel@icon"});
}

TEST(Events, ListenerListIsSnapshottedPerDispatch) {
    Scene s;
    Recorder r;
    int late = 0;
    // This handler is registered before the recorder's, so it removes the recorder's handler
    // before that one has had its turn in the same dispatch.
    s.btn->addEventListener(EventType::MouseDown, Handler(&s, "adder", [&](Event&) {
                                s.btn->addEventListener(
                                    EventType::MouseDown,
                                    Handler(&s, "late", [&](Event&) { ++late; }));
                                s.btn->removeEventListener(EventType::MouseDown, r.of("btn"));
                            }));
    r.listen(*s.btn, {EventType::MouseDown});
    s.input().pointerDown({140, 140});
    s.input().pointerUp({140, 140});
    // Added during the dispatch: heard from the next one on. Removed during it: still heard.
    EXPECT_EQ(late, 0);
    EXPECT_EQ(r.log.size(), 1u);
    // The adder runs again and adds "late" once more, but the same owner and key are already
    // there, so the count is 1 and not 2. The recorder was removed during the first press and its
    // log stays at one line.
    s.input().pointerDown({140, 140});
    EXPECT_EQ(late, 1);
    EXPECT_EQ(r.log.size(), 1u);
}

// A clip with two handler methods, one without and one with the event parameter; on<> takes both.
// The step of 100 makes a call to the wrong method stand out in the count.
struct Counter : Clip {
    int hits = 0;
    void hit() { ++hits; }
    void other(Event&) { hits += 100; }
};

TEST(Events, SameHandlerTwiceHasNoEffectAndRemovalIsByIdentity) {
    Scene s;
    auto c = std::make_shared<Counter>();
    // The counter has to be on the stage, because a handler bound to a clip off the stage does
    // nothing.
    s.stage().addChild(c);
    auto tap = [&] {
        s.input().pointerDown({140, 140});
        s.input().pointerUp({140, 140});
    };
    s.btn->addEventListener(EventType::Click, on<&Counter::hit>(c.get()));
    s.btn->addEventListener(EventType::Click, on<&Counter::hit>(c.get()));
    s.btn->addEventListener(EventType::MouseDown, on<&Counter::hit>(c.get()));  // another type
    tap();
    // One tap gives one hit for MouseDown and one for Click; had the second Click handler been
    // kept, this would be 3.
    EXPECT_EQ(c->hits, 2);
    s.btn->removeEventListener(EventType::Click, on<&Counter::hit>(c.get()));
    s.btn->removeEventListener(EventType::Click, on<&Counter::other>(c.get()));  // not there
    tap();
    // Only the MouseDown handler is left and adds 1. Removing other, which was never added, must
    // not touch the handlers that are there.
    EXPECT_EQ(c->hits, 3);
    EXPECT_FALSE(s.btn->hasEventListener(EventType::Click));
    EXPECT_TRUE(s.btn->hasEventListener(EventType::MouseDown));

    // Identity is the pair of owner and key. The second "a" of c is ignored, while "b" and the "a"
    // owned by btn are handlers of their own, so one tap gives 1 + 10 + 100 = 111.
    int keyed = 0;
    s.btn->addEventListener(EventType::Click, Handler(c.get(), "a", [&](Event&) { ++keyed; }));
    s.btn->addEventListener(EventType::Click, Handler(c.get(), "a", [&](Event&) { ++keyed; }));
    s.btn->addEventListener(EventType::Click, Handler(c.get(), "b", [&](Event&) { keyed += 10; }));
    s.btn->addEventListener(EventType::Click,
                            Handler(s.btn.get(), "a", [&](Event&) { keyed += 100; }));
    tap();
    EXPECT_EQ(keyed, 111);
    // The function plays no part in the comparison, so an empty one is enough for removal. The
    // next tap adds 10 + 100, which makes 221.
    s.btn->removeEventListener(EventType::Click, Handler(c.get(), "a", {}));
    tap();
    EXPECT_EQ(keyed, 221);
}

// A press and a release point, optional changes to the scene made from inside either event, and
// the targets of the clicks that must follow.
struct ClickRow {
    const char* name;
    Point down;
    Point up;
    // Runs inside the press (MouseDown on btn) or the release (MouseUp on btn).
    std::function<void(Scene&)> onPress;
    std::function<void(Scene&)> onRelease;
    std::vector<std::string> clicks;
};

void PrintTo(const ClickRow& r, std::ostream* os) {
    *os << r.name;
}

class Clicks : public ::testing::TestWithParam<ClickRow> {};

TEST_P(Clicks, DownAndUpOnTheSameStillExistingObject) {
    const ClickRow& row = GetParam();
    Scene s;
    std::vector<std::string> clicks;
    // Clicks bubble, so one listener on the stage hears those of all objects, and the target tells
    // which object was clicked.
    s.stage().addEventListener(EventType::Click, Handler(&clicks, "", [&](Event& e) {
                                   clicks.push_back(Recorder::name(e.target));
                               }));
    if (row.onPress)
        s.btn->addEventListener(EventType::MouseDown,
                                Handler(&s, "press", [&](Event&) { row.onPress(s); }));
    if (row.onRelease)
        s.btn->addEventListener(EventType::MouseUp,
                                Handler(&s, "release", [&](Event&) { row.onRelease(s); }));
    s.input().pointerDown(row.down);
    // The pointer leaves the object between press and release; what counts for a click is where it
    // went down and where it came up.
    s.input().pointerMove({5, 5});
    s.input().pointerUp(row.up);
    EXPECT_EQ(clicks, row.clicks);
}

// (150,150) is still inside btn, which spans 110..160, so that row clicks. (320,260) is inside
// lid, so press and release have different targets and there is no click on either.
const ClickRow kClicks[] = {
    {"SameObject", {140, 140}, {150, 150}, nullptr, nullptr, {"btn"}},
    {"UpOnAnotherObject", {140, 140}, {320, 260}, nullptr, nullptr, {}},
    {"UpOnTheStage", {140, 140}, {390, 10}, nullptr, nullptr, {}},
    {"StageToStage", {390, 10}, {380, 20}, nullptr, nullptr, {"stage"}},
    {"PressThatReplacesTheSceneClicksNothing",
     {140, 140},
     {140, 140},
     [](Scene& s) {
         // The new box covers 100..200 and lies under the release point. Neither the removed btn,
         // which was pressed, nor the new box, which was not, may get a click.
         s.panel->removeChild(s.btn.get());
         s.box("next", {100, 100, 100, 100});
     },
     nullptr,
     {}},
    {"PressThatHidesTheObjectClicksNothing",
     {140, 140},
     {140, 140},
     [](Scene& s) { s.panel->visible = false; },
     nullptr,
     {}},
    {"ReleaseThatRemovesTheObjectClicksNothing",
     {140, 140},
     {140, 140},
     nullptr,
     [](Scene& s) { s.panel->removeChild(s.btn.get()); },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, Clicks, ::testing::ValuesIn(kClicks),
                         [](const ::testing::TestParamInfo<ClickRow>& i) { return i.param.name; });

// A move gives two events: mouseMove at the object under the pointer, which bubbles, and
// stageMouseMove sent to the stage itself. btn listens for the stage-wide types as well and must
// never hear them. The release comes without a press before it, and still gives a stageMouseUp.
TEST(Events, MoveGoesToTheTargetAndStageWideMoveAndReleaseToTheStage) {
    Scene s;
    Recorder r;
    r.listen(*s.btn, {EventType::MouseMove, EventType::StageMouseMove, EventType::StageMouseUp});
    r.listen(s.stage(), {EventType::MouseMove, EventType::StageMouseMove, EventType::StageMouseUp});
    s.input().pointerMove({140, 140});
    s.input().pointerMove({390, 10});
    s.input().pointerUp({390, 10});
    std::vector<std::string> want = {"btn mouseMove btn@btn",
                                     "stage mouseMove stage@btn",
                                     "stage stageMouseMove stage@stage",
                                     "stage mouseMove stage@stage",
                                     "stage stageMouseMove stage@stage",
                                     "stage stageMouseUp stage@stage"};
    EXPECT_EQ(r.log, want);
    EXPECT_EQ(s.input().pointer().x, 390);
}

// The point is given in stage coordinates: inside btn, which starts at 110, it would be (31,32).
// The two numbers differ so that swapped axes would show.
TEST(Events, EventCarriesTheStagePoint) {
    Scene s;
    Point got;
    s.btn->addEventListener(EventType::MouseDown, Handler(&s, "", [&](Event& e) {
                                got = {e.stageX, e.stageY};
                            }));
    s.input().pointerDown({141, 142});
    EXPECT_EQ(got.x, 141);
    EXPECT_EQ(got.y, 142);
}

// keyDown() returns whether the default action should still run. The handler prevents it for the
// back key only, so key 65 gives true even while prevent is set; all three keys reach the handler.
TEST(Events, BackKeyDefaultRunsUnlessPrevented) {
    World w;
    std::vector<int> codes;
    bool prevent = false;
    w.stage().addEventListener(EventType::KeyDown, Handler(&codes, "", [&](Event& e) {
                                   codes.push_back(e.keyCode);
                                   if (prevent && e.keyCode == keys::Back) e.preventDefault();
                               }));
    EXPECT_TRUE(w.input().keyDown(keys::Back));
    prevent = true;
    EXPECT_FALSE(w.input().keyDown(keys::Back));
    EXPECT_TRUE(w.input().keyDown(65));
    EXPECT_EQ(codes, (std::vector<int>{keys::Back, keys::Back, 65}));
}

// A handler bound to a clip is skipped while the clip is off the stage but stays registered: the
// count holds at 1 and goes on to 2 once the clip is back. Destroying the clip needs both steps,
// removal from the stage and the reset, since each of the two holds a reference.
TEST(Events, HandlerOfAnObjectOffTheStageDoesNothing) {
    Scene s;
    auto level = std::make_shared<Counter>();
    s.stage().addChild(level);
    s.stage().addEventListener(EventType::KeyDown, on<&Counter::hit>(level.get()));
    s.input().keyDown(65);
    EXPECT_EQ(level->hits, 1);
    s.stage().removeChild(level.get());
    s.input().keyDown(65);
    EXPECT_EQ(level->hits, 1);
    s.stage().addChild(level);
    s.input().keyDown(65);
    EXPECT_EQ(level->hits, 2);
    s.stage().removeChild(level.get());
    level.reset();  // destroyed: its handler is dropped, not called
    s.input().keyDown(65);
    EXPECT_FALSE(s.stage().hasEventListener(EventType::KeyDown));
}

TEST(Events, HoveredObjectGivesTheHandCursor) {
    Scene s;
    s.btn->buttonMode = true;
    s.input().pointerMove({140, 140});
    // Stops the test on a mismatch, because the next line uses the pointer. The second position is
    // over lid, which has no button mode.
    ASSERT_EQ(s.input().hovered(), s.btn.get());
    EXPECT_TRUE(s.input().hovered()->buttonMode);
    s.input().pointerMove({320, 260});
    EXPECT_FALSE(s.input().hovered()->buttonMode);
}

// The listeners go on before outer reaches the stage; joining inner to an outer that is still
// detached sends nothing. Attaching outer then tells the child before the parent, and outer has
// just one line in the log, so the event of inner does not bubble up to it.
TEST(Events, AddedToStageTellsTheWholeAttachedSubtree) {
    World w;
    Recorder r;
    auto outer = std::make_shared<Clip>();
    outer->name = "outer";
    auto inner = std::make_shared<Clip>();
    inner->name = "inner";
    outer->addChild(inner);
    r.listen(*outer, {EventType::AddedToStage});
    r.listen(*inner, {EventType::AddedToStage});
    w.stage().addChild(outer);
    EXPECT_EQ(r.log, (std::vector<std::string>{"inner addedToStage inner@inner",
                                               "outer addedToStage outer@outer"}));
}

}  // namespace
}  // namespace orv::test
