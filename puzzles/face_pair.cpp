/*
 * Keeps just a number and a frame between the two taps, so open must come before exchangeWith.
 */
#include "face_pair.h"

namespace puzzles {

void FacePair::open(const orv::Clip& puzzle, const ClipFamily& family, int k) {
    first = k;
    face = needClip(puzzle, family, k).currentFrame();
}

void FacePair::exchangeWith(const orv::Clip& puzzle, const ClipFamily& family, int second) {
    orv::Clip& b = needClip(puzzle, family, second);
    // Read before the next line overwrites it.
    int faceB = b.currentFrame();
    b.gotoAndStop(face);
    needClip(puzzle, family, first).gotoAndStop(faceB);
    close();
}

}  // namespace puzzles
