/*
 * Runs three moving tracks that the player stops with well-timed presses. The constructor looks up
 * the clips and schedules the arming, which starts the movers and gives the buttons one shared
 * handler. A press goes through the gate flag and the track's frame window to that track's hit
 * mark. When the last mark is set, the hand-off locks the buttons and changes the scene.
 */
#include "timing_puzzle.h"

#include "engine/names.h"
#include "platform/runtime.h"
#include "puzzles/puzzle_host_access.h"

namespace {

constexpr int kArmingMs = 100;

// When each mover starts after the arming, the frames of its window (both ends in), and the
// frame a hit stops it on.
struct Track {
    int startMs;
    int first;
    int last;
    int stop;
};
// Track n uses row n - 1. A press on track 2 at frame 140 hits, being within 136 to 147, and moves
// the mover to 139; at 135 or 148 it does nothing.
constexpr Track kTrack[puzzleimove::kTracks] = {
    {0, 91, 101, 96},
    {1000, 136, 147, 139},
    {3000, 63, 68, 68},
};

// No delay: the third hit opens the door inside its own press.
puzzles::HandOff handOffSteps() {
    using namespace puzzles;
    return {.atDetection = {step::lock()},
            .delayMs = 0,
            .delayed = {step::setFlag("openanimation"), step::consume("freefun4"),
                        step::scene("s11"), step::interstitial()}};
}

}  // namespace

puzzleimove::puzzleimove() : solution_(std::make_shared<puzzles::SolutionState>(1, false)) {
    for (int n = 1; n <= kTracks; ++n) {
        // The results are dropped: the lookups are here so that a missing clip shows at creation,
        // not at the first press.
        mover(n);
        button(n);
    }
    press_ = orv::Handler(this, "press", [this](orv::Event& e) { click_fun1(e); }).ownedBy(this);
    // The delays belong to the puzzle: once its scene is left they do nothing.
    orv::setTimeout(this, kArmingMs, [this] { buttonfunc(); });
}

orv::Clip& puzzleimove::mover(int track) const {
    std::string n = std::to_string(track);
    return need<orv::Clip>("puz" + n + "/k" + n);
}

orv::DisplayObject& puzzleimove::button(int track) const {
    std::string n = std::to_string(track);
    return need("puz" + n + "/b" + n);
}

void puzzleimove::buttonfunc() {
    for (int n = 1; n <= kTracks; ++n) {
        const Track& t = kTrack[n - 1];
        if (t.startMs == 0)
            mover(n).gotoAndPlay(2);
        else
            orv::setTimeout(this, t.startMs, [this, n] { mover(n).gotoAndPlay(2); });
        orv::DisplayObject& b = button(n);
        b.buttonMode = true;
        b.addEventListener(orv::EventType::MouseDown, press_);
    }
}

void puzzleimove::click_fun1(orv::Event& e) {
    if (!e.currentTarget) return;
    int n = engine::numberAfter(e.currentTarget->name, "b");
    if (n < 1 || n > kTracks) return;
    if (!puzzles::requireHost(*this).flag("use2")) return;
    const Track& t = kTrack[n - 1];
    orv::Clip& k = mover(n);
    int frame = k.currentFrame();
    if (frame < t.first || frame > t.last) return;
    // Each stop frame lies inside its own window, so a second press on a stopped track only
    // repeats the same hit.
    count_[static_cast<size_t>(n - 1)] = true;
    k.gotoAndStop(t.stop);
    outfun();
}

void puzzleimove::outfun() {
    for (bool c : count_)
        if (!c) return;
    // The steps are the same for every puzzle object and built once; solution_ belongs to this
    // one.
    static const puzzles::HandOff steps = handOffSteps();
    puzzles::PuzzleSide side;
    side.puzzle = this;
    side.lock = [this](int, bool keepHandCursor) { lockButtons(keepHandCursor); };
    puzzles::onSolution(steps, puzzles::Gate{}, puzzles::requireHost(*this), std::move(side),
                        solution_, 0);
}

void puzzleimove::lockButtons(bool keepHandCursor) {
    for (int n = 1; n <= kTracks; ++n) {
        orv::DisplayObject& b = button(n);
        // This must be the handler buttonfunc added, or the presses would stay connected.
        b.removeEventListener(orv::EventType::MouseDown, press_);
        b.buttonMode = keepHandCursor;
    }
}
