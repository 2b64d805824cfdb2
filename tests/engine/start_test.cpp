// The start operation on the probe levels, one per engine variant.
#include "engine_fixture.h"
#include "nature/random_number.h"
#include "platform/text_field.h"

namespace {

struct Variant {
    char probe;
    // The argument the level is expected to pass to startScoreClock, so probe b must leave
    // "startScoreClock3" in the shell's record.
    int number;
    const char* closeUp;  // a close-up scene of the probe
};
const Variant kVariants[] = {{'a', 1, "s2"}, {'b', 3, "page1"}, {'c', 4, "zoom1"}, {'d', 6, "s5"}};

class StartOperation : public EngineFixture, public ::testing::WithParamInterface<Variant> {
  protected:
    // The tests advance the clock themselves; otherwise the state between hosting a probe and its
    // start could not be observed.
    StartOperation() { settle_ = false; }
    const engine::LevelProfile& p() { return profile(); }
};

TEST_P(StartOperation, RunsAsTheLevelTimesIt) {
    auto v = GetParam();
    hostProbe(v.probe);
    auto timing = p().startTiming;
    // For these two timings the start must already have run when hostProbe returns, before any
    // wait.
    bool atOnce =
        timing == engine::StartTiming::AtOnce || timing == engine::StartTiming::AfterArming;
    EXPECT_EQ(level().started(), atOnce);
    if (timing == engine::StartTiming::Delay100) {
        // Checks both sides of the limit: at 99 ms the start is still pending, and one more
        // millisecond brings the total to 100 and runs it.
        wait(99);
        EXPECT_FALSE(level().started());
        wait(1);
    } else {
        // Advances no time but lets a start that is already due run; for the at-once timings it
        // must change nothing.
        wait(0);
    }
    EXPECT_TRUE(level().started());
    EXPECT_TRUE(level().fields.getBool(p().startGuard));
    EXPECT_EQ(shell.count("startScoreClock" + std::to_string(v.number)), 1);
    EXPECT_FALSE(shell.ophideClip->visible);
}

TEST_P(StartOperation, SetsTheLevelUpOnce) {
    auto v = GetParam();
    hostProbe(v.probe);
    // 150 ms is past the longest start delay tested here (100 ms), so one wait serves all four
    // variants.
    wait(150);
    auto& lv = level();
    EXPECT_EQ(lv.heldCount(), 0);
    EXPECT_EQ(lv.selectedItem(), 0);
    for (const auto& name : p().hideFirstStart) EXPECT_FALSE(lv.need(name).visible) << name;
    for (int i = 1; i <= p().icons; ++i) {
        auto& icon = lv.icon(i);
        EXPECT_TRUE(icon.hasEventListener(engine::eventOf(p().iconTap))) << i;
        EXPECT_EQ(icon.buttonMode, p().iconHandAtStart) << i;
        EXPECT_EQ(icon.tabEnabled, !p().iconsOutOfTabOrder) << i;
    }
    // The start stores each slot's x in a field numbered from 1, as a double; std::get throws if
    // the field holds another type.
    for (int k = 1; k <= p().slots; ++k) {
        EXPECT_DOUBLE_EQ(std::get<double>(lv.fields.get("xpos" + std::to_string(k))), lv.slot(k).x);
    }

    // Pick up two items, page on where the level can, leave and come back: the start sets
    // nothing up again.
    lv.pickUp(lv.need(p().pickupPrefix + "1"));
    // Two items are needed: item 2 on slot 2 shows that a later start neither empties the strip
    // nor moves an icon back.
    lv.pickUp(lv.need(p().pickupPrefix + "2"));
    for (int round = 0; round < 3; ++round) {
        lv.goTo(v.closeUp);
        lv.goTo(p().mainView);
        wait(150);
    }
    EXPECT_EQ(shell.count("startScoreClock" + std::to_string(v.number)), 1);
    EXPECT_EQ(lv.slotOf(1), 1);
    EXPECT_EQ(lv.slotOf(2), 2);
    EXPECT_EQ(lv.icon(2).x, lv.slot(2).x);
}

TEST_P(StartOperation, HidesItsBlockersOnEveryReturnAsTheVariantDoes) {
    auto v = GetParam();
    hostProbe(v.probe);
    wait(150);
    std::vector<std::string> blockers = {p().panelBlocker};
    if (!p().animationBlocker.empty()) blockers.push_back(p().animationBlocker);
    // Everything is shown by hand first, so a blocker found hidden afterwards can only have been
    // hidden by the return to the main view.
    for (auto& b : blockers) level().show(b, true);
    shell.ophideClip->visible = true;
    level().goTo(v.closeUp);
    level().goTo(p().mainView);
    wait(150);
    EXPECT_FALSE(shell.ophideClip->visible);
    for (auto& b : blockers) {
        // The profile decides which way the check goes: a blocker listed in hideEveryStart must be
        // hidden again, and one that isn't must still be visible.
        bool hidden = std::count(p().hideEveryStart.begin(), p().hideEveryStart.end(), b) > 0;
        EXPECT_EQ(level().need(b).visible, !hidden) << b;
    }
}

TEST_P(StartOperation, ANewVisitStartsAgainWithAnEmptyStrip) {
    auto v = GetParam();
    hostProbe(v.probe);
    wait(150);
    level().pickUp(level().need(p().pickupPrefix + "1"));
    leave();
    hostProbe(v.probe);
    wait(150);
    // The shell's record spans both visits, so the count is 2, while the strip and the taken flag
    // belong to the new level object and start out clear.
    EXPECT_EQ(shell.count("startScoreClock" + std::to_string(v.number)), 2);
    EXPECT_EQ(level().heldCount(), 0);
    EXPECT_FALSE(level().flag(p().takenPrefix + "1"));
}

TEST_P(StartOperation, GivesTheArrowsTheVariantsStartLook) {
    auto v = GetParam();
    hostProbe(v.probe);
    wait(150);
    auto& next = level().need(p().nextArrow);
    auto& prev = level().need(p().prevArrow);
    // The probe content authors both arrows at alpha 1, except probe D's at 0.5.
    double expected = p().arrowStart == engine::ArrowStart::Dim058  ? 0.58
                      : p().arrowStart == engine::ArrowStart::Dim05 ? 0.5
                      : v.probe == 'd'                              ? 0.5
                                                                    : 1.0;
    EXPECT_DOUBLE_EQ(next.alpha, expected);
    EXPECT_DOUBLE_EQ(prev.alpha, expected);
    EXPECT_TRUE(level().need(p().nextBlocker).visible);
    EXPECT_TRUE(level().need(p().prevBlocker).visible);
}

TEST_P(StartOperation, RunsTheLevelClockWhereTheLevelHasOne) {
    auto v = GetParam();
    hostProbe(v.probe);
    wait(150);
    // With the 150 ms before it this makes 5150 ms, which the clock must show as 5 whole seconds,
    // "00:05".
    wait(5000);
    if (p().levelClock) {
        EXPECT_EQ(level().levelClockSeconds(), 5);
        EXPECT_EQ(level().need<orv::TextField>("time_txt").text, "00:05");
    } else {
        EXPECT_FALSE(level().exists("time_txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Probes, StartOperation, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(1, info.param.probe); });

TEST_F(EngineFixture, LevelThreeDrawsANewShuffleForEveryLevelObject) {
    // The scripted draws pin the shuffle: 0.0 must put 1 in front and 0.99 must put 16 there. A
    // list kept from the first visit would still begin with 1.
    random = orv::ScriptedRandom({0.0});
    hostProbe('b');
    auto first = level().list("ranArray");
    EXPECT_EQ(first.front(), 1);
    leave();
    random = orv::ScriptedRandom({0.99});
    hostProbe('b');
    auto second = level().list("ranArray");
    EXPECT_EQ(second.front(), 16);
    EXPECT_THROW(level().list("noSuchList"), orv::UnknownField);
}

}  // namespace
