/*
 * Checks how generateRandom orders a range of integers and how randomize reorders a vector.
 * Scripted draws pin exact orders, while seeded draws check frequencies and completeness over many
 * runs. Both functions take their randomness from the runtime's services, so a test installs its
 * generator there before calling them.
 */
#include "nature/random_number.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/random.h"
#include "platform/runtime.h"

namespace {

using nature::randomNumber;

class Shuffle : public ::testing::Test {
  protected:
    // The service holds only a raw pointer; the fixture owns the generator, so the pointer is set
    // again each time the old one is replaced.
    void draws(std::vector<double> u) {
        scripted = std::make_unique<orv::ScriptedRandom>(std::move(u));
        rt.services().random = scripted.get();
    }
    orv::Runtime rt;
    std::unique_ptr<orv::ScriptedRandom> scripted;
};

// Each draw u takes index round(u x (left - 1)) from the numbers still left. For 1..3 with 0.75,
// 0.99, 0.0: 1.5 rounds to 2 and takes 3, 0.99 rounds to 1 and takes 2, then 1 remains. A script
// of one value keeps supplying it, as the 1..16 case needs.
TEST_F(Shuffle, TakesTheRoundedIndexOfWhatIsLeft) {
    struct Case {
        int lo, hi;
        std::vector<double> u;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {5, 5, {0.9}, {5}},
        {4, 3, {0.5}, {}},
        {1, 2, {0.0, 0.0}, {1, 2}},
        {1, 2, {0.5, 0.0}, {2, 1}},  // 0.5 x 1 rounds half up
        {1, 2, {0.49, 0.0}, {1, 2}},
        {1, 3, {0.25, 0.0, 0.0}, {2, 1, 3}},  // 0.25 x 2 = 0.5 rounds up to the middle
        {1, 3, {0.24, 0.0, 0.0}, {1, 2, 3}},
        {1, 3, {0.75, 0.99, 0.0}, {3, 2, 1}},
        {1, 16, {0.99}, {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {-2, 1, {0.0}, {-2, -1, 0, 1}},
    };
    for (const Case& c : cases) {
        draws(c.u);
        EXPECT_EQ(randomNumber::generateRandom(c.lo, c.hi), c.expected)
            << c.lo << ".." << c.hi << " first draw " << c.u.front();
    }
}

TEST_F(Shuffle, OrdersOfThreeFollowTheUnevenDraw) {
    // 2,1,3 and 2,3,1 come with probability 1/4 each, the other four orders with 1/8 each.
    orv::SeededRandom seeded(7);
    rt.services().random = &seeded;
    std::map<std::vector<int>, int> seen;
    const int draws = 80000;
    for (int i = 0; i < draws; ++i) ++seen[randomNumber::generateRandom(1, 3)];
    // The loop below visits only orders that occurred, so a missing one has to be caught here.
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [order, n] : seen) {
        // The first index is 1 for u from 0.25 up to 0.75, half of all draws; the next draw splits
        // that evenly into two orders.
        double expected = order[0] == 2 ? 0.25 : 0.125;
        EXPECT_NEAR(static_cast<double>(n) / draws, expected, 0.01) << order[0] << order[1];
    }
}

TEST_F(Shuffle, EndsOfSixteenComeFirstHalfAsOften) {
    orv::SeededRandom seeded(11);
    rt.services().random = &seeded;
    std::map<int, int> first;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++first[randomNumber::generateRandom(1, 16).front()];
    for (int v = 1; v <= 16; ++v) {
        // Rounding u x 15 gives each end index an interval of 0.5/15 = 1/30, and each inner index
        // 1/15.
        double expected = (v == 1 || v == 16) ? 1.0 / 30 : 1.0 / 15;
        EXPECT_NEAR(static_cast<double>(first[v]) / draws, expected, 0.004) << v;
    }
}

TEST_F(Shuffle, EveryNumberOnceWhateverTheDraws) {
    orv::SeededRandom seeded(3);
    rt.services().random = &seeded;
    for (int i = 0; i < 200; ++i) {
        auto r = randomNumber::generateRandom(4, 11);
        // Sorting removes the order, so the comparison fails on a duplicate or a gap alone.
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    }
}

TEST_F(Shuffle, RandomizeDropsALeadingPlaceholder) {
    // A draw of 0 takes the first element left, so the order stays and only the dropped element
    // shows.
    draws({0.0});
    EXPECT_EQ(randomNumber::randomize(std::vector<std::string>{"", "a", "b", "c"}),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(randomNumber::randomize(std::vector<int>{0, 7, 8}), (std::vector<int>{7, 8}));
    EXPECT_EQ(randomNumber::randomize(std::vector<int>{5, 7, 8}), (std::vector<int>{5, 7, 8}));
    EXPECT_EQ(randomNumber::randomize(std::vector<bool>{false, true}), (std::vector<bool>{true}));
    EXPECT_TRUE(randomNumber::randomize(std::vector<std::string>{""}).empty());
    EXPECT_TRUE(randomNumber::randomize(std::vector<int>{}).empty());
    // A placeholder later in the array is an element like any other.
    EXPECT_EQ(randomNumber::randomize(std::vector<int>{1, 0}), (std::vector<int>{1, 0}));
}

TEST_F(Shuffle, RandomizeFollowsTheDrawAndLeavesItsArgument) {
    // The placeholder goes first, leaving three elements: 0.99 x 2 rounds to index 2, which is
    // "c".
    draws({0.99, 0.0});
    std::vector<std::string> arr{"", "a", "b", "c"};
    EXPECT_EQ(randomNumber::randomize(arr), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(arr, (std::vector<std::string>{"", "a", "b", "c"}));
}

}  // namespace
