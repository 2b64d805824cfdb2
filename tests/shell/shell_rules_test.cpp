// The shell's pure rules: scores, totals, time text, the loading counter, the strip pages and
// the level-module addresses.
#include <gtest/gtest.h>

#include <climits>

#include "shell/level_modules.h"
#include "shell/level_strip.h"
#include "shell/loading_counter.h"
#include "shell/scores.h"

namespace {

// The score is 5,000,000 divided by the seconds, with the fraction dropped: 3 seconds give 1666666
// and 300 give 16666. From 5,000,001 seconds on the quotient is 0. Zero seconds also score 0, a
// case that must be caught before the division.
TEST(Score, FromSeconds) {
    struct Case {
        int seconds;
        int score;
    };
    const Case cases[] = {
        {0, 0},       {1, 5000000}, {3, 1666666}, {300, 16666},
        {15625, 320}, {5000000, 1}, {5000001, 0}, {INT_MAX, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(scoreFromSeconds(c.seconds), c.score) << c.seconds;
}

TEST(Score, OnlyClocksElevenToFourteenSaveFirst) {
    for (int n = 1; n <= kClockCount; ++n) EXPECT_EQ(scoringSavesFirst(n), n >= 11 && n <= 14) << n;
}

// The clocks above 15 hold values here too, so a total that ran over the whole array would exceed
// 120.
TEST(Score, TotalsCountLevelsOneToFifteenOnly) {
    PerLevel v{};
    for (int n = 1; n <= kClockCount; ++n) v[static_cast<size_t>(n)] = n;
    EXPECT_EQ(totalOfLevels(v), 120);  // 1 + ... + 15
    // Fifteen times INT_MAX does not fit an int. The total has to stop at INT_MAX instead of
    // wrapping to a negative number.
    v.fill(INT_MAX);
    EXPECT_EQ(totalOfLevels(v), INT_MAX);
}

// Minutes are not carried into hours: 6000 seconds are 100 minutes and read "100:00". Two digits
// are the least width of each part, not the most.
TEST(Score, MinutesSecondsText) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{725, "12:05"},  {59, "00:59"},   {0, "00:00"},
                          {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}};
    for (const Case& c : cases) EXPECT_EQ(minutesSecondsText(c.seconds), c.text) << c.seconds;
}

// 1 of 200 is 0.5 percent and rounds to 1, while 1 of 300 is about 0.33 and rounds to 0. A total
// of zero counts as fully loaded, so nothing is divided by it.
TEST(LoadingCounter, PercentRoundsHalvesUp) {
    struct Case {
        uint64_t loaded, total;
        int percent;
    };
    const Case cases[] = {{0, 0, 100}, {0, 100, 0}, {50, 100, 50},  {1, 200, 1},
                          {1, 300, 0}, {2, 3, 67},  {100, 100, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(loadedPercent({c.loaded, c.total}), c.percent) << c.loaded << "/" << c.total;
}

// The loop goes on for 50 frames after completion, to show that the step returns true on frame 100
// and not again while `loadingVar` stays set.
TEST(LoadingCounter, CountsOnePerFrameAndCompletesOnce) {
    int loadedval = 0, txtPerct = 0;
    bool loadingVar = false;
    int completedAt = 0;
    for (int frame = 1; frame <= 150; ++frame)
        if (loadingCounterStep(loadedval, txtPerct, loadingVar, {10, 10})) {
            EXPECT_EQ(completedAt, 0) << "completed twice";
            completedAt = frame;
        }
    EXPECT_EQ(completedAt, 100);
    EXPECT_EQ(loadedval, 100);
    EXPECT_TRUE(loadingVar);
}

// Half the content caps the counter at 50, however many frames pass. Once all of it is there, the
// counter still climbs by one a frame from 50 to 100.
TEST(LoadingCounter, WaitsForTheRealPercentage) {
    int loadedval = 0, txtPerct = 0;
    bool loadingVar = false;
    for (int frame = 0; frame < 200; ++frame)
        EXPECT_FALSE(loadingCounterStep(loadedval, txtPerct, loadingVar, {1, 2}));
    EXPECT_EQ(loadedval, 50);
    EXPECT_EQ(txtPerct, 50);
    // The call that completes ends the loop without being counted, hence the + 1 in the check.
    int frames = 0;
    while (!loadingCounterStep(loadedval, txtPerct, loadingVar, {2, 2})) ++frames;
    EXPECT_EQ(frames + 1, 50);
}

// Two levels share a page: levels 1 and 2 give page 1, levels 15 and 16 give page 8. A level
// outside 1 to 16 has no page, and the result is empty.
TEST(LevelStrip, PageOfEveryLevel) {
    for (int lev = 1; lev <= 16; ++lev) EXPECT_EQ(stripPageOfLevel(lev), (lev + 1) / 2) << lev;
    EXPECT_FALSE(stripPageOfLevel(0));
    EXPECT_FALSE(stripPageOfLevel(17));
}

// The first page sits at 60, off the pattern of -1000 per page that the others follow. The way
// back from a position to a page needs an exact match, so -999.5 yields no page instead of the
// nearest one.
TEST(LevelStrip, PagePositions) {
    const double xs[] = {60, -1000, -2000, -3000, -4000, -5000, -6000, -7000};
    for (int p = 1; p <= kStripPages; ++p) {
        EXPECT_EQ(stripPageX(p), xs[p - 1]);
        EXPECT_EQ(stripPageAt(xs[p - 1]), p);
    }
    EXPECT_FALSE(stripPageAt(0));
    EXPECT_FALSE(stripPageAt(-999.5));
    EXPECT_FALSE(stripPageAt(59.999));
}

// The map is ordered by level number, so its first and last keys give the range. Six entries from
// 10 to 15 leave no gap.
TEST(LevelModules, AddressesOfLevelsTenToFifteenOnly) {
    auto urls = levelModuleAddresses("https://levels.example/");
    ASSERT_EQ(urls.size(), 6u);
    EXPECT_EQ(urls.begin()->first, 10);
    EXPECT_EQ(urls.rbegin()->first, 15);
    EXPECT_EQ(urls.at(12),
              std::string("https://levels.example/games/orvanel/level12") + kLevelModuleExtension);
    EXPECT_EQ(urls.count(16), 0u);
    EXPECT_EQ(urls.count(9), 0u);
}

}  // namespace
