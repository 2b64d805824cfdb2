/*
 * Runs the game on two counters: shown_ numbers the markers as they appear and correct_ counts the
 * right presses. Frame 1's script draws the order of the places and a timer puts up the first
 * marker; after that, a right press schedules the next one. A marker carries its number as its
 * name, which is how a press on the newest is told from one on an older marker. The winning press
 * goes to the shared solution code and schedules no further marker.
 */
#include "lev3_puzzle7.h"

#include <array>
#include <string>

#include "platform/errors.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "puzzles/puzzle_host_access.h"
#include "puzzles/start_faces.h"

namespace {

constexpr int kToWin = 11;
constexpr int kFirstMs = 100;
constexpr int kNextMs = 200;
constexpr int kLostMs = 100;
constexpr int kLostFrame = 3;

// Place i (1 .. 15) of a marker, in the game's own coordinates; index 0 is not a place.
constexpr std::array<double, 16> kX = {0,   -50, -100, -140, -180, -160, -30, -70,
                                       -10, 120, 90,   10,   30,   50,   100, 70};
constexpr std::array<double, 16> kY = {0,  50, 100, 90,  90,  20,  50,  80,
                                       90, 80, -10, -50, -90, -80, -70, -90};

const char* const kMarker = "red_dot";
const char* const kHighlight = "white_mc";

puzzles::HandOff winHandOff() {
    return {.atDetection = {puzzles::step::interstitial()},
            .delayMs = 500,
            .delayed = {puzzles::step::setFlag("open4"),
                        puzzles::step::toFrame("panel3/tablet/tablet_screen", 4)}};
}

}  // namespace

lev3_puzzle7::lev3_puzzle7()
    : press_(orv::Handler(this, "dot", [this](orv::Event& e) { pressed(e); }).ownedBy(this)),
      win_(std::make_shared<puzzles::SolutionState>(1, false)) {
    need<orv::Clip>(kHighlight);
    // Fails while the puzzle is being built, not later when the first marker is due.
    if (!orv::library().symbol(kMarker))
        throw orv::ContentError("the dot game's marker symbol '" + std::string(kMarker) +
                                "' is not in the content");
    addFrameScript(1, [this] {
        stop();
        begin();
    });
}

void lev3_puzzle7::begin() {
    // A filled order_ means the game has begun, so entering frame 1 again neither redraws the
    // places nor starts a second timer.
    if (!order_.empty()) return;
    order_ = puzzles::drawShuffle(1, 15);
    orv::setTimeout(this, kFirstMs, [this] { showMarker(); });
}

void lev3_puzzle7::showMarker() {
    if (shown_ >= static_cast<int>(order_.size())) return;
    ++shown_;
    // shown_ counts from 1 and order_ from 0: for the third marker, order_[2] = 9 gives the point
    // (120, 80).
    auto place = static_cast<size_t>(order_[static_cast<size_t>(shown_ - 1)]);
    orv::DisplayPtr marker = orv::library().create(kMarker);
    marker->name = std::to_string(shown_);
    marker->x = kX.at(place);
    marker->y = kY.at(place);
    marker->buttonMode = true;
    marker->addEventListener(orv::EventType::MouseDown, press_);
    addChild(std::move(marker));
}

void lev3_puzzle7::pressed(orv::Event& e) {
    // correct_ stays at 11 after the win, so later presses end here.
    if (correct_ >= kToWin || !e.currentTarget) return;
    // With shown_ at 4, a press on the marker named "3" loses.
    if (e.currentTarget->name != std::to_string(shown_)) {
        orv::setTimeout(this, kLostMs, [this] {
            if (auto* screen = dynamic_cast<orv::Clip*>(parent())) screen->gotoAndStop(kLostFrame);
        });
        return;
    }
    ++correct_;
    if (correct_ < kToWin) {
        need<orv::Clip>(kHighlight).gotoAndStop(2);
        orv::setTimeout(this, kNextMs, [this] { showMarker(); });
        return;
    }
    puzzles::PuzzleSide side;
    side.puzzle = this;
    puzzles::onSolution(winHandOff(), {}, puzzles::requireHost(*this), side, win_, 0);
}
