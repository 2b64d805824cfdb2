/*
 * Turns the arming lines of a frame script into live listeners on the level's children, then runs
 * the script's restore actions. Each line whose conditions hold is resolved to one child or to a
 * numbered family of children, and every child found goes through one switch that picks the
 * matching arming call. The cursor and tab settings are applied last.
 */
#include "engine/frame_script.h"

#include "engine/level.h"
#include "engine/names.h"
#include "engine/prop.h"
#include "platform/container.h"

namespace engine {

namespace {

void armOne(Level& level, const ArmLine& l, orv::DisplayObject& o, const ActionScope& scope) {
    switch (l.kind) {
        case ArmLine::Kind::Pickup:
            level.armPickup(o,
                            PickupArming{.tap = l.tap, .hand = l.hand, .hideTaken = l.hideTaken});
            break;
        case ArmLine::Kind::StackUnit:
            level.armStackUnit(o, l.item ? l.item : stackOfUnit(level.profile(), o.name));
            break;
        case ArmLine::Kind::Use:
            level.armUse(o, l.tap);
            break;
        case ArmLine::Kind::Hotspot:
            level.armSceneHotspot(o, l.tap);
            break;
        case ArmLine::Kind::Shortcut:
            level.armShortcut(o, l.label, l.tap);
            break;
        case ArmLine::Kind::Tap: {
            Tap t = l.tap.value_or(Tap::Press);
            // The listener keeps a pointer into the arming line, while the scope is copied. The
            // vector the lines came from must therefore outlive the listener and must not be
            // reallocated.
            const Actions* actions = &l.actions;
            ActionScope s = scope;
            o.addEventListener(eventOf(t),
                               roomTap(level, [actions, s](orv::Event&) { run(*actions, s); }));
            o.buttonMode = true;
            break;
        }
    }
    // A pickup's arming already leaves the cursor alone; any other line may go without it.
    if (!l.hand && l.kind != ArmLine::Kind::Pickup) o.buttonMode = false;
    if (!l.tab) o.tabEnabled = false;
}

}  // namespace

void arm(Level& level, const std::vector<ArmLine>& lines, const ActionScope& scope) {
    for (const ArmLine& l : lines) {
        if (!holds(l.when, scope)) continue;
        if (!l.numbered) {
            if (orv::DisplayObject* o = resolve(scope, l.path)) armOne(level, l, *o, scope);
            continue;
        }
        // A family: every child of the named parent whose name is the prefix and a number.
        std::string path = l.path;
        // With "./box/coin" the parent is "./box" and the prefix "coin"; with plain "coin" the
        // parent is the level itself.
        std::string prefix = path;
        orv::Container* parent = nullptr;
        size_t slash = path.rfind('/');
        if (slash == std::string::npos) {
            parent = &scope.level;
        } else {
            prefix = path.substr(slash + 1);
            parent = dynamic_cast<orv::Container*>(resolve(scope, path.substr(0, slash)));
        }
        if (!parent || scope.selfLife.expired()) continue;
        // Arming adds listeners only, so the list of children holds still.
        for (const orv::DisplayPtr& child : parent->children())
            if (numberAfter(child->name, prefix)) armOne(level, l, *child, scope);
    }
}

void runFrameScript(Level& level, const FrameScript& script, const ActionScope& scope) {
    // Arming may hide a pickup already taken, so it goes first and the restore lines have the last
    // word.
    arm(level, script.arm, scope);
    run(script.restore, scope);
}

}  // namespace engine
