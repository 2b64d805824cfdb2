#pragma once

#include <string>
#include <vector>

namespace orv {
class Clip;
class DisplayObject;
}  // namespace orv

// What a puzzle (dial lock, tile swap, sequence lock, ...) uses of the running level. Every
// level class provides it; a puzzle finds the running level through the shell (`bgClip`).
class PuzzleHost {
  public:
    virtual ~PuzzleHost() = default;

    // A level flag by name ("open5", "ph12", "opennumber"); an unknown name throws UnknownField.
    virtual bool flag(const std::string& name) const = 0;
    virtual void setFlag(const std::string& name, bool value) = 0;
    // A list the level holds for a puzzle's start faces (0-based), by name ("ranArray").
    virtual std::vector<int> list(const std::string& name) const = 0;
    // One of the level's guarded consumes by name ("freefun1").
    virtual void guardedConsume(const std::string& name) = 0;
    // Spends an item directly (icon hidden, slot emptied, strip compacted).
    virtual void removeobj(int item) = 0;
    // Arms a reward pickup with the level's pickup handler (and its event and hand cursor),
    // and hides it when the item's taken flag is set.
    virtual void armRewardPickup(orv::DisplayObject& pickup) = 0;
    // The level itself: its named children and its scene labels.
    virtual orv::Clip& levelClip() = 0;

    // One interstitial request through the shell.
    virtual void requestInterstitial() = 0;
    // A named action of the level: the room's own, or one of its operations ("fillnull").
    // An unknown name throws UnknownField.
    virtual void call(const std::string& name) = 0;

    // The strip, for actions and tests of a room description; a host without a strip has
    // nothing to show and holds nothing.
    virtual orv::DisplayObject* iconOf(int /*item*/) { return nullptr; }
    virtual bool holdsItem(int /*item*/) const { return false; }
    virtual bool itemTaken(int /*item*/) const { return false; }
    virtual bool stackIsComplete(int /*item*/) const { return false; }
    virtual int stackUnits(int /*item*/) const { return 0; }
};

// The running level as a puzzle host, or nullptr when the running level is not one.
PuzzleHost* runningPuzzleHost();
