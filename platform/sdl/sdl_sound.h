#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/scheduler.h"
#include "platform/services.h"

struct Mix_Chunk;

namespace orv {

class Library;

// Sound through SDL2_mixer: library sounds by name, each from its symbol's file (relative to the
// content folder), loaded once and kept. When no audio device can be opened (a machine without
// a sound card, a virtual display in CI) it says so in one line on stderr and goes on silently,
// counting what would play by the game's clock, as the headless run does.
class SdlSound : public SoundService {
  public:
    SdlSound(const Library& lib, std::string contentDir, const Scheduler& clock);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // `loops` plays in a row; a count of a million or more loops until stopped.
    void play(const std::string& name, int loops) override;
    void stopAll() override;
    int playingCount() const override;
    bool audible() const { return open_; }

  private:
    struct Silent {
        std::string name;
        Scheduler::Ms ends;  // -1: until stopped
    };
    Mix_Chunk* chunk(const std::string& name, const std::string& file);

    const Library& lib_;
    std::string dir_;
    const Scheduler& clock_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // by sound name; nullptr: could not be loaded
    std::set<std::string> toldUnknown_;
    std::vector<Silent> silent_;
};

}  // namespace orv
