#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/room_description.h"
#include "engine/room_reading.h"
#include "platform/library.h"

namespace engine {

class Level;

// What the game's code adds to the rooms the content describes: the built-in rooms' own
// classes and actions, the puzzle families a room names its members of, and the families of
// parts a level builds (socket sets). Installed in a library before the content is loaded:
// each content file's "room" section is then read, checked against the content and bound to
// the library as the level's class, its props' and its puzzles' classes.
class RoomCatalog {
  public:
    // The catalogue of a library, made and installed at the first call.
    static RoomCatalog& of(orv::Library& lib);

    // A room action written in code, on the level of the room's class.
    using Action = std::function<void(Level&)>;

    // The class of a room that has code of its own: T derives from RoomLevel and is made
    // from the room's description; `actions` are named actions of the room ({"call": name}).
    template <class T>
    void room(const std::string& level, std::map<std::string, std::function<void(T&)>> actions) {
        RoomCode code;
        code.make = [](RoomPtr room) -> std::shared_ptr<Level> {
            return std::make_shared<T>(std::move(room));
        };
        for (auto& [name, fn] : actions)
            code.actions[name] = [fn](Level& lv) { fn(static_cast<T&>(lv)); };
        addRoom(level, std::move(code));
    }
    // Named actions of a room whose level is the plain one.
    void roomActions(const std::string& level, std::map<std::string, Action> actions);

    // A puzzle family: reads a member's description ("family": name) and gives the factory of
    // the member's clip. `where` is the member's own symbols, for its paths.
    using FamilyReader =
        std::function<orv::Library::Factory(const orv::JValue&, RoomReading&, const Where&)>;
    void family(const std::string& name, FamilyReader reader);

    // A family of level parts, under its key of the room section ("socketSets"): reads one
    // part and gives what makes it for each level object. The reader declares the part's own
    // actions (RoomReading::addAction) before the checks run.
    using PartReader = std::function<std::function<std::unique_ptr<LevelPart>(Level&)>(
        const orv::JValue&, RoomReading&, const std::string& name)>;
    void parts(const std::string& key, PartReader reader);

    // Reads one "room" section (what the library's section reader calls).
    void read(const orv::Library::Section& section, orv::Library& lib) const;

  private:
    struct RoomCode {
        std::function<std::shared_ptr<Level>(RoomPtr)> make{};
        std::map<std::string, Action> actions{};
    };
    void addRoom(const std::string& level, RoomCode code);

    std::map<std::string, RoomCode> rooms_;
    std::map<std::string, FamilyReader> families_;
    std::map<std::string, PartReader> parts_;
};

}  // namespace engine
