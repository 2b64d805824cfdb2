/*
 * Chooses the first faces of a clip family and sends the clips to them. applyStart turns each kind
 * of start into one list and passes it to showFaces, which walks clips and list together. A
 * shuffled start draws through drawShuffle, which uses the function held in installedShuffle if
 * one is set.
 */
#include "start_faces.h"

#include <algorithm>

#include "nature/random_number.h"
#include "puzzle_host_access.h"

namespace puzzles {

namespace {
ShuffleFn& installedShuffle() {
    static ShuffleFn shuffle;
    return shuffle;
}
}  // namespace

void setShuffle(ShuffleFn shuffle) {
    installedShuffle() = std::move(shuffle);
}

std::vector<int> drawShuffle(int lo, int hi) {
    if (!installedShuffle()) return nature::randomNumber::generateRandom(lo, hi);
    return installedShuffle()(lo, hi);
}

void showFaces(const orv::Clip& puzzle, const ClipFamily& family, const std::vector<int>& faces) {
    // The shorter of family and list sets the limit: extra faces are ignored, and clips past the
    // list's end keep their face.
    int n = std::min(family.count, static_cast<int>(faces.size()));
    for (int k = 1; k <= n; ++k)
        needClip(puzzle, family, k).gotoAndStop(faces[static_cast<size_t>(k - 1)]);
}

void applyStart(const StartFaces& start, const orv::Clip& puzzle, const ClipFamily& family,
                PuzzleHost* host) {
    switch (start.kind) {
        case StartFaces::Kind::AsPlaced:
            return;
        case StartFaces::Kind::Fixed:
            showFaces(puzzle, family, start.list);
            return;
        case StartFaces::Kind::FromLevel: {
            PuzzleHost& h = host ? *host : requireHost(puzzle);
            showFaces(puzzle, family, h.list(start.levelList));
            return;
        }
        case StartFaces::Kind::Shuffle: {
            // With 5 clips and shuffle(1, 3, {7, 7}), clips 1 to 3 take the drawn numbers and
            // clips 4 and 5 take face 7. A shuffleHi of 0 draws up to the family's count.
            int hi = start.shuffleHi > 0 ? start.shuffleHi : family.count;
            std::vector<int> faces = drawShuffle(start.shuffleLo, hi);
            faces.insert(faces.end(), start.list.begin(), start.list.end());
            showFaces(puzzle, family, faces);
            return;
        }
    }
}

}  // namespace puzzles
