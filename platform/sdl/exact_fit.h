#pragma once

#include "platform/geometry.h"

namespace orv {

// The stage stretched to the window in both directions (no borders, aspect not kept), and back:
// pointer positions in window coordinates become stage coordinates.
struct ExactFit {
    double stageW = 1;
    double stageH = 1;
    double windowW = 1;
    double windowH = 1;

    double scaleX() const { return stageW > 0 ? windowW / stageW : 1; }
    double scaleY() const { return stageH > 0 ? windowH / stageH : 1; }
    Point toWindow(Point stage) const { return {stage.x * scaleX(), stage.y * scaleY()}; }
    // A window of zero width or height (minimised) maps every point to the stage origin side
    // rather than dividing by zero.
    Point toStage(Point window) const {
        return {windowW > 0 ? window.x * stageW / windowW : 0,
                windowH > 0 ? window.y * stageH / windowH : 0};
    }
    // A finger position, given by SDL as a fraction (0..1) of the window in each direction.
    Point fractionToStage(double fx, double fy) const { return {fx * stageW, fy * stageH}; }
};

}  // namespace orv
