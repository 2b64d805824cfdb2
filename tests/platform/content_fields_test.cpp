/*
 * Checks that the numbers in a child entry's "fields" object can be read back through the
 * placement of the child made from it. The tests load a small JSON text into a runtime's library;
 * the first two then create the Box clip and ask its children for their placement, while the last
 * expects the load itself to throw. A child has a placement only as long as the timeline holds it,
 * so callers must be ready for null.
 */
#include <gtest/gtest.h>

#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/errors.h"
#include "platform/runtime.h"
#include "platform/symbol.h"

namespace {

const char* kOrderedButtons = R"({"symbols": {
  "Button": {"frames": 2, "size": [40, 40]},
  "Box": {"frames": 2, "children": [
    {"name": "b1", "symbol": "Button", "frames": 1, "fields": {"step": 3, "weight": 0.5}},
    {"name": "b2", "symbol": "Button", "frames": 1},
    {"name": "row", "symbol": "Button", "fields": {"step": 2}, "repeat": {"from": 1, "to": 2}}
  ]}
}})";

TEST(ContentFields, APlacedChildCarriesItsNamedNumbers) {
    orv::Runtime rt;
    orv::loadSymbolText(kOrderedButtons, "box.json", rt.library());
    auto box = std::dynamic_pointer_cast<orv::Clip>(rt.library().create("Box"));
    ASSERT_TRUE(box);
    const orv::ChildPlacement* b1 = box->need("b1").placement();
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->fields.at("step"), 3);
    EXPECT_EQ(b1->fields.at("weight"), 0.5);
    EXPECT_EQ(b1->line, 4);
    ASSERT_NE(box->need("b2").placement(), nullptr);
    EXPECT_TRUE(box->need("b2").placement()->fields.empty());
    // A repeated entry gives every member the same fields.
    EXPECT_EQ(box->need("row2").placement()->fields.at("step"), 2);
}

TEST(ContentFields, OnlyWhileTheTimelineHoldsTheChild) {
    orv::Runtime rt;
    orv::loadSymbolText(kOrderedButtons, "box.json", rt.library());
    auto box = std::dynamic_pointer_cast<orv::Clip>(rt.library().create("Box"));
    // The shared pointer keeps b1 alive once frame 2 has taken it out of the box.
    orv::DisplayPtr b1 = box->need("b1").shared_from_this();
    box->gotoAndStop(2);
    EXPECT_EQ(b1->placement(), nullptr);
    auto made = std::make_shared<orv::Clip>();
    box->addChild(made);
    EXPECT_EQ(made->placement(), nullptr);
}

TEST(ContentFields, AFieldMustBeANumber) {
    orv::Runtime rt;
    try {
        orv::loadSymbolText(R"({"symbols": {
          "Box": {"children": [
            {"name": "b1", "symbol": "Box", "fields": {"step": "three"}}]}
        }})",
                            "bad.json", rt.library());
        FAIL() << "no error";
    } catch (const orv::ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("bad.json:3"), std::string::npos) << m;
        EXPECT_NE(m.find("'b1'"), std::string::npos) << m;
        EXPECT_NE(m.find("\"step\""), std::string::npos) << m;
    }
}

}  // namespace
