#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/flag_banks.h"
#include "engine/frame_script.h"
#include "engine/panel_def.h"
#include "engine/prop.h"
#include "engine/use_rule.h"

namespace engine {

class Level;

// How a scene frame's script begins, before its arming and restore lines.
enum class SceneEntry {
    MainView,    // the main view's engine part (start operation, hotspots, arrows)
    CloseUp,     // a close-up: back button and back target
    SecondRoom,  // the second room's view (levels 6-9)
    Plain,       // nothing of the engine's (an exit frame, a frame never reached)
};

struct SceneFrame {
    int frame = 0;
    std::string label{};  // the frame's own label ("" when it has none)
    SceneEntry entry = SceneEntry::CloseUp;
    std::string back{};  // the back target a close-up or the second room pushes ("" none)
    FrameScript script{};
    int line = 0;
};

// Something of a room that a family of the puzzles library builds for every level object
// (a socket set): made when the level is created, it lives as long as the level.
class LevelPart {
  public:
    virtual ~LevelPart() = default;
};

struct PartDescription {
    std::string kind{};  // the family ("socketSets")
    std::string name{};  // the room's name for it ("gemLock")
    std::function<std::unique_ptr<LevelPart>(Level&)> make{};
    int line = 0;
};

// A room as its content file describes it: everything of the level that is a table.
struct RoomDescription {
    std::string file{};   // the content file it came from
    std::string level{};  // the level's class name ("level1")
    int number = 0;       // which of the engine's level profiles it runs on

    std::vector<FlagBank> banks{};
    std::vector<std::string> namedFlags{};
    std::vector<std::string> numbers{};  // whole-number fields of the room's own
    std::map<std::string, std::vector<int>> lists{};

    std::vector<std::string> sceneTable{};       // scene hotspot N leads to entry N ("" at 0)
    std::vector<std::string> secondRoomTable{};  // second-room hotspot N
    std::map<int, Actions> hotspotActions{};     // run by scene hotspot N before it moves
    std::map<int, SceneFrame> scenes{};          // by frame number
    std::vector<UseRule> useRules{};
    std::vector<PanelDef> panels{};
    std::map<std::string, Actions> actions{};  // the room's named actions
    Actions firstStart{};                      // the first start, before the strip is set up
    std::vector<PartDescription> parts{};
};

using RoomPtr = std::shared_ptr<const RoomDescription>;

}  // namespace engine
