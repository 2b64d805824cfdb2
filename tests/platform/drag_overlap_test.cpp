// Dragging with the pointer, the overlap test of stage boxes, and library symbols created by
// name at run time.
#include <gtest/gtest.h>

#include "platform/text_field.h"
#include "world.h"

namespace orv::test {
namespace {

TEST(Drag, RegistrationPointFollowsThePointerInTheParentsCoordinates) {
    World w;
    auto tray = w.box("tray", {100, 100, 200, 200});
    tray->scaleX = 2;
    auto piece = w.box("piece", {0, 0, 20, 20}, tray.get());
    // The tray is at (100, 100) and stretched by 2 in x only. The stage point (150, 160) is
    // therefore (150 - 100) / 2 = 25 and 160 - 100 = 60 in the tray, and (200, 120) becomes 50 and
    // 20.
    w.input().pointerMove({150, 160});
    piece->startDrag();
    EXPECT_EQ(w.input().dragged(), piece.get());
    EXPECT_EQ(piece->x, 25);  // locked on at once
    EXPECT_EQ(piece->y, 60);
    w.input().pointerMove({200, 120});
    EXPECT_EQ(piece->x, 50);
    EXPECT_EQ(piece->y, 20);
    piece->stopDrag();
    EXPECT_EQ(w.input().dragged(), nullptr);
    w.input().pointerMove({10, 10});
    EXPECT_EQ(piece->x, 50);
}

TEST(Drag, StopsWhenTheObjectLeavesTheStageOrAnotherStartsAndIgnoresOthersStop) {
    World w;
    auto a = w.box("a", {0, 0, 10, 10});
    auto b = w.box("b", {0, 0, 10, 10});
    a->startDrag();
    b->stopDrag();  // not the dragged one
    EXPECT_EQ(w.input().dragged(), a.get());
    b->startDrag();
    EXPECT_EQ(w.input().dragged(), b.get());
    w.stage().removeChild(b.get());
    // The removed object must not follow this move; b is still held here, so its x can be read
    // afterwards.
    w.input().pointerMove({50, 50});
    EXPECT_EQ(w.input().dragged(), nullptr);
    EXPECT_NE(b->x, 50);
}

TEST(Drag, DropOnReleaseReachesTheDraggedObject) {
    World w;
    auto piece = w.box("piece", {0, 0, 20, 20});
    std::string dropped;
    piece->addEventListener(EventType::MouseDown,
                            Handler(&w, "grab", [&](Event&) { piece->startDrag(); }));
    w.stage().addEventListener(EventType::StageMouseUp, Handler(&w, "drop", [&](Event&) {
                                   piece->stopDrag();
                                   dropped = std::to_string(int(piece->x)) + "," +
                                             std::to_string(int(piece->y));
                               }));
    // (5, 5) is inside the piece's box, so the press reaches its listener, and that starts the
    // drag.
    w.input().pointerDown({5, 5});
    w.input().pointerMove({200, 150});
    // The release comes at a point the pointer was never moved to. The piece must be brought there
    // before the stage's listeners run, or the drop would read 200,150.
    w.input().pointerUp({210, 160});
    EXPECT_EQ(dropped, "210,160");
}

struct OverlapRow {
    const char* name;
    Rect a;
    Rect b;
    bool overlap;
};

// Lets googletest name the row in a failure instead of printing its bytes.
void PrintTo(const OverlapRow& r, std::ostream* os) {
    *os << r.name;
}

class Overlap : public ::testing::TestWithParam<OverlapRow> {};

TEST_P(Overlap, OfTheStageBoxes) {
    World w;
    auto a = w.box("a", GetParam().a);
    // The holder has no size of its own. It only shifts b, so the test fails if the boxes are
    // compared in the coordinates of their parents and not on the stage.
    auto holder = w.box("holder", {50, 50, 0, 0});
    auto b = w.box("b", GetParam().b, holder.get());
    EXPECT_EQ(a->hitTestObject(*b), GetParam().overlap);
    // Asked from both sides, as the answer may not depend on which object is asked.
    EXPECT_EQ(b->hitTestObject(*a), GetParam().overlap);
}

// With the shift, a b of {0, 0, 20, 20} covers 50 to 70 on the stage. An a that ends at 60
// overlaps it, and one that ends at 50 only shares an edge. In the last row b starts at -50 + 50 =
// 0, right where the empty box lies.
const OverlapRow kOverlaps[] = {
    // b is placed inside a holder at (50, 50).
    {"Overlapping", {0, 0, 60, 60}, {0, 0, 20, 20}, true},
    {"Inside", {0, 0, 200, 200}, {10, 10, 5, 5}, true},
    {"TouchingEdgesDoNotOverlap", {0, 0, 50, 50}, {0, 0, 20, 20}, false},
    {"Apart", {0, 0, 10, 10}, {100, 100, 10, 10}, false},
    {"EmptyBoxNeverOverlaps", {0, 0, 0, 0}, {-50, -50, 10, 10}, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, Overlap, ::testing::ValuesIn(kOverlaps),
                         [](const ::testing::TestParamInfo<OverlapRow>& i) {
                             return i.param.name;
                         });

TEST(Overlap, ContainerBoxIncludesItsVisibleChildrenOnly) {
    World w;
    auto target = w.box("target", {300, 0, 10, 10});
    auto group = w.box("group", {0, 0, 10, 10});
    // The group's own box ends at x 10, far from the target at 300. Only the arm, from 295 to 305,
    // reaches it, so hiding the arm must end the overlap.
    auto arm = w.box("arm", {295, 0, 10, 10}, group.get());
    EXPECT_TRUE(group->hitTestObject(*target));
    arm->visible = false;
    EXPECT_FALSE(group->hitTestObject(*target));
}

TEST(RunTimeSymbols, CreatedByNameAddedAndRemoved) {
    World w;
    w.symbols(R"("Coin": {"size": [16, 16], "frames": 2, "children": [
                    {"name": "shine", "symbol": "Shine", "frames": 2}]},
                 "Shine": {}, "Label": {"kind": "text", "text": "x"},
                 "Ding": {"kind": "sound", "file": "ding.ogg"})");
    struct Helper : Clip {};
    w.lib().registerClass<Helper>("Helper");  // a class with no symbol
    auto coin = w.create("Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->totalFrames(), 2);
    EXPECT_EQ(coin->bounds.w, 16);
    coin->name = "coin3";
    w.stage().addChild(coin);
    // shine is placed on frame 2 only, so the path below can be found only after this jump.
    coin->gotoAndStop(2);
    EXPECT_NE(stage().find("coin3/shine"), nullptr);
    w.stage().removeChild(coin.get());
    // The local pointer still holds the coin, but the search starts at the stage and no longer
    // gets to it.
    EXPECT_EQ(stage().find("coin3"), nullptr);
    EXPECT_NE(w.create<TextField>("Label"), nullptr);
    EXPECT_NE(w.create<Helper>("Helper"), nullptr);
    EXPECT_EQ(library().create("Ding"), nullptr);  // a sound is not a display object
    EXPECT_EQ(library().create("NoSuchThing"), nullptr);
}

}  // namespace
}  // namespace orv::test
