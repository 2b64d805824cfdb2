#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/level.h"
#include "engine/profiles.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "stand_in_shell.h"
#include "test_level.h"

// A real runtime with a stage, a stand-in shell and one level on the stage.
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture();
    ~EngineFixture() override;

    // Creates a TestLevel for the profile, puts it on the stage (its main view's script runs)
    // and lets any delayed first start run.
    TestLevel& host(const engine::LevelProfile& p);
    // Loads a probe level's content (once per run) and hosts it: "a", "b", "c" or "d".
    engine::Level& hostProbe(char variant);
    // Creates any level class bound to `symbol` (content already loaded) and hosts it.
    engine::Level& hostSymbol(const std::string& symbol);
    // Removes the hosted level from the stage, as the shell does when its page is left.
    void leave();

    // Fires a press or a click straight at an object (no hit testing).
    static void fire(orv::DisplayObject& o, engine::Tap tap);
    void press(orv::DisplayObject& o) { fire(o, engine::Tap::Press); }
    void click(orv::DisplayObject& o) { fire(o, engine::Tap::Click); }
    // A real tap through hit testing at the centre of the object's stage box.
    void tapAt(orv::DisplayObject& o);
    void wait(int ms) { rt.scheduler().advance(ms); }

    // Takes the item through its pickup, as a player's tap does.
    void take(int item);
    // Takes one unit of a stack item (the next unit not yet taken).
    void takeUnit(int item);
    // Selects an item through its icon.
    void select(int item);
    // Uses the selected item on generated use target k.
    void useOn(int k);

    engine::Level& level() { return *level_; }
    const engine::LevelProfile& profile() { return level_->profile(); }

    orv::Runtime rt;
    orv::ScriptedRandom random{{}};
    StandInShell shell;

  private:
    std::shared_ptr<engine::Level> level_;
    int symbols_ = 0;
    bool probesLoaded_ = false;

  protected:
    // Whether hosting waits for a delayed first start (150 ms of virtual time).
    bool settle_ = true;
};
