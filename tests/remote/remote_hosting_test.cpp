// A downloaded level from its address to its level-complete page, and the visits it must not
// outlive.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text_field.h"
#include "tests/remote/remote_shell.h"
#include "tests/shell/test_level.h"

namespace {

using RemoteHosting = RemoteShell;

// The room of the sample level, played from the room to the open door.
void playToTheDoor(ShellHarness& h, const std::string& room) {
    h.tap(room + "/hit1");  // the shelf
    ASSERT_EQ(h.clipAt(room).currentLabel(), "s1");
    h.tap(room + "/object1");  // the key
    EXPECT_FALSE(h.at(room + "/object1").visible);
    EXPECT_TRUE(h.at(room + "/inventory/obj1").visible);
    h.tap(room + "/inventory/obj1");  // selected
    EXPECT_FALSE(h.at(room + "/inventory/obj1").filters.empty());
    h.tap(room + "/back_btn");
    ASSERT_EQ(h.clipAt(room).currentLabel(), "bg1");
    h.tap(room + "/hitobj1");  // used on the door
    EXPECT_FALSE(h.at(room + "/inventory/obj1").visible);
    EXPECT_EQ(h.clipAt(room + "/door_mc").currentFrame(), 2);
}

TEST_F(RemoteHosting, AGoodModuleIsFetchedHostedAndItsClockCounts) {
    serve(12, module(12));
    h.enterLevel(3);
    orv::Clip* builtIn = m().bgClip();
    m().gotoPage("levelpage");
    h.enterLevel(12);
    EXPECT_TRUE(h.at("loader_mc").visible);
    EXPECT_EQ(host().numChildren(), 0);
    EXPECT_EQ(http->pending(), 1);

    testing::internal::CaptureStderr();
    waitDownloads();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(host().numChildren(), 1);
    EXPECT_EQ(host().getChildAt(0)->name, "level12");
    EXPECT_EQ(dynamic_cast<orv::TextField&>(h.at("cont_mc/level12/title_txt")).text, "Level 12");
    EXPECT_FALSE(h.at("loader_mc").visible);
    EXPECT_EQ(m().bgClip(), builtIn) << "bgClip is never set to a module";
    // Every test signs with a key of its own: a new module, so its library loads anew.
    EXPECT_TRUE(moduleCodeRan());
    const auto asked = requests();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/games/orvanel/level12.orvlevel"),
              asked.end());

    EXPECT_NE(m().tId[12], 0);
    h.wait(3000);
    EXPECT_EQ(m().timeCount[12], 3);
}

// Score clocks 11 to 14 save before they score; the room saves first itself for 10 and 15. Either
// way one save, made before the score was set: the store has the time but no score.
TEST_F(RemoteHosting, PlayedToItsExitItSavesThenShowsItsScore) {
    struct Case {
        int level;
        double storedOpenLevels;
    };
    for (const Case c : {Case{12, 15}, Case{15, 16}}) {
        SCOPED_TRACE(c.level);
        serve(c.level, module(c.level));
        h.enterLevel(c.level);
        waitDownloads();
        const std::string room = "cont_mc/level" + std::to_string(c.level);
        h.wait(4000);
        const int flushesBefore = h.flushes();
        playToTheDoor(h, room);
        h.frames(2);  // the door opens; its last frame ends the level
        EXPECT_FALSE(h.at("options").visible);
        EXPECT_EQ(h.flushes(), flushesBefore + 1);
        EXPECT_EQ(m().gameScore[static_cast<size_t>(c.level)], 1250000);
        const std::string n = std::to_string(c.level);
        EXPECT_EQ(h.vantry().getNumber("timeCount" + n), 4);
        EXPECT_FALSE(h.vantry().has("gameScore" + n));
        EXPECT_EQ(h.vantry().getNumber("selectCnt"), c.storedOpenLevels);
        EXPECT_EQ(m().currentLabel(), "addlevel");
        h.wait(500);
        ASSERT_EQ(m().currentLabel(), "escapepage");
        EXPECT_EQ(dynamic_cast<orv::TextField&>(h.at("levelscore_txt")).text, "1250000");
        // The clock stopped with the score.
        h.wait(3000);
        EXPECT_EQ(m().timeCount[static_cast<size_t>(c.level)], 4);
        h.tap("nextbtnn");
    }
}

TEST_F(RemoteHosting, EveryVisitBuildsAFreshRoomFromTheSameModule) {
    serve(12, module(12));
    h.enterLevel(12);
    waitDownloads();
    h.tap("cont_mc/level12/hit1");
    h.tap("cont_mc/level12/object1");
    leaveThroughOptions();

    testing::internal::CaptureStderr();
    h.enterLevel(12);
    waitDownloads();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(host().numChildren(), 1);
    EXPECT_FALSE(h.at("cont_mc/level12/inventory/obj1").visible);
    h.tap("cont_mc/level12/hit1");
    EXPECT_TRUE(h.at("cont_mc/level12/object1").visible) << "the old visit's progress came back";
}

TEST_F(RemoteHosting, AModuleThatArrivesAfterItsVisitIsDropped) {
    serve(12, module(12));
    m().URLArray[12] = addressUnder("slow/", 12);
    h.enterLevel(12);
    leaveThroughOptions();
    testing::internal::CaptureStderr();
    waitDownloads();  // delivered while the level-select page shows
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(moduleCodeRan()) << "a dropped module was loaded";

    h.enterLevel(4);
    h.wait(2000);
    ASSERT_EQ(host().numChildren(), 1);
    EXPECT_EQ(host().getChildAt(0)->name, "level4");
    EXPECT_EQ(m().tId[12], 0);
    EXPECT_EQ(m().timeCount[12], 0);
}

TEST_F(RemoteHosting, LeavingAndComingBackDuringADownloadHostsOneRoom) {
    serve(12, module(12));
    m().URLArray[12] = addressUnder("slow/", 12);
    h.enterLevel(12);
    leaveThroughOptions();
    h.enterLevel(12);
    waitDownloads();
    EXPECT_EQ(host().numChildren(), 1);
    EXPECT_FALSE(h.at("loader_mc").visible);
}

TEST_F(RemoteHosting, EntrySixteenFetchesNothing) {
    m().selectCnt = 16;
    h.enterLevel(16);
    h.wait(1000);
    EXPECT_EQ(http->pending(), 0);
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(h.at("loader_mc").visible);
    leaveThroughOptions();
}

}  // namespace
