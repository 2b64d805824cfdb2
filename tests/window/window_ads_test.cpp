/*
 * Exercises the window's ads with a clock the test moves by hand. The parameterised cases run once
 * per ad kind through member pointers, walking the path of load, waiting time, show and close, and
 * checking which input the overlay keeps from the game. Pointer and key calls return true when the
 * ad took the event. Banners are tested apart, since they take no input.
 */
#include "platform/sdl/window_ads.h"

#include <gtest/gtest.h>

namespace {

// Interstitials and videos behave alike: each case runs for both.
struct Kind {
    const char* name;
    bool (orv::WindowAds::*ready)();
    void (orv::WindowAds::*show)();
    void (orv::WindowAds::*load)(const std::string&);
    orv::WindowAds::Overlay overlay;
};

void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

const Kind kKinds[] = {
    {"interstitial", &orv::WindowAds::isInterstitialReady, &orv::WindowAds::showInterstitial,
     &orv::WindowAds::loadInterstitial, orv::WindowAds::Overlay::Interstitial},
    {"video", &orv::WindowAds::isVideoReady, &orv::WindowAds::showVideo, &orv::WindowAds::loadVideo,
     orv::WindowAds::Overlay::Video},
};

class WindowAdsTest : public ::testing::TestWithParam<Kind> {
  protected:
    int64_t now = 5000;
    // The lambda reads now at each call, so adding to it is how a test lets time pass. It is
    // declared before ads and therefore has its value when ads is constructed.
    orv::WindowAds ads{2000, [this] { return now; }};
    bool ready() { return (ads.*GetParam().ready)(); }
    void show() { (ads.*GetParam().show)(); }
    void load() { (ads.*GetParam().load)("unit"); }
};

TEST_P(WindowAdsTest, ReadyTheSetTimeAfterALoad) {
    EXPECT_FALSE(ready());
    load();
    // One millisecond short of the 2000 given to the constructor.
    now += 1999;
    EXPECT_FALSE(ready());
    now += 1;
    EXPECT_TRUE(ready());
    now += 60000;
    EXPECT_TRUE(ready());
}

TEST_P(WindowAdsTest, ASecondLoadDoesNotPostponeReadiness) {
    load();
    now += 1500;
    load();
    // 1500 + 500 reaches 2000 counted from the first load; counted from the second, only 500 would
    // have passed.
    now += 500;
    EXPECT_TRUE(ready());
}

TEST_P(WindowAdsTest, ShowingBeforeReadyDoesNothing) {
    load();
    show();
    EXPECT_FALSE(ads.overlayShown());
    EXPECT_FALSE(ads.pointerDown());
}

TEST_P(WindowAdsTest, ShownAdTakesInputUntilATapClosesIt) {
    load();
    now += 2000;
    show();
    EXPECT_EQ(ads.overlay(), GetParam().overlay);
    EXPECT_FALSE(ready()) << "a shown ad needs a new load";
    EXPECT_TRUE(ads.pointerMove());
    // A release whose press went to the game before the ad appeared is taken, not a close.
    EXPECT_TRUE(ads.pointerUp());
    EXPECT_TRUE(ads.overlayShown());
    EXPECT_TRUE(ads.pointerDown());
    EXPECT_TRUE(ads.pointerUp());
    EXPECT_FALSE(ads.overlayShown());
    // With the ad gone, presses and releases go to the game again.
    EXPECT_FALSE(ads.pointerDown());
    EXPECT_FALSE(ads.pointerUp());
}

TEST_P(WindowAdsTest, BackKeyClosesTheShownAd) {
    EXPECT_FALSE(ads.backKey());
    load();
    now += 2000;
    show();
    EXPECT_TRUE(ads.backKey());
    EXPECT_FALSE(ads.overlayShown());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowAdsTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowAdsBanner, ShownWithItsSizeAndTakesNoTaps) {
    orv::WindowAds ads(0, [] { return int64_t{0}; });
    EXPECT_FALSE(ads.banner().shown);
    ads.showBanner("unit", 728, 90, orv::BannerPosition::BottomCentre);
    EXPECT_TRUE(ads.banner().shown);
    EXPECT_EQ(ads.banner().width, 728);
    EXPECT_EQ(ads.banner().height, 90);
    EXPECT_FALSE(ads.pointerDown());
}

}  // namespace
