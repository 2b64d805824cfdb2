/*
 * Describes five puzzles as data for two shared puzzle classes; the constructors only fill in
 * tiles or dials, start faces, target, gate and hand-off. A hand-off has steps run when the
 * solution is detected and steps run after delayMs. Four puzzles lock at detection, while d3puz3
 * does so in its delayed part. In the three panel puzzles the delayed part also moves the opener
 * to frame 3, parks the panel and removes the opener's listener.
 */
#include "rooms/level2/puzzles.h"

#include "engine/panel_def.h"
#include "rooms/level2/level2.h"

namespace {

namespace step = puzzles::step;
using puzzles::StartFaces;
using puzzles::Step;

// Where a solved puzzle's panel is left: off view, away from where a closed panel rests.
constexpr double kParkedX = 581.25;
constexpr double kParkedY = 1329.4;

// The solved opener no longer opens its panel.
template <auto Method>
Step forgetOpener(const char* opener) {
    // The handler to remove is built again from Method and the level, so Method must be the one
    // the opener was given. The lambda keeps the bare pointer, so the text must outlive the step,
    // as the string literals passed here do.
    return step::extra([opener](PuzzleHost& host) {
        auto* level = dynamic_cast<level2*>(&host);
        if (!level) return;
        if (auto* o = level->find(opener))
            o->removeEventListener(orv::EventType::MouseDown, orv::on<Method>(level));
    });
}

std::vector<int> oneToSixteen() {
    std::vector<int> v;
    for (int k = 1; k <= 16; ++k) v.push_back(k);
    return v;
}

}  // namespace

// Tiles 1, 3 and 5 start with their own pieces, while tile 2 starts with piece 12. The start list
// must hold each of 1 to 16 once, since swapping only moves pieces about and could never bring in
// a missing one.
d2puz1::d2puz1()
    : TileSwapClip({
          .stages = {{
              .tiles = {"", "p", 16},
              .start = StartFaces::fixed({1, 12, 3, 14, 5, 8, 2, 13, 4, 15, 6, 16, 7, 11, 9, 10}),
              .target = oneToSixteen(),
              .handOff = {.atDetection = {step::lock(), step::interstitial()},
                          .delayMs = 100,
                          .delayed = {step::hide("stop_mc"), step::setFlag("a1"),
                                      step::toFrame("puzzle1_mc", 3),
                                      step::place("puz1_mc", kParkedX, kParkedY),
                                      forgetOpener<&level2::puzzle_fun>("puzzle1_mc")}},
          }},
          .tap = puzzles::TapEvent::Press,
      }) {}

// The round brackets make the target sixteen entries of 1; braces would make it the two entries 16
// and 1. Tiles 1, 7 and 16 already start on face 1.
d2puz2::d2puz2()
    : DialLockClip({
          .rows = {{.dials = {"", "p", 16},
                    .faces = {4},
                    .start = StartFaces::fixed({1, 3, 2, 4, 2, 4, 1, 3, 4, 3, 2, 3, 4, 3, 2, 1}),
                    .target = std::vector<int>(16, 1)}},
          .tap = puzzles::TapEvent::Click,
          .handOff = {.atDetection = {step::lock(), step::interstitial()},
                      .delayMs = 100,
                      .delayed = {step::setFlag("a2"), step::toFrame("puzzle2_mc", 3),
                                  step::hide("stop_mc"), step::place("puz2_mc", kParkedX, kParkedY),
                                  forgetOpener<&level2::puzzle1_fun>("puzzle2_mc")}},
      }) {}

// Taps in the first 100 ms still turn tiles; the lock and the interstitial request come then,
// the rest 100 ms later.
d3puz3::d3puz3()
    : DialLockClip({
          .rows = {{.dials = {"", "p", 16},
                    .faces = {3},
                    .start = StartFaces::fixed({1, 3, 2, 3, 2, 1, 1, 3, 2, 3, 2, 2, 1, 2, 1, 3}),
                    .test = puzzles::SolvedTest::AllEqual}},
          .tap = puzzles::TapEvent::Click,
          .handOff = {.delayMs = 100,
                      .delayed = {step::lock(), step::interstitial(), step::wait(100),
                                  step::setFlag("a5"), step::hide("stop_mc"),
                                  step::toFrame("puzzle3_mc", 3),
                                  step::place("puz3_mc", kParkedX, kParkedY),
                                  forgetOpener<&level2::puzzle2_fun>("puzzle3_mc")}},
      }) {}

// Solved before the note on the wall was seen, it locks and asks for the interstitial, and
// the drawer stays shut until the lock is made anew (the next entry to "s6").
d2puz4::d2puz4()
    : DialLockClip({
          .rows = {{.dials = {"", "n", 3}, .faces = {3}, .target = {3, 1, 2}}},
          .tap = puzzles::TapEvent::Click,
          .gate = {{"a29"}, puzzles::GateTest::AtHandOff},
          .handOff = {.atDetection = {step::lock(), step::interstitial()},
                      .delayMs = 100,
                      .delayed = {step::setFlag("a6"), step::scene("s5")}},
      }) {}

// A tap on wheel 5 turns 2, 5 and 8 together, so wheels in a column keep their offsets to one
// another. The three target values belong to wheels 1 to 3. Taking item 13 away is a delayed step,
// so the note is spent only once the lock is solved.
d2puz5::d2puz5()
    : DialLockClip({
          .rows = {{.dials = {"", "p", 9},
                    .faces = {10},
                    .coupled = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}},
                    .target = {6, 1, 9}}},
          .tap = puzzles::TapEvent::Press,
          .gate = {{"temp13"}, puzzles::GateTest::Both},
          .handOff = {.atDetection = {step::lock(), step::interstitial()},
                      .delayMs = 100,
                      .delayed = {step::removeItem(13), step::setFlag("a15"),
                                  step::toFrame("panel3_mc/obj1_mc", 3)}},
      }) {}
