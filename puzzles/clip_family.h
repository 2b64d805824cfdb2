#pragma once

#include <string>

#include "platform/clip.h"
#include "platform/event.h"

namespace puzzles {

// The pointer event a member's dials or tiles answer to.
enum class TapEvent {
    Press,  // pointer down on the clip
    Click,  // pointer down and up on the same clip
};

orv::EventType eventTypeOf(TapEvent tap);

// A numbered family of child clips of a puzzle: dials, tiles or driver buttons, named by a
// prefix and a number from 1 ("p1" .. "p16"), placed in the puzzle itself or in one of its
// children.
struct ClipFamily {
    std::string container{};  // path from the puzzle to the clips' parent; "" for the puzzle
    std::string prefix{};
    int count = 0;
};

// Clip k of the family; a clip the content does not place is a content error.
orv::Clip& needClip(const orv::Clip& puzzle, const ClipFamily& family, int k);
// Clip k of the family, or nullptr when the puzzle no longer shows it.
orv::Clip* findClip(const orv::Clip& puzzle, const ClipFamily& family, int k);
// The number of a family clip taken from its instance name, or 0 when the name is not
// the prefix followed by a number from 1 to count.
int numberInFamily(const ClipFamily& family, const orv::DisplayObject& clip);

// Gives every clip of the family the hand cursor and the listener.
void armFamily(const orv::Clip& puzzle, const ClipFamily& family, TapEvent tap,
               const orv::Handler& handler);
// Takes the listener off every clip of the family still shown; the hand cursor goes too
// unless it is kept.
void disarmFamily(const orv::Clip& puzzle, const ClipFamily& family, TapEvent tap,
                  const orv::Handler& handler, bool keepHandCursor);

// The face after a step: the next one, the last face (or anything above it) wrapping to 1.
inline int nextFace(int face, int faces) {
    return face >= faces ? 1 : face + 1;
}

}  // namespace puzzles
