#pragma once

#include "clip_family.h"
#include "platform/clip.h"

namespace puzzles {

// Two taps that exchange the faces of two clips of a family. The first tap opens the pair: it
// remembers the clip and the face it shows, and moves nothing. The second closes it: the clip
// tapped second takes the remembered face and the first clip the face the second one showed.
// Two taps on one clip leave it as it shows.
struct FacePair {
    int first = 0;  // 0: no pair open
    int face = 0;

    bool isOpen() const { return first != 0; }
    void open(const orv::Clip& puzzle, const ClipFamily& family, int k);
    // Exchanges the faces and closes the pair.
    void exchangeWith(const orv::Clip& puzzle, const ClipFamily& family, int second);
    void close() { *this = {}; }
};

}  // namespace puzzles
