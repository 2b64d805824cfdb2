#pragma once

// A small running game for puzzle tests: a runtime with a stage, a stand-in shell, and a test
// level that implements PuzzleHost and writes what puzzles do to it into one log. The level
// has three scenes "s1" .. "s3"; the member under test is its child "m" on "s1" (or on every
// scene, like a panel that stays on stage).
//
// Tests drive it with a script, one command a line (or separated by ';'):
//   list NAME 1,2,3        a list the level holds (before start)
//   shuffle 3,1,2          the shuffle returns this list (and counts its draws)
//   random 0.5,0.1         draws for the run's random source, with the shuffle helper's rule
//   flag NAME 0|1          sets a level flag
//   start                  attaches the level under the stage (done by the first other command)
//   down PATH / up PATH    pointer down / up at the centre of PATH (from the level)
//   tap PATH [N]           N full taps
//   wait MS                advances virtual time
//   scene LABEL            moves the level to a scene
//   keep                   holds on to the current member, so that it outlives its scene
//   detach                 takes the level off the stage
//   expect faces PATH F..  the faces of PATH1, PATH2, ..
//   expect frame PATH N    | expect flag NAME 0|1 | expect ads N | expect adtimes T1,T2
//   expect log A,B         log entries since the last `expect log` ("-": none)
//   expect hand PATH 0|1   | expect listens PATH 0|1 | expect visible PATH 0|1
//   expect at PATH X Y     | expect exists PATH 0|1 | expect glow PATH 0|1
//   expect shuffles N      | expect shuffled LO HI
// A PATH that starts with "kept/" is read from the member held by `keep`.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/puzzle_host.h"
#include "platform/clip.h"
#include "platform/random.h"
#include "platform/runtime.h"
#include "shell/shell_api.h"

namespace puzzletest {

class TestLevel : public orv::Clip, public PuzzleHost {
  public:
    TestLevel();

    bool flag(const std::string& name) const override;
    void setFlag(const std::string& name, bool value) override;
    std::vector<int> list(const std::string& name) const override;
    void guardedConsume(const std::string& name) override;
    void removeobj(int item) override;
    void armRewardPickup(orv::DisplayObject& pickup) override;
    orv::Clip& levelClip() override { return *this; }
    void requestInterstitial() override;
    void call(const std::string& name) override;

    std::map<std::string, bool> flags;
    std::map<std::string, std::vector<int>> lists;
    std::vector<std::string>* log = nullptr;
};

class TestShell : public ShellApi {
  public:
    orv::Clip* bgClip() override { return level; }
    orv::DisplayObject* ophide() override { return nullptr; }
    orv::DisplayObject* options() override { return nullptr; }
    void interAdFun() override;
    void incFunc() override {}
    void scoreFunc(int) override {}
    void startScoreClock(int) override {}
    void gotoPage(std::string_view) override {}

    orv::Clip* level = nullptr;
    std::vector<std::string>* log = nullptr;
    std::vector<long long> adTimes;
};

struct Content {
    std::string children;     // JSON list entries: the member symbol's children
    std::string symbols;      // JSON object entries: extra symbols they use
    bool everyScene = false;  // the member stays on every scene
    int memberFrames = 2;     // frame 2 carries the pickup "thing"
};

class PuzzleWorld {
  public:
    PuzzleWorld(const Content& content, std::function<orv::DisplayPtr()> member);
    ~PuzzleWorld();

    // Runs the script; every failed expectation is reported with its command.
    void run(const std::string& script);
    // Attaches the level under the stage (once); what that throws reaches the caller.
    void start() { startIfNeeded(); }

    TestLevel& level() { return *level_; }
    orv::DisplayObject* find(const std::string& path) const;
    std::vector<std::string>& log() { return log_; }

  private:
    void command(const std::vector<std::string>& words, const std::string& line);
    void expect(const std::vector<std::string>& words, const std::string& line);
    void startIfNeeded();
    orv::DisplayObject& need(const std::string& path, const std::string& line) const;
    void pointer(const std::string& path, bool down, const std::string& line);

    orv::Runtime rt_;
    TestShell shell_;
    std::shared_ptr<TestLevel> level_;
    orv::DisplayPtr kept_;
    std::vector<std::string> log_;
    size_t logRead_ = 0;
    bool started_ = false;
    std::unique_ptr<orv::ScriptedRandom> random_;
    int shuffles_ = 0;
    int shuffledLo_ = 0, shuffledHi_ = 0;
};

// The shuffle helper's rule, for tests: pool lo..hi; each draw takes the element at
// round-half-up(u * (count - 1)) and removes it.
std::vector<int> referenceShuffle(int lo, int hi);

}  // namespace puzzletest
