// Hosting a level by number on the level host page.
#include <gtest/gtest.h>

#include "tests/shell/shell_harness.h"
#include "tests/shell/test_level.h"

namespace {

class Hosting : public ::testing::Test {
  protected:
    void SetUp() override { h.startToTitle(); }
    Mainclass& m() { return *h.main; }
    orv::Container& host() { return dynamic_cast<orv::Container&>(h.at("cont_mc")); }
    ShellHarness h;
};

TEST_F(Hosting, BuiltInLevelIsCreatedTenMillisecondsAfterEntry) {
    orv::Clip* empty = m().bgClip();
    h.tap("play_btn");
    m().lev = 4;
    m().gotoPage("addlevel");
    EXPECT_EQ(host().numChildren(), 0);
    EXPECT_TRUE(h.at("loader_mc").visible);
    h.wait(9);
    EXPECT_EQ(host().numChildren(), 0);
    h.wait(1);
    ASSERT_EQ(host().numChildren(), 1);
    auto* level = dynamic_cast<TestLevel*>(host().getChildAt(0));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->number, 4);
    EXPECT_EQ(level->name, "level4");
    EXPECT_EQ(m().bgClip(), level);
    EXPECT_NE(m().bgClip(), empty);
    EXPECT_EQ(m().fields.object("bgClip"), level);
    EXPECT_FALSE(h.at("loader_mc").visible);
    EXPECT_FALSE(h.at("ophide").visible);
    EXPECT_FALSE(h.at("stopPanel").visible);
    EXPECT_TRUE(h.at("options").visible);
    EXPECT_EQ(level->starts, 1);
    EXPECT_NE(m().tId[4], 0);
}

TEST_F(Hosting, EveryEntryCreatesAFreshLevel) {
    h.enterLevel(3);
    std::weak_ptr<orv::DisplayObject> first = m().bgClip()->weak_from_this();
    h.tap("cont_mc/level3/panel_btn");  // the level shows the overlay, as for a panel
    EXPECT_TRUE(h.at("ophide").visible);
    m().gotoPage("levelpage");
    EXPECT_FALSE(h.exists("cont_mc"));
    h.enterLevel(3);
    auto* second = dynamic_cast<TestLevel*>(m().bgClip());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.lock().get(), second);
    EXPECT_EQ(second->starts, 1);
    EXPECT_FALSE(h.at("ophide").visible);
    EXPECT_EQ(host().numChildren(), 1);
}

TEST_F(Hosting, UnknownBuiltInLevelHostsNothing) {
    h.enterLevel(3);
    orv::Clip* last = m().bgClip();
    m().gotoPage("levelpage");
    h.enterLevel(5);  // the test content has no level5
    EXPECT_EQ(host().numChildren(), 0);
    EXPECT_FALSE(h.at("loader_mc").visible);
    EXPECT_EQ(m().bgClip(), last);
}

TEST_F(Hosting, DownloadedLevelsKeepTheLoaderShown) {
    h.enterLevel(3);
    orv::Clip* last = m().bgClip();
    for (int lev : {12, 16}) {
        m().gotoPage("levelpage");
        h.enterLevel(lev);
        h.wait(1000);
        EXPECT_EQ(host().numChildren(), 0) << lev;
        EXPECT_TRUE(h.at("loader_mc").visible) << lev;
        EXPECT_EQ(m().bgClip(), last) << lev;
        EXPECT_EQ(m().currentLabel(), "addlevel") << lev;
    }
}

TEST_F(Hosting, LeavingWithinTenMillisecondsHostsNothing) {
    h.tap("play_btn");
    m().lev = 3;
    m().gotoPage("addlevel");
    m().gotoPage("levelpage");
    m().gotoPage("addlevel");
    m().lev = 4;
    h.wait(10);
    ASSERT_EQ(host().numChildren(), 1);  // only the second visit's level
    EXPECT_EQ(host().getChildAt(0)->name, "level4");
    EXPECT_EQ(m().tId[3], 0);
}

}  // namespace
