#include <gtest/gtest.h>

#include "platform/clip.h"
#include "platform/runtime.h"

TEST(Timeline, EmptyClipHasOneFrame) {
    orv::Runtime rt;
    auto c = std::make_shared<orv::Clip>();
    EXPECT_EQ(c->totalFrames(), 1);
}
