/*
 * Reads the order of a puzzle's controls from their placement fields and checks that it is
 * complete. As there are as many steps as controls and no step may occur twice, a result that is
 * returned holds each step from 1 to count exactly once. The first fault throws, so a partial
 * order does not reach the caller.
 */
#include "control_steps.h"

#include <cmath>
#include <sstream>

#include "platform/errors.h"
#include "platform/symbol.h"

namespace puzzles {

namespace {

// "file:line: clip path" of a control, for messages.
std::string whereIs(const orv::DisplayObject& control) {
    const orv::ChildPlacement* pl = control.placement();
    const orv::DisplayObject* parent = control.parent();
    // The line belongs to the placement, so it is paired with the parent's file; a control without
    // a parent gives its own.
    std::string file = parent ? parent->sourceFile() : control.sourceFile();
    std::string line = pl ? ":" + std::to_string(pl->line) : "";
    return (file.empty() ? std::string("(made by code)") : file) + line + ": " + control.path();
}

}  // namespace

std::vector<int> readControlSteps(const orv::Clip& puzzle, const ClipFamily& controls) {
    std::vector<int> stepOf(static_cast<size_t>(controls.count), 0);
    // The inverse of stepOf: the control that holds step s is at [s-1], 0 while the step is free.
    std::vector<int> controlOf(static_cast<size_t>(controls.count), 0);
    for (int k = 1; k <= controls.count; ++k) {
        const orv::Clip& c = needClip(puzzle, controls, k);
        const orv::ChildPlacement* pl = c.placement();
        if (!pl || !pl->fields.count(kStepField))
            throw orv::ContentError(whereIs(c) + ": control '" + c.name +
                                    "' carries no step number (\"fields\": {\"" + kStepField +
                                    "\": N})");
        double v = pl->fields.at(kStepField);
        // The range is tested before the cast to int, so a huge value cannot overflow it; 2.5 and
        // NaN fail the comparison with floor.
        if (v != std::floor(v) || v < 1 || v > controls.count) {
            std::ostringstream shown;
            shown << v;
            throw orv::ContentError(whereIs(c) + ": control '" + c.name + "' carries step " +
                                    shown.str() + "; its steps run from 1 to " +
                                    std::to_string(controls.count));
        }
        int s = static_cast<int>(v);
        int& other = controlOf[static_cast<size_t>(s - 1)];
        if (other != 0)
            throw orv::ContentError(whereIs(c) + ": control '" + c.name + "' carries step " +
                                    std::to_string(s) + ", as '" + controls.prefix +
                                    std::to_string(other) + "' does");
        other = k;
        // Controls 1, 2 and 3 carrying steps 3, 1 and 2 give {3, 1, 2}.
        stepOf[static_cast<size_t>(k - 1)] = s;
    }
    return stepOf;
}

}  // namespace puzzles
