/*
 * Checks that random() draws from the source set in the run's services and gives 0 without one.
 * The scripted source plays back a list, and the seeded one repeats its sequence for an equal
 * seed.
 */
#include <gtest/gtest.h>

#include "platform/random.h"
#include "world.h"

namespace orv::test {
namespace {

TEST(Random, TheRunDrawsFromItsOneInjectedSource) {
    World w;
    EXPECT_EQ(orv::random(), 0);  // none injected: every draw is 0
    ScriptedRandom scripted({0.25, 0.5});
    w.rt.services().random = &scripted;
    EXPECT_EQ(orv::random(), 0.25);
    EXPECT_EQ(orv::random(), 0.5);
    EXPECT_EQ(orv::random(), 0.5);  // the last draw repeats
    EXPECT_EQ(scripted.drawn(), 3u);
    ZeroRandom zero;
    w.rt.services().random = &zero;
    EXPECT_EQ(orv::random(), 0);
}

TEST(Random, ASeedGivesTheSameDrawsEveryTimeAndAllBelowOne) {
    SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        double u = a.next();
        EXPECT_EQ(u, b.next());
        // Once a difference is found, the short-circuit stops drawing from c.
        differs = differs || u != c.next();
        EXPECT_GE(u, 0);
        EXPECT_LT(u, 1);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace orv::test
