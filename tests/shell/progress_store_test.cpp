// Reading, saving and refreshing the progress store, on an in-memory store.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/headless/memory_store.h"
#include "shell/progress_store.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Progress {
    int selectCnt = 15;
    PerLevel gameScore{};
    PerLevel timeCount{};
    ProgressFields fields() { return {selectCnt, gameScore, timeCount}; }
};

TEST(ProgressRead, OpenLevelCountMustBeAWholeNumberFromOneToSixteen) {
    struct Case {
        std::optional<double> stored;
        int field;
    };
    const Case cases[] = {{std::nullopt, 15}, {16, 16},   {1, 1},   {15, 15},   {0, 15},
                          {17, 15},           {15.5, 15}, {-3, 15}, {kNaN, 15}, {kInf, 15}};
    for (const Case& c : cases) {
        orv::MemoryStore store;
        if (c.stored) store.setNumber("selectCnt", *c.stored);
        Progress p;
        readProgress(store, p.fields());
        EXPECT_EQ(p.selectCnt, c.field) << (c.stored ? *c.stored : -999);
    }
}

TEST(ProgressRead, ScoresAndTimesMustBeWholeNumbersOfZeroOrMore) {
    struct Case {
        std::optional<double> stored;
        int field;  // the field starts at 7
    };
    const Case cases[] = {{std::nullopt, 7}, {0, 0},   {1234, 1234}, {2147483647.0, 2147483647},
                          {-1, 7},           {2.5, 7}, {3e9, 7},     {kNaN, 7},
                          {-kInf, 7}};
    for (const Case& c : cases) {
        orv::MemoryStore store;
        if (c.stored) {
            store.setNumber("gameScore4", *c.stored);
            store.setNumber("timeCount18", *c.stored);
        }
        Progress p;
        p.gameScore[4] = 7;
        p.timeCount[18] = 7;
        readProgress(store, p.fields());
        EXPECT_EQ(p.gameScore[4], c.field) << (c.stored ? *c.stored : -999);
        EXPECT_EQ(p.timeCount[18], c.field) << (c.stored ? *c.stored : -999);
    }
}

TEST(ProgressSave, OpenLevelCount) {
    struct Case {
        std::optional<double> stored;
        int field;
        int lev;
        int fieldAfter;
        std::optional<double> storedAfter;
    };
    const Case cases[] = {
        {std::nullopt, 15, 1, 15, 15},  // empty store: levels 1 .. 14 keep 15 open
        {std::nullopt, 15, 14, 15, 15},
        {std::nullopt, 15, 15, 16, 16},  // finishing level 15 opens entry 16
        {15, 15, 15, 16, 16},
        {std::nullopt, 16, 3, 16, std::nullopt},  // at 16 the count is never written again
        {12, 15, 3, 12, 12},                      // the stored count is taken first
        {12, 15, 13, 14, 14},
        {20, 15, 3, 15, 15},  // a damaged stored count is ignored and replaced
    };
    for (const Case& c : cases) {
        orv::MemoryStore store;
        if (c.stored) store.setNumber("selectCnt", *c.stored);
        Progress p;
        p.selectCnt = c.field;
        saveProgress(store, c.lev, p.fields());
        std::string what = "stored " + std::to_string(c.stored.value_or(-1)) + ", field " +
                           std::to_string(c.field) + ", lev " + std::to_string(c.lev);
        EXPECT_EQ(p.selectCnt, c.fieldAfter) << what;
        EXPECT_EQ(store.getNumber("selectCnt"), c.storedAfter) << what;
    }
}

TEST(ProgressSave, ScoresAndTimesAreWriteOnce) {
    struct Case {
        std::optional<double> stored;
        int field;
        int fieldAfter;
        std::optional<double> storedAfter;
    };
    const Case cases[] = {
        {std::nullopt, 0, 0, std::nullopt},  // a field of 0 is neither read nor written
        {900, 0, 0, 900},
        {std::nullopt, 40, 40, 40},  // the first value above 0 is stored
        {25, 40, 25, 25},            // a stored value wins and comes back
        {0, 40, 0, 0},               // a stored 0 counts as stored
        {-5, 40, 40, 40},            // a damaged value is replaced
        {12.5, 40, 40, 40},
    };
    for (const Case& c : cases) {
        for (const char* prefix : {"gameScore", "timeCount"}) {
            orv::MemoryStore store;
            std::string key = std::string(prefix) + "6";
            if (c.stored) store.setNumber(key, *c.stored);
            Progress p;
            PerLevel& field = key[0] == 'g' ? p.gameScore : p.timeCount;
            field[6] = c.field;
            saveProgress(store, 6, p.fields());
            std::string what = key + ": stored " + std::to_string(c.stored.value_or(-1)) +
                               ", field " + std::to_string(c.field);
            EXPECT_EQ(field[6], c.fieldAfter) << what;
            EXPECT_EQ(store.getNumber(key), c.storedAfter) << what;
        }
    }
}

TEST(ProgressSave, CoversAllEighteenLevelsAndFlushesOnce) {
    orv::MemoryStore store;
    Progress p;
    for (int n = 1; n <= kClockCount; ++n) {
        p.gameScore[static_cast<size_t>(n)] = 100 + n;
        p.timeCount[static_cast<size_t>(n)] = n;
    }
    saveProgress(store, 1, p.fields());
    EXPECT_EQ(store.flushes(), 1);
    for (int n = 1; n <= kClockCount; ++n) {
        EXPECT_EQ(store.getNumber("gameScore" + std::to_string(n)), 100 + n);
        EXPECT_EQ(store.getNumber("timeCount" + std::to_string(n)), n);
    }
}

TEST(ProgressRefresh, ReloadsStoredScoresAndTimesOfLevelsOneToSeventeen) {
    orv::MemoryStore store;
    store.setNumber("gameScore3", 16666);
    store.setNumber("timeCount3", 300);
    store.setNumber("gameScore18", 9);
    store.setNumber("timeCount17", 70);
    store.setNumber("selectCnt", 16);
    Progress p;
    p.gameScore.fill(5);
    p.timeCount.fill(5);
    refreshProgress(store, p.fields());
    EXPECT_EQ(p.gameScore[3], 16666);
    EXPECT_EQ(p.timeCount[3], 300);
    EXPECT_EQ(p.timeCount[17], 70);
    EXPECT_EQ(p.gameScore[18], 5);  // the eighteenth is not reloaded
    EXPECT_EQ(p.gameScore[4], 5);   // absent keys leave the fields alone
    EXPECT_EQ(p.timeCount[1], 5);
    EXPECT_EQ(p.selectCnt, 15);
    EXPECT_EQ(store.flushes(), 0);
}

}  // namespace
