/*
 * Turns a family and a number into a clip path, and a tapped clip's name back into its number.
 * Arming and disarming walk the same numbers, so a caller must disarm with the family, tap kind
 * and handler it armed with.
 */
#include "clip_family.h"

#include <charconv>

namespace puzzles {

namespace {

// Container "row", prefix "p" and k 3 give "row/p3"; without a container the path is "p3".
std::string clipPath(const ClipFamily& family, int k) {
    std::string name = family.prefix + std::to_string(k);
    return family.container.empty() ? name : family.container + "/" + name;
}

}  // namespace

orv::EventType eventTypeOf(TapEvent tap) {
    return tap == TapEvent::Press ? orv::EventType::MouseDown : orv::EventType::Click;
}

orv::Clip& needClip(const orv::Clip& puzzle, const ClipFamily& family, int k) {
    return puzzle.need<orv::Clip>(clipPath(family, k));
}

orv::Clip* findClip(const orv::Clip& puzzle, const ClipFamily& family, int k) {
    return puzzle.child<orv::Clip>(clipPath(family, k));
}

int numberInFamily(const ClipFamily& family, const orv::DisplayObject& clip) {
    const std::string& name = clip.name;
    if (name.size() <= family.prefix.size() || name.compare(0, family.prefix.size(), family.prefix))
        return 0;
    int k = 0;
    const char* first = name.data() + family.prefix.size();
    const char* last = name.data() + name.size();
    auto [end, err] = std::from_chars(first, last, k);
    // With prefix "p" and count 16, "p16" gives 16, while "p17", "p0" and "p3x" give 0.
    if (err != std::errc() || end != last || k < 1 || k > family.count) return 0;
    return k;
}

void armFamily(const orv::Clip& puzzle, const ClipFamily& family, TapEvent tap,
               const orv::Handler& handler) {
    for (int k = 1; k <= family.count; ++k) {
        orv::Clip& c = needClip(puzzle, family, k);
        c.buttonMode = true;
        c.addEventListener(eventTypeOf(tap), handler);
    }
}

void disarmFamily(const orv::Clip& puzzle, const ClipFamily& family, TapEvent tap,
                  const orv::Handler& handler, bool keepHandCursor) {
    for (int k = 1; k <= family.count; ++k) {
        orv::Clip* c = findClip(puzzle, family, k);
        // Disarming may come after the puzzle has moved to a frame without this clip, so a missing
        // one is skipped, unlike in armFamily.
        if (!c) continue;
        c->removeEventListener(eventTypeOf(tap), handler);
        if (!keepHandCursor) c->buttonMode = false;
    }
}

}  // namespace puzzles
