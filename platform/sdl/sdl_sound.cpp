/*
 * Plays library sounds through SDL_mixer, or only keeps count of them when no device opens. The
 * constructor settles which of the two applies, and open_ holds the answer for the object's whole
 * life. play() looks the name up and then either starts a mixer channel with a cached chunk or
 * notes an end time on the scheduler's clock. playingCount() and stopAll() follow the same split.
 */
#include "sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/library.h"
#include "quiet_stderr.h"

namespace orv {

namespace {
constexpr int kForever = 1000000;

// Opens SDL's audio and the mixer's device; returns why it failed, or "" when it is open. The
// audio libraries print their own errors while they look for a device (without a sound card,
// eight lines from ALSA alone): they are silenced, and the caller says what happened in one line.
std::string openAudio() {
    // Silences stderr until the function returns, so the caller's own message is printed after it
    // is restored.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("audio: ") + SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The text is copied before the shutdown calls, which could replace SDL's current error.
        std::string why = std::string("audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    return "";
}
}  // namespace

SdlSound::SdlSound(const Library& lib, std::string contentDir, const Scheduler& clock)
    : lib_(lib), dir_(std::move(contentDir)), clock_(clock) {
    std::string failure = openAudio();
    if (!failure.empty()) {
        std::cerr << "orvanel: no sound (" << failure << "); playing silently\n";
        return;
    }
    // At most 16 sounds can play at once.
    Mix_AllocateChannels(16);
    open_ = true;
}

SdlSound::~SdlSound() {
    // A failed openAudio has already undone its own set-up, and chunks are loaded only with an
    // open device, so nothing is left to free.
    if (!open_) return;
    // Channels must stop before the chunks they play from are freed.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlSound::chunk(const std::string& name, const std::string& file) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    std::string path = dir_ + "/" + file;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c)
        std::cerr << "orvanel: " << path << ": sound '" << name
                  << "' cannot be loaded: " << Mix_GetError() << "\n";
    // Failures are kept as nullptr, so a bad file is read and reported only once.
    chunks_[name] = c;
    return c;
}

void SdlSound::play(const std::string& name, int loops) {
    const SymbolDef* s = lib_.symbol(name);
    if (!s || s->kind != SymbolKind::Sound) {
        if (toldUnknown_.insert(name).second)
            std::cerr << "orvanel: sound '" << name << "' is not a sound of the library\n";
        return;
    }
    // A count of zero or less still plays once.
    loops = std::max(loops, 1);
    if (!open_) {
        Scheduler::Ms ends = -1;
        // Three plays of 1.5 s started at 2000 ms end at 6500. Without a known length the sound
        // counts as playing until stopAll().
        if (s->soundSeconds > 0 && loops < kForever)
            ends = clock_.now() +
                   static_cast<Scheduler::Ms>(std::llround(s->soundSeconds * 1000.0 * loops));
        silent_.push_back({name, ends});
        return;
    }
    Mix_Chunk* c = chunk(name, s->soundFile);
    if (!c) return;
    // The mixer counts repeats after the first play, so 3 plays become 2, and -1 repeats forever.
    // Channel -1 takes any free channel; with none free the call fails and the sound is skipped.
    if (Mix_PlayChannel(-1, c, loops >= kForever ? -1 : loops - 1) < 0)
        std::cerr << "orvanel: sound '" << name << "' cannot play: " << Mix_GetError() << "\n";
}

void SdlSound::stopAll() {
    silent_.clear();
    if (open_) Mix_HaltChannel(-1);
}

int SdlSound::playingCount() const {
    if (open_) return Mix_Playing(-1);
    // The end time is exclusive: a sound ending at 6500 no longer counts at 6500.
    return static_cast<int>(std::count_if(silent_.begin(), silent_.end(), [&](const Silent& p) {
        return p.ends < 0 || clock_.now() < p.ends;
    }));
}

}  // namespace orv
