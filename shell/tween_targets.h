#pragma once

#include "platform/tween.h"

// Tween targets of the properties the shell moves.
inline orv::TweenTo toPosition(double x, double y) {
    orv::TweenTo t;
    t.x = x;
    t.y = y;
    return t;
}

inline orv::TweenTo toY(double y) {
    orv::TweenTo t;
    t.y = y;
    return t;
}

inline orv::TweenTo toAlpha(double alpha) {
    orv::TweenTo t;
    t.alpha = alpha;
    return t;
}
