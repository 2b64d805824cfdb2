#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/frame_script.h"
#include "engine/profile.h"
#include "engine/room_description.h"
#include "platform/json_lite.h"

namespace orv {
class Library;
struct SymbolDef;
}  // namespace orv

namespace engine {

// Where the paths of a line are meant: the level on one of its frames (0: on any), and the
// symbols that "." stands for (none: "." is the level itself).
struct Where {
    int levelFrame = 0;
    std::vector<std::string> own{};
    int ownFrame = 0;     // the frame of the own symbols (0: any)
    bool puzzle = false;  // a puzzle's hand-off: its lock step is allowed
    std::string what{};   // for messages ("scene 's4'", "prop 'l1Drawer'")
};

// Reading one room's section of a content file: the helpers that turn JSON into the room's
// tables, and the checks that tie those tables to the content. A reader records a check
// where it reads a path, a flag, an item or an action; the checks run once the whole section
// is read (so a flag or an action may be used before the line that declares it). Every fault
// is a ContentError "file:line: what", naming the path or the name.
class RoomReading {
  public:
    RoomReading(const orv::Library& lib, std::string file, std::string levelSymbol,
                LevelProfile profile);

    const orv::Library& library() const { return lib_; }
    const std::string& file() const { return file_; }
    const LevelProfile& profile() const { return profile_; }
    const orv::SymbolDef& levelSymbol() const { return *level_; }

    [[noreturn]] void fail(int line, const std::string& what) const;

    // ---- JSON values ----
    const orv::JValue& need(const orv::JValue& object, const char* key,
                            const std::string& where) const;
    void onlyKeys(const orv::JValue& object, std::initializer_list<const char*> allowed,
                  const std::string& where) const;
    int whole(const orv::JValue& v, const std::string& what) const;
    double number(const orv::JValue& v, const std::string& what) const;
    std::string text(const orv::JValue& v, const std::string& what) const;
    bool boolean(const orv::JValue& v, const std::string& what) const;
    std::vector<int> wholes(const orv::JValue& v, const std::string& what) const;
    // A text, or a list of texts.
    std::vector<std::string> texts(const orv::JValue& v, const std::string& what) const;
    Tap tap(const orv::JValue& v, const std::string& what) const;
    // One of a few names, each standing for a value ("press" for Press).
    template <class E>
    E choice(const orv::JValue& v, const std::string& what,
             std::initializer_list<std::pair<const char*, E>> choices) const {
        std::string t = text(v, what);
        std::string names;
        for (const auto& [name, value] : choices) {
            if (t == name) return value;
            names += std::string(names.empty() ? "\"" : ", \"") + name + "\"";
        }
        fail(v.line, what + " is one of " + names);
    }

    // ---- The room's vocabulary ----
    Actions actions(const orv::JValue& v, const Where& where);
    std::vector<Condition> conditions(const orv::JValue& v, const Where& where);
    std::vector<ArmLine> armLines(const orv::JValue& v, const Where& where);
    FrameScript frameScript(const orv::JValue& v, const Where& where);

    // ---- Checks, run by finish() ----
    void checkPath(const std::string& path, const Where& where, int line);
    // A child of that instance name is placed on the level or anywhere inside what it holds
    // (a use hotspot inside a panel or a prop).
    void checkFlag(const std::string& name, int line);
    void checkItem(int item, int line);
    void checkLabel(const std::string& label, int line);
    void checkAction(const std::string& name, int line);
    void checkConsume(const std::string& name, int line);
    void checkList(const std::string& name, int line);
    void checkNumber(const std::string& name, int line);
    // An instance name that must be placed somewhere in the level (a use rule's target).
    void checkPlaced(const std::string& name, int line);
    // Any other check a family needs, in the same run.
    void later(std::function<void()> check) { checks_.push_back(std::move(check)); }

    // ---- What the checks compare against ----
    void addFlagBank(const std::string& prefix, int first, int last);
    void addFlag(const std::string& name);
    void addAction(const std::string& name) { actions_.insert(name); }
    void addList(const std::string& name) { lists_.insert(name); }
    void addNumber(const std::string& name) { numbers_.insert(name); }
    // Children named so (or so and a number) are made by code while the game runs.
    void addMadeAtRunTime(const std::string& name) { madeAtRunTime_.push_back(name); }
    bool isFlag(const std::string& name) const;
    bool isAction(const std::string& name) const { return actions_.count(name) > 0; }
    // The symbols a class name is bound to (a prop's or a puzzle's), or a fault at `line`.
    std::vector<std::string> symbolsOfClass(const std::string& className, int line) const;
    // The frame a label names on the level, or a fault.
    int frameOfLabel(const std::string& label, int line) const;

    void finish();

  private:
    Action action(const orv::JValue& v, const Where& where);
    Condition condition(const orv::JValue& v, const Where& where);
    ArmLine armLine(const orv::JValue& v, const Where& where);
    // The failure of a path, or "" when it resolves on `def` (on `frame`, 0: any).
    std::string pathFault(const orv::SymbolDef& def, const std::vector<std::string>& parts,
                          size_t at, int frame) const;
    bool madeAtRunTime(const std::string& name) const;

    const orv::Library& lib_;
    std::string file_;
    const orv::SymbolDef* level_ = nullptr;
    LevelProfile profile_;
    std::vector<FlagBank> banks_;
    std::set<std::string> flags_;
    std::set<std::string> actions_;
    std::set<std::string> lists_;
    std::set<std::string> numbers_;
    std::vector<std::string> madeAtRunTime_;
    std::vector<std::function<void()>> checks_;
};

}  // namespace engine
