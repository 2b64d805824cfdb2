#pragma once

#include <memory>
#include <vector>

#include "engine/level.h"
#include "engine/room_description.h"

namespace engine {

// A built-in level made from its room description: the engine on the room's profile with the
// room's tables, its scene scripts on its frames and its parts. A room with code of its own
// derives from it and adds its actions (RoomCatalog::room).
class RoomLevel : public Level {
  public:
    explicit RoomLevel(RoomPtr room);
    ~RoomLevel() override;

    const RoomDescription& room() const { return *room_; }

  protected:
    void onFirstStart() override;
    void onSceneHotspot(int n) override;

  private:
    void enterScene(const SceneFrame& scene);

    RoomPtr room_;
    std::vector<std::unique_ptr<LevelPart>> parts_;
};

// The flags a room declares, as the level registers them.
FlagDeclarations flagDeclarations(const RoomDescription& room);

}  // namespace engine
