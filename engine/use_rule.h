#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"

namespace engine {

// One row of a room's use rules: what must be selected and tapped, and what then happens.
// Every row whose keys and conditions hold runs, in table order; a row's conditions are
// checked right before it would run, so an earlier row's effect can enable or disable it.
// A key left at its default is not tested.
struct UseRule {
    int item = 0;                 // the selected item's id
    int hotspot = 0;              // the number after the use-hotspot prefix (levels 4-9)
    std::string target{};         // the tapped target's instance name (levels 1-3)
    std::string scene{};          // the level's current scene label
    int selectionFlag = 0;        // level 3: selection flag K (hi1 .. hi8) must be set
    std::string once{};           // a flag that must be clear; the engine sets it when the row runs
    bool inPanel = false;         // the target lies inside a panel (only tried while one is open
                                  // in levels that limit their rules so)
    bool keepsSelection = false;  // the row leaves the selection as it is (level 3's exit)
    bool interstitial = false;    // one interstitial request when the row runs
    std::vector<std::string> needs{};     // children (paths from the level) that must exist
    std::vector<Condition> conditions{};  // further tests, as a room file writes them
    std::function<bool()> when{};         // any further test, written in code
    Actions actions{};                    // the effect, as a room file writes it
    std::function<void()> run{};          // the effect written in code, after `actions`
    int line = 0;                         // where the room file wrote the row
};

}  // namespace engine
