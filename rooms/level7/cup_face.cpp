/*
 * Resets the necklace cups' ring board in the scene shown: two groups of cells get fixed faces and
 * the outer cells get a fresh shuffle.
 */
#include "rooms/level7/cup_face.h"

#include "engine/level.h"
#include "puzzles/clip_family.h"
#include "puzzles/start_faces.h"

namespace {
// The faces of the ring board's cells.
constexpr int kMiddlePiece = 2;
constexpr int kInnerPiece = 3;
constexpr int kFirstOuterPiece = 4;
// Faces 4 to 11 make eight, one for each outer cell.
constexpr int kLastOuterPiece = 11;
}  // namespace

void drawNecklaceCupFace(engine::Level& level) {
    const auto& cups = level.need<orv::Clip>("neccups");
    const puzzles::ClipFamily cells{"", "s", 25};
    // The centre stays empty, as placed.
    for (int k = 9; k <= 16; ++k) puzzles::needClip(cups, cells, k).gotoAndStop(kMiddlePiece);
    for (int k = 17; k <= 24; ++k) puzzles::needClip(cups, cells, k).gotoAndStop(kInnerPiece);
    puzzles::showFaces(cups, {"", "s", 8}, puzzles::drawShuffle(kFirstOuterPiece, kLastOuterPiece));
}
