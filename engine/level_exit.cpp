#include "engine/level.h"
#include "platform/runtime.h"
#include "platform/text_field.h"
#include "shell/shell_api.h"

namespace engine {

namespace {
constexpr int kHandOffMs = 500;

std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}
}  // namespace

void Level::runExitSequence() {
    // A door that plays its last frame again (back and forth during its animation) must not
    // save, score or leave twice.
    if (exitRun_) return;
    exitRun_ = true;
    // The back button of levels 6-9 lives on the close-ups only; the exit hides what is there.
    for (const std::string& name : profile_.exitHides)
        if (auto* o = find(name)) o->visible = false;
    if (profile_.exitShowsAnimationBlocker) show(profile_.animationBlocker, true);
    if (profile_.clockStopsAtExit) stopLevelClock();
    ShellApi& shell = theShell();
    if (auto* o = shell.options()) o->visible = false;
    if (profile_.exitSaves) shell.incFunc();
    shell.scoreFunc(profile_.number);
    tweeningFunc();
}

void Level::tweeningFunc() {
    if (handOff_) return;
    handOff_ = true;
    // The level's own delay: a level already left (through the options panel) does nothing.
    orv::setTimeout(this, kHandOffMs, [] { theShell().gotoPage("escapepage"); });
}

void Level::stopLevelClock() {
    orv::clearTimer(tid_);
}

std::string Level::clockText(int seconds) {
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void Level::timerfun() {
    ++tcount_;
    need<orv::TextField>(profile_.clockText).text = clockText(tcount_);
}

}  // namespace engine
