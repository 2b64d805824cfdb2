#pragma once

#include <string_view>

namespace orv {
class Clip;
class DisplayObject;
}  // namespace orv

// What the running level, its props and its puzzles use of the game shell. Built-in levels and
// downloaded level modules get the same members. The shell is one object that lives for the
// whole run; a level reaches it through `theShell()`.
class ShellApi {
  public:
    virtual ~ShellApi() = default;

    // The running built-in level (never null: an empty clip before the first level). Props and
    // puzzles reach their level through it.
    virtual orv::Clip* bgClip() = 0;
    // The full-screen overlay shown while an inspection panel is open.
    virtual orv::DisplayObject* ophide() = 0;
    // The options button of the level host page; hidden by every exit sequence.
    virtual orv::DisplayObject* options() = 0;
    // Interstitial request: shows one if ready, else asks for one. Returns at once.
    virtual void interAdFun() = 0;
    // The progress save.
    virtual void incFunc() = 0;
    // Stops score clock n (1 to 18) and sets the score of level n. For n = 11 to 14 it first
    // saves progress itself (incFunc); for the others the caller saves, if its exit does.
    virtual void scoreFunc(int n) = 0;
    // Starts score clock n: its running timer (if any) is cleared first, then one repeating
    // 1000 ms timer of the shell ticks it; the id is held in tId n.
    virtual void startScoreClock(int n) = 0;
    // Moves the shell to a page by label; levels use only "escapepage".
    virtual void gotoPage(std::string_view label) = 0;
};

// The running shell; throws when none has been created.
ShellApi& theShell();
// Installs the running shell (the shell's constructor does; tests install a stand-in).
void setTheShell(ShellApi* shell);
