// The shared prop component on probe level A (level 1's profile with level 2's gem bag, item 7,
// units think1 .. think3): steps, self-starting props, children per frame and on every frame,
// the room's frame script, and where a prop finds its level.
#include <optional>
#include <vector>

#include "engine/prop.h"
#include "engine_fixture.h"
#include "platform/content_loader.h"
#include "platform/errors.h"
#include "platform/stage.h"

namespace {

using engine::ChildUse;
using engine::kEveryFrame;
using engine::Prop;
using engine::PropChild;
using engine::PropSpec;

// One prop symbol with four frames; the test binds it to the description at hand.
const char* const kPropContent = R"({"symbols": {
  "tp_prop": {"frames": 4, "size": [300, 200], "children": [
    {"name": "thinks3", "symbol": "tp_box", "frames": [2, 3]},
    {"name": "thinks4", "symbol": "tp_box", "frames": 4, "at": [50, 0]},
    {"name": "think2", "symbol": "tp_box", "frames": 2, "at": [100, 0]},
    {"name": "spot", "symbol": "tp_box", "frames": 3, "at": [150, 0]},
    {"name": "pic6", "symbol": "tp_box", "frames": [1, 4], "at": [200, 0]}
  ]},
  "tp_box": {"size": [40, 40]},
  "tp_copy": {"frames": 2, "size": [200, 60], "children": [
    {"name": "pu", "symbol": "tp_tiles", "frames": 1}
  ]},
  "tp_tiles": {"children": [
    {"name": "p", "symbol": "tp_face", "repeat": {"from": 1, "to": 3, "step": [50, 0]}}
  ]},
  "tp_face": {"frames": 5, "size": [40, 40]}
}})";

// Places props made from a description into probe level A and watches them as virtual time passes.
// The symbol stays the same throughout; what differs is nextSpec_, which the registered factory
// reads when the library creates a prop.
class Props : public EngineFixture {
  protected:
    void SetUp() override {
        // The level is hosted first, since the props are placed in it and look to it for flags and
        // handlers. The test symbols then join the runtime's library.
        hostProbe('a');
        orv::loadSymbolText(kPropContent, "prop_test.json", rt.library());
        // The factory captures the fixture and not a description, so one registration serves all
        // the props of a test.
        rt.library().registerClass("tp_prop", [this] { return std::make_shared<Prop>(nextSpec_); });
    }

    // A prop behaving as `spec`, placed in the level (or under `parent`); its frame 1 runs.
    Prop& place(PropSpec spec, orv::Container* parent = nullptr) {
        // Has to be stored before create, which builds the prop from it.
        nextSpec_ = std::move(spec);
        auto p = std::dynamic_pointer_cast<Prop>(rt.library().create("tp_prop"));
        if (parent)
            parent->addChild(p);
        else
            level().addChild(p);
        // The display list holds the shared pointer from here on, so the reference is good until
        // the prop is removed from its parent.
        return *p;
    }
    static bool armed(orv::DisplayObject& o, orv::EventType e) {
        // Both halves matter: a child that listens but shows no hand does not count as armed.
        return o.hasEventListener(e) && o.buttonMode;
    }

    PropSpec nextSpec_;
};

// ---- Steps ----

struct Moment {
    int waitMs;     // virtual time that passes first
    int sendTo;     // then the level sends the prop to this frame (0: it does not)
    int showsThen;  // the frame shown afterwards
};

struct StepCase {
    const char* what;
    PropSpec spec;
    int sentTo;  // the frame the level sends it to once placed (0: none)
    std::vector<Moment> moments;
};

TEST_F(Props, StepsMoveOnByThemselvesFromTheFrameTheyStartedOn) {
    // A step reads as frame, wait and, if given, target. In the first case the prop is sent to 2
    // and still shows it at 299 ms; one more millisecond brings 3, then 200 ms bring 4, where no
    // step is left. In the last case the step of frame 2 would fire at 300 ms, but the prop was
    // sent to 3 at 100 ms: it is still on 3 at 300 ms and goes to 1 at 400 ms.
    const StepCase cases[] = {
        {"each step waits its time, then shows the next frame",
         {.steps = {{2, 300}, {3, 200}}},
         2,
         {{299, 0, 2}, {1, 0, 3}, {199, 0, 3}, {1, 0, 4}, {5000, 0, 4}}},
        {"a step may name the frame it goes to", {.steps = {{2, 100, 4}}}, 2, {{100, 0, 4}}},
        {"a frame without a step rests", {.steps = {{3, 300}}}, 2, {{1000, 0, 2}}},
        {"a prop that starts itself passes frame 1 at once",
         {.steps = {{2, 200}}, .startsItself = true},
         0,
         {{0, 0, 2}, {199, 0, 2}, {1, 0, 3}, {1000, 0, 3}}},
        {"a prop sent elsewhere during a wait stays where it was sent",
         {.steps = {{2, 300}, {3, 300}}},
         2,
         {{100, 4, 4}, {1000, 0, 4}}},
        {"a prop sent on during a wait runs only its new frame's step",
         {.steps = {{2, 300, 4}, {3, 300, 1}}},
         2,
         {{100, 3, 3}, {200, 0, 3}, {100, 0, 1}, {1000, 0, 1}}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        Prop& p = place(c.spec);
        // With 0 the prop is left alone after placing, which the self-starting case needs to show
        // that it leaves frame 1 without help.
        if (c.sentTo) p.gotoAndStop(c.sentTo);
        for (const Moment& m : c.moments) {
            // Time passes before the prop is sent on, so a send falls in the middle of a wait that
            // is already running.
            wait(m.waitMs);
            if (m.sendTo) p.gotoAndStop(m.sendTo);
            EXPECT_EQ(p.currentFrame(), m.showsThen) << "after " << m.waitMs << " ms";
        }
        // Takes the prop out so that the next case starts without the last one in the level.
        level().removeChild(&p);
    }
}

TEST_F(Props, AStepShowsItsLevelChildAsItLeavesItsFrame) {
    orv::DisplayObject& back = level().need("bck_btn");
    ASSERT_FALSE(back.visible);  // the main view hides it
    Prop& restored = place({.steps = {{2, 300, 0, "bck_btn"}}});
    // Goes straight to the frame after the step, the way a restored scene would. The button
    // belongs to leaving frame 2, so it must stay hidden however long the test waits.
    restored.gotoAndStop(3);
    wait(1000);
    EXPECT_FALSE(back.visible) << "a prop sent past the step never takes it";

    Prop& p = place({.steps = {{2, 300, 0, "bck_btn"}}});
    p.gotoAndStop(2);
    wait(299);
    EXPECT_FALSE(back.visible);
    // The 300th millisecond brings both changes together, the button and frame 3. The 0 in the
    // step means no named target, hence the next frame.
    wait(1);
    EXPECT_TRUE(back.visible);
    EXPECT_EQ(p.currentFrame(), 3);
}

// ---- Children ----

struct ChildCase {
    const char* what;
    std::vector<PropChild> children;
    int frame;                              // the frame the prop is sent to
    const char* child;                      // the child looked at
    const char* takenFlag;                  // set before the prop is placed ("" = none)
    std::optional<orv::EventType> armedOn;  // the event it listens to (none: not armed)
    // Expected buttonMode, checked apart from the event because a child can listen without showing
    // the hand.
    bool hand;
    bool shown;
};

TEST_F(Props, ChildrenAreArmedOrHiddenByTheirUseOnTheFramesThatShowThem) {
    using E = orv::EventType;
    // Differs from the level's usual arming in all three points: it listens for a press, shows no
    // hand and ignores the taken flag.
    const engine::PickupArming plain{.tap = engine::Tap::Press, .hand = false, .hideTaken = false};
    // A child reads as frame, name, use, item, numbered family and arming. The flags keep items
    // and stack units apart: temp2 belongs to item 2, while unit think2 of stack item 7 has t2.
    // That is why temp2 and temp7 leave think2 visible and t2 hides it.
    const ChildCase cases[] = {
        {"a pickup takes the level's pickup event and the hand",
         {{2, "thinks3", ChildUse::Pickup, 3}},
         2,
         "thinks3",
         "",
         E::Click,
         true,
         true},
        {"a pickup already taken is hidden",
         {{2, "thinks3", ChildUse::Pickup, 3}},
         2,
         "thinks3",
         "temp3",
         E::Click,
         true,
         false},
        {"a plain pickup takes its own event, without hand and taken test",
         {{2, "thinks3", ChildUse::Pickup, 3, false, plain}},
         2,
         "thinks3",
         "temp3",
         E::MouseDown,
         false,
         true},
        {"a stack unit of the stack its name tells hides by its own flag, not by the item's",
         {{2, "think2", ChildUse::StackUnit}},
         2,
         "think2",
         "temp2",
         E::Click,
         true,
         true},
        {"a stack unit of a given item, already taken, is hidden",
         {{2, "think2", ChildUse::StackUnit, 7}},
         2,
         "think2",
         "t2",
         E::Click,
         true,
         false},
        {"a stack unit whose name tells no stack is left alone",
         {{2, "thinks3", ChildUse::StackUnit}},
         2,
         "thinks3",
         "",
         std::nullopt,
         false,
         true},
        {"a use target takes the level's use event and the hand",
         {{3, "spot", ChildUse::UseTarget}},
         3,
         "spot",
         "",
         E::Click,
         true,
         true},
        {"a mirror takes no tap",
         {{1, "pic6", ChildUse::Mirror, 6}},
         1,
         "pic6",
         "",
         std::nullopt,
         false,
         true},
        {"a mirror of a taken item is hidden",
         {{1, "pic6", ChildUse::Mirror, 6}},
         1,
         "pic6",
         "temp6",
         std::nullopt,
         false,
         false},
        {"a display copy of a taken stack unit is hidden, by the unit's own flag",
         {{2, "think2", ChildUse::UnitMirror}},
         2,
         "think2",
         "t2",
         std::nullopt,
         false,
         false},
        {"a display copy of a stack unit stays while the unit lies there, whatever else was taken",
         {{2, "think2", ChildUse::UnitMirror}},
         2,
         "think2",
         "temp7",
         std::nullopt,
         false,
         true},
        {"a child of another frame is left alone",
         {{3, "pic6", ChildUse::Mirror, 6}},
         2,
         "pic6",
         "temp6",
         std::nullopt,
         false,
         true},
        {"every numbered child is offered on every frame",
         {{kEveryFrame, "thinks", ChildUse::Pickup, 0, true}},
         4,
         "thinks4",
         "",
         E::Click,
         true,
         true},
        {"a numbered family given a frame is offered on that frame",
         {{3, "thinks", ChildUse::Pickup, 0, true}},
         3,
         "thinks3",
         "",
         E::Click,
         true,
         true},
        {"a numbered family given a frame is left alone on the others",
         {{3, "thinks", ChildUse::Pickup, 0, true}},
         2,
         "thinks3",
         "",
         std::nullopt,
         false,
         true},
        {"named pictures mirror their items on every frame, where shown",
         {{kEveryFrame, "pic6", ChildUse::Mirror, 6}, {kEveryFrame, "gone", ChildUse::Mirror, 1}},
         3,
         "pic6",
         "temp6",
         std::nullopt,
         false,
         false},
        {"a numbered picture mirrors the item of its number",
         {{kEveryFrame, "pic", ChildUse::Mirror, 0, true}},
         2,
         "pic6",
         "temp6",
         std::nullopt,
         false,
         false},
    };
    for (const ChildCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The level lives on through the whole table, so flags from an earlier case would hide
        // children in a later one.
        for (const char* f : {"temp2", "temp3", "temp6", "temp7", "t2"}) level().setFlag(f, false);
        // Set before the prop is placed, since children are set up when their frame is entered.
        if (*c.takenFlag) level().setFlag(c.takenFlag, true);
        Prop& p = place({.children = c.children});
        p.gotoAndStop(c.frame);
        orv::DisplayObject& child = p.need(c.child);
        // Both events are tested so that a child armed on the wrong one, or on both, fails too. An
        // empty armedOn equals neither, so such a child must have no listener at all.
        for (E e : {E::Click, E::MouseDown})
            EXPECT_EQ(child.hasEventListener(e), c.armedOn == e) << "event " << int(e);
        EXPECT_EQ(child.buttonMode, c.hand);
        EXPECT_EQ(child.visible, c.shown);
        level().removeChild(&p);
    }
}

TEST_F(Props, ArmedChildrenCallTheLevelsOwnHandlers) {
    int uses = 0;
    // The rule joins the running level after its construction, and the tap on spot still has to
    // find it.
    level().useRules.push_back({.item = 1, .target = "spot", .run = [&uses] { ++uses; }});
    // Item 1 is in hand from the start, so that it can be selected for the use further down.
    take(1);
    Prop& p = place({.steps = {{2, 100}},
                     .children = {{2, "thinks3", ChildUse::Pickup, 3},
                                  {2, "think2", ChildUse::StackUnit},
                                  {3, "spot", ChildUse::UseTarget}}});
    p.gotoAndStop(2);
    // Two kinds of pickup on the same frame: thinks3 gives item 3 itself, while think2 adds one
    // unit to stack item 7 and marks t2, the number coming from its name.
    click(p.need("thinks3"));
    click(p.need("think2"));
    EXPECT_TRUE(level().holds(3));
    EXPECT_TRUE(level().taken(3));
    EXPECT_EQ(level().stackCount(7), 1);
    EXPECT_TRUE(level().flag("t2"));
    // The step leads to frame 3, the one frame that shows spot; before that there is nothing to
    // use item 1 on.
    wait(100);
    select(1);
    click(p.need("spot"));
    EXPECT_EQ(uses, 1);
}

TEST_F(Props, AChildNamedForItsFrameMustBeThere) {
    // Placing succeeds because the child is tied to frame 2, which has not been entered yet. Under
    // kEveryFrame a name that is not there is accepted, as the child table's entry gone shows.
    Prop& p = place({.children = {{2, "nothere", ChildUse::Pickup}}});
    try {
        p.gotoAndStop(2);
        FAIL() << "no error";
    } catch (const orv::ContentError& e) {
        // The message has to carry the child's name, so that the mistake can be found in the
        // content.
        EXPECT_NE(std::string(e.what()).find("nothere"), std::string::npos) << e.what();
    }
}

// ---- The room's frame script ----

TEST_F(Props, TheFrameScriptRunsOnEveryFrameAfterTheChildren) {
    // Both are captured by reference in the frame script, so they show what had been done by the
    // time the script ran, not merely the end state.
    std::vector<int> frames;
    bool armedFirst = false;
    Prop& p = place({.steps = {{2, 100}},
                     .children = {{2, "thinks3", ChildUse::Pickup, 3}},
                     .onFrame = [&](Prop& self, int f) {
                         frames.push_back(f);
                         if (f == 2)
                             armedFirst = armed(self.need("thinks3"), orv::EventType::Click);
                         // A room's restore: the open state shown again from its flag.
                         if (f == 1 && level().a[1]) self.gotoAndStop(3);
                     }});
    p.gotoAndStop(2);
    wait(100);
    // Frame 1 comes from placing, 2 from the send and 3 from the step after 100 ms.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(armedFirst);

    // The first prop is still in the level but rests on frame 3, so what is recorded from here on
    // comes from the second.
    level().a[1] = true;
    frames.clear();
    Prop& restored = place({.onFrame = [&](Prop& self, int f) {
        frames.push_back(f);
        if (f == 1 && level().a[1]) self.gotoAndStop(3);
    }});
    // The jump happens within place, so the prop is already on its restored frame when it is
    // returned.
    EXPECT_EQ(restored.currentFrame(), 3);
    // The script is entered again for frame 3 from inside its run for frame 1. Frame 2 is passed
    // over and its children are not touched.
    EXPECT_EQ(frames, (std::vector<int>{1, 3}));
}

TEST_F(Props, AFrameScriptShowsTheFrameALevelNumberHolds) {
    int recorded = 0;
    // Ties the name to the local variable itself, so the later assignment is seen through myvar1
    // without adding it again.
    level().fields.add("myvar1", recorded);
    // Reads the field named by field and sends the clip named by name to that frame; the dot
    // stands for the prop that runs the script.
    engine::Action fromCopy;
    fromCopy.kind = engine::Action::Kind::FrameFrom;
    fromCopy.name = ".";
    fromCopy.field = "myvar1";
    PropSpec spec{.frames = {{.frame = 1, .script = {.restore = {fromCopy}}}}};

    Prop& nothingYet = place(spec);
    EXPECT_EQ(nothingYet.currentFrame(), 1) << "0 records nothing: the clip stays";
    // The prop placed before this line has already run its frame 1, so a second one is needed to
    // see the new number.
    recorded = 3;
    Prop& copy = place(spec);
    EXPECT_EQ(copy.currentFrame(), 3);
}

// ---- A level list on a copy's clips ----

TEST_F(Props, ACopyShowsTheFacesOfALevelListOnItsClips) {
    // A second symbol shares the same factory slot, so nextSpec_ has to hold the copy's
    // description before create is called.
    rt.library().registerClass("tp_copy", [this] { return std::make_shared<Prop>(nextSpec_); });
    auto faces = [](orv::Container& copy) {
        std::vector<int> f;
        for (int k = 1; k <= 3; ++k)
            f.push_back(copy.need<orv::Clip>("pu/p" + std::to_string(k)).currentFrame());
        return f;
    };
    // The copy sets its own clips on its frame 1; the list is read as the frame is entered.
    level().lists["start"] = {4, 2};
    nextSpec_ = {
        .frames = {{.frame = 1,
                    .script = {.restore = {engine::act::listFaces("./pu", "p", 3, "start")}}}}};
    auto copy = std::dynamic_pointer_cast<Prop>(rt.library().create("tp_copy"));
    // Named because the level reaches it through the path copy/pu further down; from inside, the
    // copy uses ./pu instead.
    copy->name = "copy";
    level().addChild(copy);
    EXPECT_EQ(faces(*copy), (std::vector<int>{4, 2, 1})) << "a clip past the list keeps its face";

    // From the level, with a list drawn later; a copy on its solved frame has no clips to set.
    level().lists["start"] = {3, 9, 5};
    engine::run({engine::act::listFaces("copy/pu", "p", 3, "start")}, level().actionScope());
    EXPECT_EQ(faces(*copy), (std::vector<int>{3, 5, 5})) << "a face past the last shows the last";
    // pu exists on frame 1 alone. On frame 2 the path leads nowhere, and the action has to pass
    // over that without an error.
    copy->gotoAndStop(2);
    EXPECT_NO_THROW(
        engine::run({engine::act::listFaces("copy/pu", "p", 3, "start")}, level().actionScope()));
}

// ---- Where a prop finds its level ----

TEST_F(Props, APropOutsideTheLevelUsesTheRunningLevelAndWithoutOneOnlySteps) {
    PropSpec spec{.steps = {{2, 100}}, .children = {{2, "thinks3", ChildUse::Pickup, 3}}};
    // A child of the stage has no level among its parents, so this one can come only from the
    // shell's running level.
    Prop& outside = place(spec, &rt.stage());
    EXPECT_EQ(outside.level(), &level());
    outside.gotoAndStop(2);
    EXPECT_TRUE(armed(outside.need("thinks3"), orv::EventType::Click));

    // Cleared before the next prop is placed, which then has no level to find by either way.
    shell.level = nullptr;  // the running level is not a built-in one
    Prop& alone = place(spec, &rt.stage());
    EXPECT_EQ(alone.level(), nullptr);
    alone.gotoAndStop(2);
    // Without a level there are no handlers to attach and no flags to ask, so the child is left as
    // it is, and no error is raised.
    EXPECT_FALSE(alone.need("thinks3").hasEventListener(orv::EventType::Click));
    wait(100);
    // Steps run on the prop's own timing, so the move from 2 to 3 after 100 ms does not depend on
    // a level.
    EXPECT_EQ(alone.currentFrame(), 3);
}

}  // namespace
