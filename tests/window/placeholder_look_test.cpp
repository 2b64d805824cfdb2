/*
 * Checks the colours, labels and hover text the window layer gives to placeholder boxes. The fill
 * tests work on bare SymbolDef values and names, comparing results with each other where the
 * derived colour itself does not matter. The label tests pass in a fixed-width measuring function,
 * so no font is involved. The last group loads two small symbols into a runtime, because frame
 * numbers and paths depend on real clips and their parents.
 */
#include "platform/sdl/placeholder_look.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/runtime.h"
#include "platform/symbol.h"

namespace {

// Weighted brightness of a 0xRRGGBB colour, from 0 for black to 1 for white; the raw channel
// values are used without undoing gamma. For 0xE0B040 the channels 224, 176 and 64 give 178.1 /
// 255, about 0.70.
double lum(uint32_t c) {
    return (0.2126 * (c >> 16 & 0xFF) + 0.7152 * (c >> 8 & 0xFF) + 0.0722 * (c & 0xFF)) / 255;
}

TEST(PlaceholderFill, ContentFillWinsOverTheDerivedColour) {
    orv::SymbolDef s;
    s.name = "pickup";
    s.fill = 0xE0B040;
    EXPECT_EQ(orv::placeholderFill(&s, "key"), 0xE0B040u);
}

TEST(PlaceholderFill, DerivedFromTheSymbolNameOrElseTheObjectName) {
    orv::SymbolDef s;
    s.name = "hotspot";
    // Same symbol, different instances: same colour.
    EXPECT_EQ(orv::placeholderFill(&s, "door"), orv::placeholderFill(&s, "drawer"));
    // Without a symbol the object's own name decides.
    EXPECT_EQ(orv::placeholderFill(nullptr, "hotspot"), orv::placeholderFill(&s, "whatever"));
    EXPECT_NE(orv::placeholderFill(nullptr, "door"), orv::placeholderFill(nullptr, "drawer"));
}

TEST(PlaceholderFill, KindsLookDifferentAndEveryLabelReads) {
    const char* kinds[] = {"hotspot", "pickup", "inventorySlot", "levelButton", "dialLock",
                           "tile",    "panel",  "arrowLeft",     "arrowRight",  "socket"};
    std::set<uint32_t> seen;
    for (const char* k : kinds) {
        uint32_t fill = orv::placeholderFill(nullptr, k);
        seen.insert(fill);
        uint32_t text = orv::labelColour(fill);
        // Contrast between the label and its box.
        EXPECT_GT(std::abs(lum(fill) - lum(text)), 0.3) << k;
        // Strictly darker, so a name whose derived fill came out pure black would fail here.
        EXPECT_LT(lum(orv::outlineColour(fill)), lum(fill)) << k;
    }
    // A set drops duplicates, so two kinds sharing a colour would make it smaller than the list of
    // ten.
    EXPECT_EQ(seen.size(), std::size(kinds));
}

TEST(PlaceholderFill, LabelColourFollowsTheFillsLightness) {
    EXPECT_EQ(orv::labelColour(0xFFFFFF), 0x000000u);
    EXPECT_EQ(orv::labelColour(0xE0B040), 0x000000u);
    EXPECT_EQ(orv::labelColour(0x000000), 0xFFFFFFu);
    EXPECT_EQ(orv::labelColour(0x3A4A5C), 0xFFFFFFu);
}

TEST(LabelFit, FullLabelThenNameThenNothing) {
    // Seven pixels a character, 14 high.
    auto measure = [](const std::string& s) {
        return orv::TextSize{static_cast<int>(s.size()) * 7, 14};
    };
    const std::vector<std::string> labels = {"door f3", "door"};
    struct Case {
        double w, h;
        std::string shown;
    };
    // "door f3" is 7 characters, 49 pixels before padding, and "door" is 28. The second case
    // leaves no pixel over and the third takes one away, which moves the choice to the shorter
    // label.
    const Case cases[] = {
        {200, 100, "door f3"},
        {7 * 7 + 2 * orv::kLabelPadX, 14 + 2 * orv::kLabelPadY, "door f3"},  // exactly fits
        {7 * 7 + 2 * orv::kLabelPadX - 1, 40, "door"},
        {40, 40, "door"},
        {20, 40, ""},   // too narrow for the name
        {200, 15, ""},  // too low
        {0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orv::fitLabel(c.w, c.h, labels, measure), c.shown) << c.w << "x" << c.h;
}

TEST(LabelFit, NothingToMeasureDoesNotFit) {
    EXPECT_FALSE(orv::labelFits(100, 100, orv::TextSize{0, 0}));
}

class LookOfObjects : public ::testing::Test {
  protected:
    void SetUp() override {
        orv::loadSymbolText(R"({"symbols": {
            "lamp": {"size": [50, 50], "frames": 3},
            "box": {"size": [50, 50], "children": [{"name": "lamp", "symbol": "lamp"}]}
        }})",
                            "look.json", rt.library());
        rt.createStage(1280, 720, 30);
        main = std::dynamic_pointer_cast<orv::Clip>(rt.library().create("box"));
        main->name = "main";
        rt.stage().addChild(main);
    }
    orv::Runtime rt;
    std::shared_ptr<orv::Clip> main;
};

TEST_F(LookOfObjects, LabelsShowTheFrameOfClipsWithSeveralFrames) {
    auto& lamp = main->need<orv::Clip>("lamp");
    // Frames count from 1, so 3 is the last of the lamp's three.
    lamp.gotoAndStop(3);
    EXPECT_EQ(orv::objectLabel(lamp), "lamp f3");
    EXPECT_EQ(orv::objectLabel(*main), "main");
    orv::DisplayObject unnamed;
    EXPECT_EQ(orv::objectLabel(unnamed), "");
}

TEST_F(LookOfObjects, HoverTextIsThePathFromTheMainTimeline) {
    auto& lamp = main->need<orv::Clip>("lamp");
    lamp.gotoAndStop(2);
    // The root passed as second argument adds no segment, so a direct child shows just its own
    // label.
    EXPECT_EQ(orv::hoverText(lamp, main.get()), "lamp f2");
    auto holder = std::make_shared<orv::Container>();
    holder->name = "cont_mc";
    main->addChild(holder);
    auto door = std::make_shared<orv::DisplayObject>();
    door->name = "door";
    holder->addChild(door);
    EXPECT_EQ(orv::hoverText(*door, main.get()), "cont_mc/door");
}

}  // namespace
