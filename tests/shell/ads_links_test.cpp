// Advertising requests and outbound links.
#include <gtest/gtest.h>

#include "tests/shell/shell_harness.h"

namespace {

class AdsAndLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        h.settings.interstitialId = "inter-unit";
        h.settings.videoId = "video-unit";
        h.settings.rateLink = "https://store.example/orvanel";
        h.settings.moreGamesLink = "https://store.example/maker";
        h.settings.socialLink = "https://social.example/maker";
        h.startToTitle();
    }
    Mainclass& m() { return *h.main; }
    int opened(const std::string& url) {
        int n = 0;
        for (auto& u : h.links.opened()) n += u == url;
        return n;
    }
    void completion() {
        m().gotoPage("levelpage");
        m().gotoPage("escapepage");
    }
    ShellHarness h;
};

TEST_F(AdsAndLinks, InterstitialRequestsLoadUntilOneIsReady) {
    m().interAdFun();
    m().interAdFun();
    EXPECT_EQ(h.ads.count("interstitial-load"), 2);
    EXPECT_EQ(h.ads.count("interstitial-show"), 0);
    h.wait(h.settings.adReadyDelayMs);
    m().interAdFun();
    EXPECT_EQ(h.ads.count("interstitial-show"), 1);
    EXPECT_EQ(h.ads.count("interstitial-load"), 2);
}

TEST_F(AdsAndLinks, RewardedVideoOnTheFirstThirdAndFifthCompletions) {
    struct Step {
        int readyTests;  // after this completion
        int loads;
        int shows;
    };
    const Step steps[] = {{1, 1, 0}, {1, 1, 0}, {2, 1, 1}, {2, 1, 1}, {3, 2, 1}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        completion();
        EXPECT_EQ(m().videoCnt, static_cast<int>(i) + 2);
        EXPECT_EQ(h.ads.count("video-ready"), steps[i].readyTests) << "completion " << i + 1;
        EXPECT_EQ(h.ads.count("video-load"), steps[i].loads) << "completion " << i + 1;
        EXPECT_EQ(h.ads.count("video-show"), steps[i].shows) << "completion " << i + 1;
        h.wait(h.settings.adReadyDelayMs);
    }
}

TEST_F(AdsAndLinks, RateLinkFromEveryPageThatOffersIt) {
    h.tap("Rate_mc");
    EXPECT_EQ(opened(h.settings.rateLink), 1);
    completion();
    h.tap("Rate_mc");
    EXPECT_EQ(opened(h.settings.rateLink), 2);
    m().gotoAndStop(7);  // the game-end page opens it at once ...
    EXPECT_EQ(opened(h.settings.rateLink), 3);
    h.tap("Rate_mc");  // ... and on a tap
    EXPECT_EQ(opened(h.settings.rateLink), 4);
}

TEST_F(AdsAndLinks, MoreGamesLinkFromEveryPageThatOffersIt) {
    h.tap("play_btn");
    h.tap("more_btn");
    completion();
    h.tap("more_btn");
    m().gotoAndStop(7);
    h.tap("more_btn");
    EXPECT_EQ(opened(h.settings.moreGamesLink), 3);
    EXPECT_EQ(h.links.opened().size(), 4u);  // and the game-end page's rate link
}

TEST_F(AdsAndLinks, SocialButtonArmsItself) {
    h.tap("social_btn");
    EXPECT_EQ(opened(h.settings.socialLink), 1);
    EXPECT_TRUE(h.at("social_btn").buttonMode);
}

TEST(AdsAndLinksUnset, LinksTheBuildDoesNotConfigureOpenNothing) {
    ShellHarness h;
    h.startToTitle();
    h.tap("Rate_mc");
    h.tap("social_btn");
    h.main->gotoAndStop(7);
    EXPECT_TRUE(h.links.opened().empty());
    EXPECT_EQ(h.links.refused(), 0);
}

}  // namespace
