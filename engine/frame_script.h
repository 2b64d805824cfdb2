#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/profile.h"

namespace engine {

class Level;

// One arming line of a frame's script: a child and what it is armed as.
struct ArmLine {
    enum class Kind {
        Pickup,     // the level's pickup handler
        StackUnit,  // a unit of stack item `item` (0: the stack whose unit prefix the name has)
        Use,        // the level's use dispatcher
        Hotspot,    // the level's scene-hotspot handler (the number after "hit")
        Shortcut,   // a tap moves the level to `label`
        Tap,        // a tap runs `actions` (the room's own handler)
    };
    Kind kind = Kind::Use;
    std::string path{};             // from the level; "./x" from the object whose script it is
    bool numbered = false;          // every child named `path` and a number on this frame
    std::optional<Tap> tap{};       // the event, when it is not the profile's for this kind
    bool hand = true;               // with the hand cursor
    bool tab = true;                // left in the keyboard's tab order
    bool hideTaken = true;          // pickups: hidden at once when already taken
    int item = 0;                   // stack units
    std::string label{};            // shortcuts
    Actions actions{};              // taps
    std::vector<Condition> when{};  // armed only when these hold
    int line = 0;
};

// What a frame does on every entry: its arming lines, then its ordered restore lines.
struct FrameScript {
    std::vector<ArmLine> arm{};
    Actions restore{};
    bool empty() const { return arm.empty() && restore.empty(); }
};

// Arms the lines in `scope` (the level's scope, or a prop's: "./" paths are the prop's
// children). A child a line names that the frame does not show is skipped: the room file's
// check has already made sure the content places it.
void arm(Level& level, const std::vector<ArmLine>& lines, const ActionScope& scope);
// Arming, then the restore lines.
void runFrameScript(Level& level, const FrameScript& script, const ActionScope& scope);

}  // namespace engine
