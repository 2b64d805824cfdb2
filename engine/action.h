#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/puzzle_host.h"
#include "platform/event.h"

namespace orv {
class Clip;
class Container;
class DisplayObject;
}  // namespace orv

namespace engine {

// A test on the running level. A room description writes one as a flag name ("a15"), a
// negated flag ("!b5"), a list (every part holds) or an object naming its kind.
struct Condition {
    enum class Kind {
        Flag,           // the flag `name` is set (negated: clear)
        FrameIs,        // the clip at `name` shows frame `number` (a missing clip: frame 0)
        Exists,         // something lies at the path `name`
        Shown,          // the object at `name` is visible through every ancestor
        Holds,          // item `number` is in the strip
        Taken,          // the pickup of item `number` has been taken (its taken flag)
        StackComplete,  // every unit of stack item `number` was collected
        StackCount,     // stack item `number` holds exactly `count` units
        IconFrame,      // item `number`'s strip icon shows frame `count` (shown or not)
        All,            // every one of `parts`
        Any,            // at least one of `parts`
    };
    Kind kind = Kind::Flag;
    std::string name{};
    std::string field{};  // FrameFrom: the level's whole-number field
    int number = 0;
    int count = 0;
    bool negated = false;
    std::vector<Condition> parts{};
    int line = 0;  // where the room file wrote it (0: written in code)
};

// One step of what a rule, a scene script, a panel's close or a puzzle's hand-off does. The
// same vocabulary serves all of them. Paths are instance names joined by '/' from the level;
// "." is the object that acts (the prop or puzzle whose description it is) and "./x" one of its
// children. A step whose object is not there when it runs does nothing: the scene scripts show
// the right look again at the next entry.
struct Action {
    enum class Kind {
        Lock,          // a puzzle's controls lose their tap listeners (puzzles only; `value`:
                       // the hand cursor is kept)
        Interstitial,  // one interstitial request
        SetFlag,       // the flag `name` set to `value`
        Consume,       // one of the level's guarded consumes ("freefun1")
        RemoveItem,    // item `number` spent from the strip
        ToFrame,       // the clip at `name` sent to frame `number`
        Hide,          // the object at `name` hidden
        Place,         // the object at `name` moved to (x, y) at once
        Scene,         // the level moved to the scene label `name`
        Wait,          // the rest of the list runs `number` ms later
        Extra,         // code of the room's own (written in C++ only)
        Show,          // the object at `name` shown
        Play,          // the clip at `name` plays on from frame `number`
        Call,          // a named action: the room's own, or an operation of the level
        IconFrame,     // item `number`'s strip icon sent to frame `count` (shown or not)
        ShowIcon,      // item `number`'s strip icon shown
        HideIcon,      // item `number`'s strip icon hidden
        Disarm,        // the taps a room description armed on the object at `name` removed,
                       // with its hand cursor (`value`: the hand cursor is kept)
        After,         // `then` runs `number` ms later; the rest of the list goes on at once
        If,            // `then` when `when` holds, else `otherwise`
        Restore,       // the prop at `name` applies its restore map (a tap chain's stages)
        ListFaces,     // clips `prefix`1 .. `prefix``count` inside `name` ("": the level itself)
                       // go to the faces of the level's list `list`, clip k to entry k-1, for
                       // as many clips as the list covers (a copy shows a puzzle's start faces)
        NoPointer,     // the object at `name` and everything in it stop taking the pointer:
                       // taps reach what lies below
        FrameFrom,     // the clip at `name` sent to the frame the level's whole-number field
                       // `field` holds; a field at 0 (nothing recorded yet) leaves it
    };
    Kind kind = Kind::Extra;
    std::string name{};
    std::string field{};  // FrameFrom: the level's whole-number field
    int number = 0;
    int count = 0;
    bool value = true;
    double x = 0, y = 0;
    // A guard: the action runs only when every condition holds (for If: which branch runs).
    std::vector<Condition> when{};
    std::vector<Action> then{};
    std::vector<Action> otherwise{};
    std::function<void(PuzzleHost&)> extra{};
    int line = 0;          // where the room file wrote it (0: written in code)
    std::string prefix{};  // ListFaces: the clips' prefix
    std::string list{};    // ListFaces: the level's list
};

using Actions = std::vector<Action>;

// Where actions run: the level (its flags, strip and children), the object that acts ("."),
// and the owner of the delays they start (a delay does nothing once its owner has left the
// stage). `lock` is a puzzle's own lock step.
struct ActionScope {
    ActionScope(PuzzleHost& host, orv::Clip& level, orv::Container* self = nullptr,
                const orv::DisplayObject* owner = nullptr);

    PuzzleHost& host;
    orv::Clip& level;
    // "." in paths: the level itself when no object of its own acts. Once that object is
    // destroyed, its paths find nothing.
    orv::Container* self;
    std::weak_ptr<void> selfLife;
    const orv::DisplayObject* owner;  // the level when none is given
    std::function<void(bool keepHandCursor)> lock{};
};

// The object a path names in the scope, or nullptr when nothing is there now.
orv::DisplayObject* resolve(const ActionScope& scope, const std::string& path);

bool holds(const Condition& c, const ActionScope& scope);
bool holds(const std::vector<Condition>& all, const ActionScope& scope);

// Runs the list in order; a Wait holds back the rest of the list, on the scope's owner.
void run(const Actions& actions, const ActionScope& scope);
// Runs one action, its guard included; a Wait does nothing here.
void perform(const Action& a, const ActionScope& scope);

// The listener a room description arms for a tap (one per object and level: arming it again
// has no effect), and the removal of every such listener with the object's hand cursor.
orv::Handler roomTap(const orv::Clip& level, std::function<void(orv::Event&)> fn);
void disarmTaps(orv::DisplayObject& o, const orv::Clip& level, bool keepHandCursor = false);

// Builders for actions written in code.
namespace act {
Action lock(bool keepHandCursor = false);
Action interstitial();
Action setFlag(std::string flag, bool value = true);
Action consume(std::string guardedConsume);
Action removeItem(int item);
Action toFrame(std::string path, int frame);
Action hide(std::string path);
Action show(std::string path);
Action place(std::string path, double x, double y);
Action scene(std::string label);
Action wait(int ms);
Action call(std::string name);
Action noPointer(std::string path);
Action extra(std::function<void(PuzzleHost&)> fn);
Action listFaces(std::string container, std::string prefix, int count, std::string list);
}  // namespace act

}  // namespace engine
