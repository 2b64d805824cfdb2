/*
 * Plays by two taps: one on a piece selects it and makes it glow, one on a place tries the
 * selected piece there. dummy1_ holds the selection between the taps, with 0 for none. What has
 * been placed is kept as flags on the host, not in this clip, and after a tap on a place those
 * flags decide whether the board is full. A full board sets open4 and goes by way of frame 3 to
 * the reward on frame 4.
 */
#include "rooms/level5/placement_game.h"

#include "platform/runtime.h"
#include "puzzles/clip_family.h"
#include "puzzles/puzzle_host_access.h"
#include "puzzles/reward_frame.h"

namespace level5 {

namespace {

constexpr int kFirstPiece = 11;
constexpr int kPieces = 25;
// Place T takes piece T + 4: the places are numbered from 7.
constexpr int kPlaceOffset = 4;
constexpr int kStepMs = 400;

const puzzles::ClipFamily kPieceClips{"", "p", kFirstPiece + kPieces - 1};
// The last place is 11 - 4 + 25 - 1 = 31, so places 7 to 31 pair with pieces 11 to 35.
const puzzles::ClipFamily kPlaceClips{"", "hitstobj", kFirstPiece - kPlaceOffset + kPieces - 1};

const orv::GlowFilter kYellowGlow{0xFFFF00, 5, 5, 5, 5, 5};

std::string useFlag(int piece) {
    return "use" + std::to_string(piece);
}

}  // namespace

airopuz::airopuz()
    : pieceTap_(
          orv::Handler(this, "piece tap", [this](orv::Event& e) { pieceTapped(e); }).ownedBy(this)),
      placeTap_(orv::Handler(this, "place tap", [this](orv::Event& e) {
                    placeTapped(e);
                }).ownedBy(this)) {
    addFrameScript(1, [this] {
        stop();
        armBoard();
    });
    addFrameScript(3, [this] { orv::setTimeout(this, kStepMs, [this] { gotoAndStop(4); }); });
    puzzles::armRewardFrame(*this, "thing1", 4);
}

void airopuz::armBoard() {
    dummy1_ = 0;
    for (int k = kFirstPiece; k < kFirstPiece + kPieces; ++k) {
        orv::Clip& piece = puzzles::needClip(*this, kPieceClips, k);
        piece.buttonMode = true;
        piece.addEventListener(orv::EventType::Click, pieceTap_);
        orv::Clip& place = puzzles::needClip(*this, kPlaceClips, k - kPlaceOffset);
        place.buttonMode = true;
        place.addEventListener(orv::EventType::Click, placeTap_);
    }
}

void airopuz::pieceTapped(orv::Event& e) {
    if (!e.currentTarget) return;
    int k = puzzles::numberInFamily(kPieceClips, *e.currentTarget);
    if (k < kFirstPiece) return;
    // Without this the piece selected before would go on glowing beside the new one.
    if (dummy1_ != 0) {
        for (int i = kFirstPiece; i < kFirstPiece + kPieces; ++i)
            puzzles::needClip(*this, kPieceClips, i).filters.clear();
        dummy1_ = 0;
    }
    dummy1_ = k;
    e.currentTarget->filters = {kYellowGlow};
}

void airopuz::placeTapped(orv::Event& e) {
    if (!e.currentTarget) return;
    int t = puzzles::numberInFamily(kPlaceClips, *e.currentTarget);
    if (t < kFirstPiece - kPlaceOffset) return;
    PuzzleHost& host = puzzles::requireHost(*this);
    // A wrong place keeps the selection; a placed piece stays selected, hidden.
    if (dummy1_ == t + kPlaceOffset) {
        // With piece 11 selected, place 7 matches: k11 turns opaque, the piece itself is hidden
        // and use11 is set.
        need("k" + std::to_string(dummy1_)).alpha = 1;
        puzzles::needClip(*this, kPieceClips, dummy1_).visible = false;
        host.setFlag(useFlag(dummy1_), true);
    }
    if (!everyPiecePlaced()) return;
    host.setFlag("open4", true);
    // Together with the wait on frame 3 this makes 800 ms from the last placing to frame 4.
    orv::setTimeout(this, kStepMs, [this] { gotoAndStop(3); });
}

bool airopuz::everyPiecePlaced() const {
    PuzzleHost& host = puzzles::requireHost(*this);
    for (int k = kFirstPiece; k < kFirstPiece + kPieces; ++k)
        if (!host.flag(useFlag(k))) return false;
    return true;
}

}  // namespace level5
