/*
 * Runs a room from its shared description: the constructor copies tables into the level and turns
 * actions, scenes and parts into methods, frame scripts and objects. Entering a scene frame runs
 * the engine's part, if its entry has one, then the content's script. The first start and scene
 * hotspots run their action lists through run and actionScope.
 */
#include "engine/room_level.h"

#include "engine/profiles.h"

namespace engine {

FlagDeclarations flagDeclarations(const RoomDescription& room) {
    return {room.banks, room.namedFlags, room.numbers};
}

namespace {

LevelProfile profileOf(const RoomDescription& room) {
    return profiles::forLevel(room.number);
}

}  // namespace

// The base is built from *room before the last initialiser moves the pointer into room_.
RoomLevel::RoomLevel(RoomPtr room)
    : Level(profileOf(*room), std::make_unique<FlagDeclarations>(flagDeclarations(*room)).get()),
      room_(std::move(room)) {
    sceneTable = room_->sceneTable;
    secondRoomTable = room_->secondRoomTable;
    lists = room_->lists;
    panels = room_->panels;
    for (const auto& [name, actions] : room_->actions) {
        // The closure points into the const description that room_ keeps alive, so the address
        // stays good for the level's lifetime.
        const Actions* list = &actions;
        fields.method(name, [this, list] { run(*list, actionScope()); });
    }
    for (const auto& [frame, scene] : room_->scenes) {
        const SceneFrame* s = &scene;
        addFrameScript(frame, [this, s] { enterScene(*s); });
    }
    // A part's own use rules (a socket set's) come before the room's.
    for (const PartDescription& p : room_->parts) parts_.push_back(p.make(*this));
    useRules.insert(useRules.end(), room_->useRules.begin(), room_->useRules.end());
}

RoomLevel::~RoomLevel() = default;

void RoomLevel::enterScene(const SceneFrame& scene) {
    switch (scene.entry) {
        case SceneEntry::MainView:
            enterMainView();
            break;
        case SceneEntry::CloseUp:
            enterCloseUp(scene.label, scene.back);
            break;
        case SceneEntry::SecondRoom:
            enterSecondRoom(scene.back);
            break;
        case SceneEntry::Plain:
            break;
    }
    runFrameScript(*this, scene.script, actionScope());
}

void RoomLevel::onFirstStart() {
    run(room_->firstStart, actionScope());
}

// A hotspot without listed actions does nothing here.
void RoomLevel::onSceneHotspot(int n) {
    auto it = room_->hotspotActions.find(n);
    if (it != room_->hotspotActions.end()) run(it->second, actionScope());
}

}  // namespace engine
