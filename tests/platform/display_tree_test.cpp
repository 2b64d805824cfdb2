/*
 * Checks the tree of display objects: the values they start with, the order of children in a
 * container, lookups by index, name and path, and how positions and boxes are carried from an
 * object to the stage. Trees are built either by hand from clips or from symbols loaded through a
 * World, which also supplies the stage and the clock. Children are kept bottom to top, and the
 * tests read that order back after each change. Lookups that find nothing give null, except need,
 * which throws a ContentError naming the file, the clip and the instance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/clip.h"
#include "platform/errors.h"
#include "platform/text_field.h"
#include "world.h"

namespace orv::test {
namespace {

TEST(DisplayTree, PropertiesStartAsTheGameExpects) {
    World w;
    Clip c;
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.scaleX, 1);
    EXPECT_EQ(c.scaleY, 1);
    EXPECT_EQ(c.alpha, 1);
    EXPECT_TRUE(c.visible);
    EXPECT_TRUE(c.filters.empty());
    EXPECT_FALSE(c.buttonMode);
    EXPECT_TRUE(c.mouseEnabled);
    EXPECT_TRUE(c.mouseChildren);
    EXPECT_TRUE(c.tabEnabled);
    EXPECT_TRUE(c.bounds.empty());
    EXPECT_FALSE(c.onStage());
}

TEST(DisplayTree, GlowFilterCarriesColourAlphaBlurStrengthAndQuality) {
    GlowFilter g;
    EXPECT_EQ(g.color, 0xFFFFFFu);
    EXPECT_EQ(g.alpha, 1);
    EXPECT_EQ(g.blurX, 6);
    EXPECT_EQ(g.blurY, 6);
    EXPECT_EQ(g.strength, 2);
    EXPECT_EQ(g.quality, 1);
    World w;
    auto c = w.box("c", {0, 0, 10, 10});
    c->filters = {GlowFilter{0xFFCC00, 0.8, 10, 12, 3, 2}};
    // Filters are compared by their values, so a second one built from the same six numbers is
    // equal.
    EXPECT_EQ(c->filters[0], (GlowFilter{0xFFCC00, 0.8, 10, 12, 3, 2}));
    EXPECT_NE(c->filters[0], g);
    c->filters.clear();
    EXPECT_TRUE(c->filters.empty());
}

// Containers: a parent with children a, b, c (bottom to top) and a spare d.
struct OrderRow {
    const char* name;
    // Gets the parent, already holding a, b and c, and the spare d, which has no parent yet. The
    // names of the children afterwards, joined bottom to top, must spell `order`.
    std::function<void(Container&, DisplayPtr d)> op;
    const char* order;
};

void PrintTo(const OrderRow& r, std::ostream* os) {
    *os << r.name;
}

class ChildOrder : public ::testing::TestWithParam<OrderRow> {};

TEST_P(ChildOrder, DepthOrderAfterTheOperation) {
    World w;
    auto parent = std::make_shared<Clip>();
    for (const char* n : {"a", "b", "c"}) {
        auto ch = std::make_shared<Clip>();
        ch->name = n;
        parent->addChild(ch);
    }
    auto d = std::make_shared<Clip>();
    d->name = "d";
    GetParam().op(*parent, d);
    std::string order;
    for (auto& ch : parent->children()) {
        // Whatever the operation did, a child in the list must point back to this parent; the list
        // and the parent link have to change together.
        EXPECT_EQ(ch->parent(), parent.get());
        order += ch->name;
    }
    EXPECT_EQ(order, GetParam().order);
}

// Adding a child that is already there moves it: with a, b, c, adding a again gives "bca", not
// "abca". An index counts from the bottom, so d added at 1 lands between a and b, and an index
// past the end is taken as the top. Adding a container to itself gives null and leaves the
// children as they were.
const OrderRow kOrders[] = {
    {"AddChildGoesOnTop", [](Container& p, DisplayPtr d) { p.addChild(d); }, "abcd"},
    {"AddChildAtIndex", [](Container& p, DisplayPtr d) { p.addChildAt(d, 1); }, "adbc"},
    {"AddChildAtPastTheEndGoesOnTop", [](Container& p, DisplayPtr d) { p.addChildAt(d, 99); },
     "abcd"},
    {"AddingAChildAgainBringsItToTheTop",
     [](Container& p, DisplayPtr) { p.addChild(p.children()[0]); }, "bca"},
    {"SetChildIndexBringsToTop",
     [](Container& p, DisplayPtr) { p.setChildIndex(p.getChildByName("a"), p.numChildren() - 1); },
     "bca"},
    {"SetChildIndexToTheBottom",
     [](Container& p, DisplayPtr) { p.setChildIndex(p.getChildByName("c"), 0); }, "cab"},
    {"RemoveChild", [](Container& p, DisplayPtr) { p.removeChild(p.getChildByName("b")); }, "ac"},
    {"RemovingANonChildDoesNothing", [](Container& p, DisplayPtr d) { p.removeChild(d.get()); },
     "abc"},
    {"AddingMovesTheChildFromItsOldParent",
     [](Container& p, DisplayPtr d) {
         // The test makes d as a Clip, so it can hold children; the static cast does not check
         // that.
         auto other = std::static_pointer_cast<Container>(d);
         other->addChild(p.children()[1]);
         EXPECT_EQ(other->getChildAt(0)->name, "b");
     },
     "ac"},
    {"AContainerIsNotItsOwnChild",
     [](Container& p, DisplayPtr) { EXPECT_EQ(p.addChild(p.shared_from_this()), nullptr); }, "abc"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ChildOrder, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<OrderRow>& i) { return i.param.name; });

TEST(DisplayTree, ChildLookupsByIndexAndName) {
    World w;
    auto p = std::make_shared<Clip>();
    // Both boxes get the same name on purpose, to show which of them a lookup by name picks.
    auto first = w.box("twin", {0, 0, 1, 1}, p.get());
    auto second = w.box("twin", {0, 0, 1, 1}, p.get());
    EXPECT_EQ(p->numChildren(), 2);
    EXPECT_EQ(p->getChildAt(1), second.get());
    EXPECT_EQ(p->getChildAt(2), nullptr);
    EXPECT_EQ(p->getChildAt(-1), nullptr);
    EXPECT_EQ(p->getChildIndex(second.get()), 1);
    EXPECT_EQ(p->getChildIndex(p.get()), -1);
    EXPECT_EQ(p->getChildByName("twin"), first.get());  // the lowest one
    EXPECT_EQ(p->getChildByName("none"), nullptr);
}

struct FindRow {
    const char* path;
    const char* found;  // instance name, or "" for nothing
};

// The quotes make an empty path visible in the output.
void PrintTo(const FindRow& r, std::ostream* os) {
    *os << '"' << r.path << '"';
}

class FindByPath : public ::testing::TestWithParam<FindRow> {};

TEST_P(FindByPath, NestedInstanceNames) {
    World w;
    // The child with an empty name is a trap: the paths "" and "/" have empty parts, and these
    // must find nothing although a child of that name exists.
    w.symbols(R"("Room": {"children": [
        {"name": "inventory", "symbol": "Inv"}, {"name": "", "symbol": "Box"},
        {"name": "note", "symbol": "Text"}]},
      "Inv": {"children": [{"name": "pos", "symbol": "Box", "repeat": {"from": 1, "to": 6}}]},
      "Box": {"size": [10, 10]}, "Text": {"kind": "text"})");
    auto room = w.create("Room");
    DisplayObject* d = room->find(GetParam().path);
    // A miss is turned into "(nothing)" on both sides. Without that, finding the unnamed Box would
    // look the same as finding nothing.
    EXPECT_EQ(d ? d->name : std::string("(nothing)"),
              *GetParam().found ? GetParam().found : "(nothing)");
}

// No name function is given, since paths hold slashes and may be empty, which test names cannot;
// googletest numbers the rows instead.
INSTANTIATE_TEST_SUITE_P(Rows, FindByPath,
                         ::testing::Values(FindRow{"inventory", "inventory"},
                                           FindRow{"inventory/pos5", "pos5"},
                                           FindRow{"inventory/pos7", ""}, FindRow{"nope/pos5", ""},
                                           FindRow{"note/deeper", ""}, FindRow{"", ""},
                                           FindRow{"inventory//pos5", ""}, FindRow{"/", ""},
                                           FindRow{"inventory/", ""}));

TEST(DisplayTree, TypedLookupsAndNeedNameTheFileTheClipAndTheInstance) {
    World w;
    w.symbols(R"("Room": {"children": [{"name": "note", "symbol": "Text"}]},
                 "Text": {"kind": "text"})",
              "rooms/study.json");
    auto room = w.create("Room");
    room->name = "study";
    w.stage().addChild(room);
    EXPECT_NE(room->child<TextField>("note"), nullptr);
    EXPECT_EQ(room->child<Clip>("note"), nullptr);
    EXPECT_EQ(&room->need<TextField>("note"), room->find("note"));
    // The same call fails in two ways: no instance at the path, or one that is there but is a text
    // field and not a Clip. The message must tell them apart.
    for (auto [path, what] : {std::pair{"drawer", "missing instance 'drawer'"},
                              std::pair{"note", "wrong kind: 'note'"}}) {
        try {
            room->need<Clip>(path);
            ADD_FAILURE() << path;
        } catch (const ContentError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("rooms/study.json: clip 'study'"), std::string::npos) << m;
            EXPECT_NE(m.find(what), std::string::npos) << m;
        }
    }
}

TEST(DisplayTree, TextFieldsTakeTheirLookFromContentAndTheirTextFromThePlacement) {
    World w;
    w.symbols(R"("Label": {"kind": "text", "text": "Hello", "fontSize": 18, "color": "#ff8800",
                           "size": [100, 20]},
                 "Panel": {"children": [{"name": "t", "symbol": "Label", "text": "Score: 0"}]})");
    auto label = w.create<TextField>("Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "Hello");
    EXPECT_EQ(label->fontSize, 18);
    EXPECT_EQ(label->color, 0xFF8800u);
    EXPECT_EQ(label->bounds.w, 100);
    auto panel = w.create("Panel");
    // The text given at the placement wins over the "Hello" of the symbol.
    EXPECT_EQ(panel->need<TextField>("t").text, "Score: 0");
    TextField byCode;
    byCode.text = "set by code";
    EXPECT_EQ(byCode.text, "set by code");
}

TEST(DisplayTree, StageHasItsSizeAndFrameRateAndDrivesTheTicks) {
    World w(1280, 720, 25);
    EXPECT_EQ(w.stage().stageWidth(), 1280);
    EXPECT_EQ(w.stage().stageHeight(), 720);
    EXPECT_EQ(w.stage().frameRate(), 25);
    EXPECT_EQ(w.clock().frameRate(), 25);
    // At 25 frames a second a frame lasts 40 ms, so 200 ms make 5 ticks.
    w.clock().advance(200);
    EXPECT_EQ(w.clock().framesTicked(), 5u);
    auto c = w.box("c", {0, 0, 1, 1});
    EXPECT_EQ(c->stage(), &w.stage());
    EXPECT_EQ(&stage(), &w.stage());
}

TEST(DisplayTree, BoundsComeFromContentAndStageBoundsFromTheVisibleTree) {
    World w;
    w.symbols(R"("Panel": {"size": [-10, -10, 20, 20], "children": [
                    {"name": "knob", "symbol": "Knob", "at": [30, 0]},
                    {"name": "ghost", "symbol": "Knob", "at": [-100, 0], "visible": false}]},
                 "Knob": {"size": [10, 10]})");
    auto panel = w.create("Panel");
    panel->x = 100;
    panel->y = 50;
    panel->scaleX = 2;
    w.stage().addChild(panel);
    EXPECT_EQ(panel->bounds.x, -10);
    EXPECT_EQ(panel->bounds.w, 20);
    // A local x lands on the stage at 100 + 2 * x. The panel's own box covers 80 to 120 and the
    // knob, 30 to 40 in the panel, covers 160 to 180, so the union is 80 to 180. The hidden ghost
    // would start at 100 + 2 * -100 = -100 and must not count.
    Rect r = panel->stageBounds();
    EXPECT_EQ(r.x, 80);  // 100 + 2 * -10
    EXPECT_EQ(r.y, 40);
    EXPECT_EQ(r.w, 100);  // to the knob's right edge at 100 + 2 * 40
    EXPECT_EQ(r.h, 20);
    // (5, 5) in the knob is (35, 5) in the panel, and on the stage 100 + 2 * 35 = 170 and 50 + 5 =
    // 55. globalToLocal has to undo both steps.
    Point g = panel->need("knob").localToGlobal({5, 5});
    EXPECT_EQ(g.x, 170);
    EXPECT_EQ(g.y, 55);
    Point l = panel->need("knob").globalToLocal(g);
    EXPECT_EQ(l.x, 5);
    EXPECT_EQ(l.y, 5);
}

TEST(DisplayTree, PathNamesTheInstancesFromTheStageDown) {
    World w;
    auto room = w.box("room", {0, 0, 1, 1});
    auto door = w.box("door", {0, 0, 1, 1}, room.get());
    EXPECT_EQ(door->path(), "room/door");
    // Paths of other objects leave the stage out, so the stage needs a text of its own.
    EXPECT_EQ(w.stage().path(), "(stage)");
}

}  // namespace
}  // namespace orv::test
