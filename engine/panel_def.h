#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/action.h"
#include "platform/geometry.h"

namespace engine {

// Where every inspection panel shows and rests.
inline constexpr orv::Point kPanelShown{545.3, 346.85};
inline constexpr orv::Point kPanelRest{545.3, 1271.85};

// One inspection panel of a room; panel K of the level is entry K-1 of its table.
struct PanelDef {
    int item = 0;                       // the panel item whose selection opens it
    std::string panel{};                // the panel clip, a child of the level ("panel3_mc")
    std::string closeButton{};          // its close button, a path inside the panel ("close3")
    Actions openActions{};              // the room's step at the opening (room file)
    Actions closeActions{};             // the room's part of the close (room file); like
                                        // `closePart`, it must give the same result again
    std::function<void()> onOpen{};     // the room's step at the opening, in code
    std::function<void()> closePart{};  // the room's part of the close, in code; must give
                                        // the same result when it runs again
    bool clearsGlows = true;            // the close clears every glow
    bool ownClose = false;              // the panel's own clip closes it (no close button armed)
    std::optional<orv::Point> restAfterClose{};  // where it rests after a close, if not the usual
};

}  // namespace engine
