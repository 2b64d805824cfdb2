/*
 * Checks "startFrame" on a child entry: the placed clip opens on that frame, or on frame 1 when
 * nothing is given, and a frame the symbol does not have is a content error. Symbols are loaded
 * first and checkReferences is run after, since that is where a start frame is held against the
 * other symbol's frame count.
 */
#include <gtest/gtest.h>

#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/errors.h"
#include "platform/runtime.h"

namespace {

const char* kToggleContent = R"({"symbols": {
  "Toggle": {"frames": 2, "size": [40, 40]},
  "Page": {"children": [
    {"name": "onFromStart", "symbol": "Toggle", "startFrame": 2},
    {"name": "plain", "symbol": "Toggle"}
  ]}
}})";

TEST(ContentStartFrame, PlacedClipShowsItsStartFrame) {
    orv::Runtime rt;
    orv::loadSymbolText(kToggleContent, "toggle.json", rt.library());
    orv::checkReferences(rt.library());
    auto page = std::dynamic_pointer_cast<orv::Clip>(rt.library().create("Page"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->need<orv::Clip>("onFromStart").currentFrame(), 2);
    EXPECT_EQ(page->need<orv::Clip>("plain").currentFrame(), 1);
}

TEST(ContentStartFrame, StartFramePastTheLastIsAContentError) {
    orv::Runtime rt;
    orv::loadSymbolText(R"({"symbols": {
      "Toggle": {"frames": 2},
      "Page": {"children": [{"name": "t", "symbol": "Toggle", "startFrame": 3}]}
    }})",
                        "bad.json", rt.library());
    // The load above stays outside the try: it must accept the text, and only checkReferences may
    // refuse frame 3 of 2.
    try {
        orv::checkReferences(rt.library());
        FAIL() << "no error";
    } catch (const orv::ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("bad.json:3"), std::string::npos) << m;
        EXPECT_NE(m.find("'t'"), std::string::npos) << m;
    }
}

}  // namespace
