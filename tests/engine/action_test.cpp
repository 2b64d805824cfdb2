// Actions of the room vocabulary whose effect only the pointer shows.
#include "engine/action.h"
#include "engine_fixture.h"
#include "platform/content_loader.h"

namespace {

// A stand that covers a coin lying on the table: the stand is a box with a knob of its own.
const char* const kContent = R"({"symbols": {
  "at_box": {"size": [200, 200]},
  "at_stand": {"size": [200, 200], "children": [{"name": "knob", "symbol": "at_knob", "at": [50, 50]}]},
  "at_knob": {"size": [100, 100]}
}})";

class Actions : public EngineFixture {
  protected:
    void SetUp() override {
        host(engine::profiles::level7());
        orv::loadSymbolText(kContent, "action_test.json", rt.library());
        coin = level().addChild(rt.library().create("at_box"));
        coin->name = "coin";
        stand = level().addChild(rt.library().create("at_stand"));
        stand->name = "stand";
        coin->x = stand->x = 300;
        coin->y = stand->y = 200;
        // The press bubbles up from what was hit.
        level().addEventListener(
            orv::EventType::MouseDown,
            orv::Handler(this, "hit", [this](orv::Event& e) { hit = e.target; }));
    }

    orv::DisplayObject* coin = nullptr;
    orv::DisplayObject* stand = nullptr;
    orv::DisplayObject* hit = nullptr;
};

TEST_F(Actions, AnObjectThatTakesNoPointerLetsTapsThroughItAndItsChildren) {
    tapAt(*coin);
    EXPECT_EQ(hit, &level().need("stand/knob"));

    engine::run({engine::act::noPointer("stand")}, level().actionScope());
    hit = nullptr;
    tapAt(*coin);
    EXPECT_EQ(hit, coin);
    EXPECT_TRUE(stand->visible);
}

TEST_F(Actions, NoPointerOnSomethingNotShownDoesNothing) {
    EXPECT_NO_THROW(engine::run({engine::act::noPointer("nothing/here")}, level().actionScope()));
    tapAt(*coin);
    EXPECT_EQ(hit, &level().need("stand/knob"));
}

}  // namespace
